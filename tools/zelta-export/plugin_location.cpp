/*
 * Builds two candidate paths from the program's own folder and chooses by what exists on disk at
 * the moment of the call.
 */
#include "tools/zelta-export/plugin_location.h"

#include <system_error>

#include "host/core/executable_path.h"
#include "host/core/utf8_path.h"

namespace zelta::cli {

const char* InstalledPluginFolder() { return ZELTA_PLUGIN_FOLDER_FROM_PROGRAMS; }

std::string DefaultPluginPath() {
  const std::filesystem::path programs = host::ExecutableDirectory();
  const std::filesystem::path beside = programs / kPluginFileName;
  const std::filesystem::path installed =
      (programs / host::PathFromUtf8(InstalledPluginFolder())).lexically_normal() / kPluginFileName;
  std::error_code error;
  // These overloads return false on a failed lookup, so a folder that cannot be read counts as
  // holding nothing.
  if (!std::filesystem::exists(beside, error) && std::filesystem::exists(installed, error)) {
    return host::PathToUtf8(installed);
  }
  return host::PathToUtf8(beside);
}

}  // namespace zelta::cli
