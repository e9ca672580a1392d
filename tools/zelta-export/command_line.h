#pragma once
// What the user asked zelta-export to do.
#include <span>
#include <stdexcept>
#include <string>

namespace zelta::cli {

enum class Command {
  kHelp,
  kListFormats,
};

struct CommandLine {
  Command command = Command::kHelp;
  std::string pluginPath;  // UTF-8; empty: the plug-in built next to the program
};

// A command line that cannot be obeyed; the message says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The arguments after the program name. --help wins over everything else.
CommandLine ParseCommandLine(std::span<const std::string> arguments);

}  // namespace zelta::cli
