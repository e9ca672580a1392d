#pragma once
// Where the running program lives, so that tools find the plug-in built next to them.
#include <filesystem>

namespace zelta::host {

// Throws std::runtime_error when the system cannot tell.
std::filesystem::path ExecutablePath();
inline std::filesystem::path ExecutableDirectory() { return ExecutablePath().parent_path(); }

}  // namespace zelta::host
