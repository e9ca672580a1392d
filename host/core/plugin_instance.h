#pragma once
// One plug-in as the host drives it: found by its property list, loaded, started, unloaded
// and reloaded around its kept globals slot, and shut down.
#include <string>
#include <vector>

#include "host/core/dynamic_library.h"
#include "host/core/file_format_registry.h"
#include "host/core/menu_registry.h"
#include "platform/plugin_entry.h"
#include "platform/plugin_message.h"

namespace zelta::host {

class PluginInstance {
 public:
  // Checks the library's property list, loads it and finds the entry it names. Throws
  // PluginLoadError saying what is wrong. path is UTF-8; the plug-in is told its absolute
  // form.
  explicit PluginInstance(const std::string& path);
  PluginInstance(const PluginInstance&) = delete;
  PluginInstance& operator=(const PluginInstance&) = delete;
  // Unloads the library without a message and forgets the plug-in's registrations.
  ~PluginInstance();

  platform::HostError Startup();
  // "SP Access"/"Unload", keeping the globals slot the plug-in hands over, then unloads the
  // library whatever the answer.
  platform::HostError Unload();
  // Loads the library again (checked like the first time; throws PluginLoadError) and hands
  // the kept globals slot back with "SP Access"/"Reload".
  platform::HostError Reload();
  // "SP Interface"/"Shutdown"; afterwards the host drops the plug-in's registrations.
  platform::HostError Shutdown();

  // Any message. The host fills the header (plug-in reference, kept globals slot, basic
  // suite) and keeps whatever globals slot the plug-in leaves in it. Preference changes of the
  // call reach the file when the outermost call returns (plugin_call_scope.h). Throws
  // std::logic_error while the library is unloaded.
  platform::HostError Send(const char* caller, const char* selector,
                           platform::MessageHeader& header);
  platform::HostError Send(const char* caller, const char* selector,
                           platform::MenuMessage& message) {
    return Send(caller, selector, message.header);
  }
  platform::HostError Send(const char* caller, const char* selector,
                           platform::FileFormatMessage& message) {
    return Send(caller, selector, message.header);
  }

  bool IsLoaded() const { return library_.IsOpen(); }
  const std::string& Path() const { return path_; }
  const std::string& EntryName() const { return entryName_; }
  platform::PluginRef Ref() const { return ref_; }
  void* GlobalsSlot() const { return globals_; }

  std::vector<const platform::MenuItemObject*> MenuItems() const;
  std::vector<const platform::FileFormatObject*> FileFormats() const;

  // Another function the library exports (test plug-ins expose their state this way);
  // nullptr when there is none or the library is unloaded.
  GenericFunction FindFunction(const std::string& name) const;

 private:
  void Load();
  void ForgetRegistrations();

  std::string path_;
  std::string entryName_;
  DynamicLibrary library_;
  PluginMainFunction entry_ = nullptr;
  platform::PluginRef ref_ = nullptr;
  void* globals_ = nullptr;
};

}  // namespace zelta::host
