/*
 * Keeps opened plug-in resources by library path and reuses them while the file's size and
 * modification time stay the same. The cache owns what ResourcesOf returns: a reference ends when
 * its library is reread or the cache is cleared, and one to an uncached library at the next
 * uncached load.
 */
#include "host/dialogs/plugin_resource_cache.h"

#include <system_error>

#include "host/resources/plugin_resources.h"
#include "host/resources/resource_name.h"

namespace zelta::host {

const ResourceSource& PluginResourceCache::ResourcesOf(const std::string& libraryPath) {
  const std::filesystem::path path = Utf8Path(libraryPath);
  std::error_code error;
  FileStamp stamp;
  stamp.size = std::filesystem::file_size(path, error);
  // Skipped after a failure, so a successful second call cannot clear the first error.
  if (!error) stamp.modified = std::filesystem::last_write_time(path, error);
  const auto found = libraries_.find(libraryPath);
  if (found != libraries_.end()) {
    if (!error && found->second.stamp == stamp) return *found->second.resources;
    // Dropped before reopening, so a throw below leaves no outdated entry behind.
    libraries_.erase(found);
  }
  std::unique_ptr<ResourceSource> resources = OpenPluginResources(path);
  if (error) {
    // A file that cannot be told apart from a changed one is never taken from the cache.
    uncached_ = std::move(resources);
    return *uncached_;
  }
  Cached& cached = libraries_[libraryPath];
  cached = Cached{stamp, std::move(resources)};
  return *cached.resources;
}

std::optional<DialogTemplate> LoadDialogTemplate(const ResourceSource& resources,
                                                 std::uint16_t dialogId) {
  const auto bytes = resources.Find(kDialogResourceType, dialogId, kHostResourceLanguage);
  if (!bytes) return std::nullopt;
  return ParseDialogTemplate(*bytes);
}

std::filesystem::path Utf8Path(const std::string& text) {
  // Through u8string the path reads the bytes as UTF-8, not in the platform's narrow encoding.
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace zelta::host
