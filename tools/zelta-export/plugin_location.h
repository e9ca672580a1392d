#pragma once
// Where zelta-export finds the plug-in when it is not told: next to the program, where the
// build puts it, else in the folder an installation puts it in (lib/zelta-writer/ beside
// bin/ on Linux, see cmake/ZeltaInstall.cmake).
#include <string>

namespace zelta::cli {

#ifdef _WIN32
inline constexpr const char* kPluginFileName = "Zelta Writer.aip";
#else
inline constexpr const char* kPluginFileName = "Zelta Writer.so";
#endif

// The installed plug-in's folder relative to the program's folder ("../lib/zelta-writer").
const char* InstalledPluginFolder();

// UTF-8: the first of the two places that holds the plug-in, else the one next to the
// program (which the loading error then names). Throws std::runtime_error when the program
// cannot find its own folder.
std::string DefaultPluginPath();

}  // namespace zelta::cli
