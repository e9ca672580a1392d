#pragma once
// Menu items the plug-ins have added. A menu item handle points to the host's copy.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host_types.h"

namespace platform {
struct MenuItemObject {
  PluginRef plugin;
  std::string itemName;
  std::string groupName;
  std::string itemText;
  std::int32_t options;
};
}  // namespace platform

namespace zelta::host {

class MenuRegistry {
 public:
  platform::MenuItemHandle Add(platform::MenuItemObject item);
  // nullptr for a handle the registry does not hold.
  const platform::MenuItemObject* Find(platform::MenuItemHandle item) const;
  std::vector<const platform::MenuItemObject*> ItemsOf(platform::PluginRef plugin) const;
  void RemovePlugin(platform::PluginRef plugin);
  void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<platform::MenuItemObject>> items_;
};

}  // namespace zelta::host
