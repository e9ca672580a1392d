/*
 * Drives one plug-in through its life. Load checks the property list, opens the library and finds
 * the entry; every message then goes through Send, which carries the globals slot from one call to
 * the next. The reference in ref_ is made once and outlasts Unload and Reload, so registrations
 * stay tied to the plug-in between them.
 */
#include "host/core/plugin_instance.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "host/core/host_session.h"
#include "host/core/plugin_call_scope.h"
#include "host/core/plugin_load_error.h"
#include "host/core/plugin_property_check.h"
#include "host/core/suite_tables.h"
#include "host/core/utf8_path.h"

namespace zelta::host {

PluginInstance::PluginInstance(const std::string& path) : path_(path) {
  // Loading comes first: if it throws, no record has been added to the directory, and the
  // destructor would not run to remove one.
  Load();
  // The plug-in finds files beside itself from the path it is told, wherever the host runs.
  ref_ = HostSession::Instance().Plugins().Add(
      PathToUtf8(std::filesystem::absolute(PathFromUtf8(path_))));
}

PluginInstance::~PluginInstance() {
  // The record goes last, because ref_ points to it and is the key by which the registrations are
  // found.
  library_.Close();
  ForgetRegistrations();
  HostSession::Instance().Plugins().Remove(ref_);
}

void PluginInstance::Load() {
  const std::filesystem::path file = PathFromUtf8(path_);
  std::string entryName = CheckedEntryPointName(file);
  // The library stays in a local until its entry is found. If the entry is missing, the throw
  // closes it again and the members keep their old values.
  DynamicLibrary library = DynamicLibrary::Open(file);
  const GenericFunction entry = library.FindFunction(entryName);
  if (entry == nullptr) {
    throw PluginLoadError(LoadFailure::kEntryPointMissing,
                          path_ + ": does not export its entry point \"" + entryName + "\"");
  }
  entryName_ = std::move(entryName);
  entry_ = reinterpret_cast<PluginMainFunction>(entry);
  library_ = std::move(library);
}

platform::HostError PluginInstance::Send(const char* caller, const char* selector,
                                         platform::MessageHeader& header) {
  if (!IsLoaded()) {
    throw std::logic_error(path_ + ": message " + caller + "/" + selector +
                           " sent while the library is unloaded");
  }
  // These fields are overwritten on every call, so whatever the caller put in them is lost.
  header.reserved = 0;
  header.plugin = ref_;
  header.globals = globals_;
  header.basic = &BasicSuiteTable();
  // Must live across the entry call: its destructor ends the hold on preference writes when this
  // is the outermost call.
  const PluginCallScope call;
  const platform::HostError result = entry_(caller, selector, &header);
  // Kept even when the plug-in answers an error.
  globals_ = header.globals;
  return result;
}

platform::HostError PluginInstance::Startup() {
  platform::MessageHeader message{};
  return Send(platform::kCallerInterface, platform::kSelectorStartup, message);
}

platform::HostError PluginInstance::Unload() {
  platform::MessageHeader message{};
  const platform::HostError result =
      Send(platform::kCallerAccess, platform::kSelectorUnload, message);
  // The entry lies inside the library, so the pointer would dangle once that is closed.
  entry_ = nullptr;
  library_.Close();
  return result;
}

platform::HostError PluginInstance::Reload() {
  if (IsLoaded()) throw std::logic_error(path_ + ": reloaded while loaded");
  // If this throws, the instance stays unloaded with its globals slot intact, and Reload can be
  // tried again.
  Load();
  platform::MessageHeader message{};
  return Send(platform::kCallerAccess, platform::kSelectorReload, message);
}

platform::HostError PluginInstance::Shutdown() {
  platform::MessageHeader message{};
  const platform::HostError result =
      Send(platform::kCallerInterface, platform::kSelectorShutdown, message);
  // Registrations go whatever the answer was, but the library stays loaded.
  ForgetRegistrations();
  return result;
}

std::vector<const platform::MenuItemObject*> PluginInstance::MenuItems() const {
  return HostSession::Instance().MenuItems().ItemsOf(ref_);
}

std::vector<const platform::FileFormatObject*> PluginInstance::FileFormats() const {
  return HostSession::Instance().FileFormats().FormatsOf(ref_);
}

GenericFunction PluginInstance::FindFunction(const std::string& name) const {
  return library_.FindFunction(name);
}

void PluginInstance::ForgetRegistrations() {
  HostSession& session = HostSession::Instance();
  session.MenuItems().RemovePlugin(ref_);
  session.FileFormats().RemovePlugin(ref_);
}

}  // namespace zelta::host
