// Menu items: the host keeps its own copy of what the plug-in registers.
#include <utility>

#include "host/core/guarded_call.h"
#include "host/core/host_session.h"
#include "host/core/length_prefixed_text.h"
#include "host/core/suite_tables.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kMenuSuiteName;

HostError AddItem(platform::PluginRef plugin, const char* itemName,
                  const platform::MenuRegistration* data, std::int32_t options,
                  platform::MenuItemHandle* item) {
  HostSession& session = HostSession::Instance();
  if (item == nullptr || data == nullptr) return platform::kBadParameterError;
  if (session.Plugins().Find(plugin) == nullptr) return platform::kBadParameterError;
  if (data->groupName == nullptr || data->groupName[0] == '\0') {
    return platform::kBadParameterError;
  }
  // The item name arrives length-prefixed like the item text (the plug-in passes the same
  // buffer); read as a C string it would run past its end.
  auto name = DecodeLengthPrefixed(reinterpret_cast<const unsigned char*>(itemName));
  auto text = DecodeLengthPrefixed(data->itemText);
  if (!name || !text) return platform::kBadParameterError;

  *item = session.MenuItems().Add(platform::MenuItemObject{
      plugin, std::move(*name), data->groupName, std::move(*text), options});
  return platform::kNoError;
}

HostError ZELTA_CALL AddMenuItem(platform::PluginRef plugin, const char* itemName,
                                 const platform::MenuRegistration* data, std::int32_t options,
                                 platform::MenuItemHandle* item) noexcept {
  if (item != nullptr) *item = nullptr;
  if (HostError e = EnterHostCall(kSuite, "AddMenuItem")) return e;
  return GuardedCall([&] { return AddItem(plugin, itemName, data, options, item); });
}

constexpr platform::MenuSuite kTable{AddMenuItem};

}  // namespace

const platform::MenuSuite& MenuSuiteTable() { return kTable; }

}  // namespace zelta::host
