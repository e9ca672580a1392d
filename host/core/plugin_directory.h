#pragma once
// The plug-ins the host knows. A plug-in reference handed to a plug-in points to one of
// these records; host operations that take a reference check it against the directory.
#include <memory>
#include <string>
#include <vector>

#include "platform/host_types.h"

namespace platform {
struct PluginObject {
  std::string filePath;  // UTF-8
};
}  // namespace platform

namespace zelta::host {

class PluginDirectory {
 public:
  platform::PluginRef Add(std::string filePath);
  void Remove(platform::PluginRef plugin);
  // nullptr for a reference the directory does not hold.
  const platform::PluginObject* Find(platform::PluginRef plugin) const;

 private:
  std::vector<std::unique_ptr<platform::PluginObject>> plugins_;
};

}  // namespace zelta::host
