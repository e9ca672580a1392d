/*
 * Owns one record for each known plug-in; the record's address is the reference that other code
 * holds and compares.
 */
#include "host/core/plugin_directory.h"

#include <algorithm>
#include <utility>

namespace zelta::host {

platform::PluginRef PluginDirectory::Add(std::string filePath) {
  // Adding the same path twice makes two records with different references.
  plugins_.push_back(
      std::make_unique<platform::PluginObject>(platform::PluginObject{std::move(filePath)}));
  return plugins_.back().get();
}

void PluginDirectory::Remove(platform::PluginRef plugin) {
  // A reference not held here, null included, removes nothing.
  std::erase_if(plugins_, [plugin](const auto& held) { return held.get() == plugin; });
}

const platform::PluginObject* PluginDirectory::Find(platform::PluginRef plugin) const {
  const auto found = std::find_if(plugins_.begin(), plugins_.end(),
                                  [plugin](const auto& held) { return held.get() == plugin; });
  return found == plugins_.end() ? nullptr : found->get();
}

}  // namespace zelta::host
