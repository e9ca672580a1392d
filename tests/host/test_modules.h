#pragma once
// The test plug-in modules are built next to the test programs.
#include <filesystem>
#include <string>

#include "host/core/executable_path.h"
#include "host/core/utf8_path.h"

namespace zelta::host {

inline std::string TestModulePath(const char* fileName) {
  return PathToUtf8(ExecutableDirectory() / fileName);
}

}  // namespace zelta::host
