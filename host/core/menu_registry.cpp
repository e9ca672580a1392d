/*
 * Holds the menu items of all plug-ins in one list, in the order added, and picks them out by
 * handle or by owner.
 */
#include "host/core/menu_registry.h"

#include <algorithm>
#include <utility>

namespace zelta::host {

platform::MenuItemHandle MenuRegistry::Add(platform::MenuItemObject item) {
  // The vector may move its pointers when it grows, but not the items they own, so handles given
  // out earlier still match.
  items_.push_back(std::make_unique<platform::MenuItemObject>(std::move(item)));
  return items_.back().get();
}

const platform::MenuItemObject* MenuRegistry::Find(platform::MenuItemHandle item) const {
  const auto found = std::find_if(items_.begin(), items_.end(),
                                  [item](const auto& held) { return held.get() == item; });
  return found == items_.end() ? nullptr : found->get();
}

std::vector<const platform::MenuItemObject*> MenuRegistry::ItemsOf(
    platform::PluginRef plugin) const {
  std::vector<const platform::MenuItemObject*> result;
  for (const auto& item : items_) {
    // These pointers are borrowed; RemovePlugin for the same plug-in or Clear ends their life.
    if (item->plugin == plugin) result.push_back(item.get());
  }
  return result;
}

void MenuRegistry::RemovePlugin(platform::PluginRef plugin) {
  std::erase_if(items_, [plugin](const auto& held) { return held->plugin == plugin; });
}

}  // namespace zelta::host
