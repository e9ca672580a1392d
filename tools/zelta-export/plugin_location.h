#pragma once
// Where zelta-export finds the plug-in when it is not told: built next to the program.
#include <string>

namespace zelta::cli {

#ifdef _WIN32
inline constexpr const char* kPluginFileName = "Zelta Writer.aip";
#else
inline constexpr const char* kPluginFileName = "Zelta Writer.so";
#endif

// UTF-8. Throws std::runtime_error when the program cannot find its own folder.
std::string DefaultPluginPath();

}  // namespace zelta::cli
