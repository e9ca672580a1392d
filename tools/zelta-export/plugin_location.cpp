#include "tools/zelta-export/plugin_location.h"

#include "host/core/executable_path.h"
#include "host/core/utf8_path.h"

namespace zelta::cli {

std::string DefaultPluginPath() {
  return host::PathToUtf8(host::ExecutableDirectory() / kPluginFileName);
}

}  // namespace zelta::cli
