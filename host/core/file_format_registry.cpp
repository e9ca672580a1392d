/*
 * Keeps the host's copies of added file formats in the order they came, and looks them up by
 * handle or by plug-in.
 */
#include "host/core/file_format_registry.h"

#include <algorithm>
#include <utility>

namespace zelta::host {

platform::FileFormatHandle FileFormatRegistry::Add(platform::FileFormatObject format) {
  // Each copy has its own allocation, so its address stays valid as a handle while the vector
  // grows.
  formats_.push_back(std::make_unique<platform::FileFormatObject>(std::move(format)));
  return formats_.back().get();
}

const platform::FileFormatObject* FileFormatRegistry::Find(
    platform::FileFormatHandle format) const {
  // The handle is only compared, not followed, so an unknown one is not read through.
  const auto found = std::find_if(formats_.begin(), formats_.end(),
                                  [format](const auto& held) { return held.get() == format; });
  return found == formats_.end() ? nullptr : found->get();
}

std::vector<const platform::FileFormatObject*> FileFormatRegistry::FormatsOf(
    platform::PluginRef plugin) const {
  std::vector<const platform::FileFormatObject*> result;
  for (const auto& format : formats_) {
    if (format->plugin == plugin) result.push_back(format.get());
  }
  return result;
}

void FileFormatRegistry::RemovePlugin(platform::PluginRef plugin) {
  // This frees the copies; pointers from Find or FormatsOf to them dangle afterwards.
  std::erase_if(formats_, [plugin](const auto& held) { return held->plugin == plugin; });
}

}  // namespace zelta::host
