// The plug-in list: only the file path of a loaded plug-in is asked for.
#include <cstring>

#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kPluginsSuiteName;

// A path that does not fit with its NUL is refused rather than cut, and the buffer is
// left holding an empty string.
HostError ZELTA_CALL GetPluginFilePath(platform::PluginRef plugin, char* path) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetPluginFilePath")) return e;
  if (path == nullptr) return platform::kBadParameterError;
  path[0] = '\0';
  const platform::PluginObject* found = HostSession::Instance().Plugins().Find(plugin);
  if (found == nullptr) return platform::kBadParameterError;
  const std::string& filePath = found->filePath;
  if (filePath.size() + 1 > platform::kPluginPathSize) return platform::kBadParameterError;
  std::memcpy(path, filePath.c_str(), filePath.size() + 1);
  return platform::kNoError;
}

constexpr platform::PluginsSuite kTable{GetPluginFilePath};

}  // namespace

const platform::PluginsSuite& PluginsSuiteTable() { return kTable; }

}  // namespace zelta::host
