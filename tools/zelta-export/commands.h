#pragma once
// The commands of zelta-export. Each answers the program's exit status.
#include <iosfwd>

#include "tools/zelta-export/command_line.h"

namespace zelta::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Runs the command; pluginPath already resolved.
int RunCommand(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace zelta::cli
