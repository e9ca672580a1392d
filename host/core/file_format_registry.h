#pragma once
// File formats the plug-ins have added. A file format handle points to the host's copy.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host_types.h"

namespace platform {
struct FileFormatObject {
  PluginRef plugin;
  std::string name;
  std::int32_t fileType;
  std::string title;
  std::int32_t titleOrder;
  std::string extension;
  std::int32_t options;
};
}  // namespace platform

namespace zelta::host {

class FileFormatRegistry {
 public:
  platform::FileFormatHandle Add(platform::FileFormatObject format);
  // nullptr for a handle the registry does not hold.
  const platform::FileFormatObject* Find(platform::FileFormatHandle format) const;
  std::vector<const platform::FileFormatObject*> FormatsOf(platform::PluginRef plugin) const;
  void RemovePlugin(platform::PluginRef plugin);
  void Clear() { formats_.clear(); }

 private:
  std::vector<std::unique_ptr<platform::FileFormatObject>> formats_;
};

}  // namespace zelta::host
