#pragma once
// The resources of the plug-in libraries whose dialogs and strings the host loads. A library
// is read once and read again only when its file changes, so that string lists loaded one
// string at a time do not reread the library for every string.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "host/resources/dialog_template.h"
#include "host/resources/resource_source.h"

namespace zelta::host {

// The host is English (United States): it asks for resources in that language.
inline constexpr std::uint16_t kHostResourceLanguage = 1033;

class PluginResourceCache {
 public:
  // libraryPath is UTF-8. Throws ResourceError when the library's resources cannot be read.
  const ResourceSource& ResourcesOf(const std::string& libraryPath);

  void Clear() {
    libraries_.clear();
    uncached_.reset();
  }

 private:
  struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    bool operator==(const FileStamp&) const = default;
  };
  struct Cached {
    FileStamp stamp;
    std::unique_ptr<ResourceSource> resources;
  };
  std::map<std::string, Cached> libraries_;
  std::unique_ptr<ResourceSource> uncached_;
};

// The dialog template with this id, or none when the library has none. Throws
// ResourceError when it is malformed.
std::optional<DialogTemplate> LoadDialogTemplate(const ResourceSource& resources,
                                                 std::uint16_t dialogId);

std::filesystem::path Utf8Path(const std::string& text);

}  // namespace zelta::host
