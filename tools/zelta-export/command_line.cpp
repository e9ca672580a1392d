#include "tools/zelta-export/command_line.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace zelta::cli {
namespace {

constexpr std::string_view kPluginOption = "--plugin";

bool IsHelp(const std::string& argument) { return argument == "--help" || argument == "-h"; }

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string> arguments) {
  CommandLine result;
  if (std::any_of(arguments.begin(), arguments.end(), IsHelp)) return result;

  std::optional<Command> command;
  bool pluginGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--list-formats") {
      if (command) throw UsageError("--list-formats given twice");
      command = Command::kListFormats;
    } else if (argument == kPluginOption || argument.starts_with("--plugin=")) {
      if (pluginGiven) throw UsageError("--plugin given twice");
      pluginGiven = true;
      if (argument == kPluginOption) {
        if (i + 1 == arguments.size()) throw UsageError("--plugin needs a path");
        result.pluginPath = arguments[++i];
      } else {
        result.pluginPath = argument.substr(kPluginOption.size() + 1);
      }
      if (result.pluginPath.empty()) throw UsageError("--plugin needs a path");
    } else if (argument.starts_with("-")) {
      throw UsageError("unknown option '" + argument + "'");
    } else {
      throw UsageError("unexpected argument '" + argument + "'");
    }
  }
  if (!command) throw UsageError("nothing to do: give --list-formats");
  result.command = *command;
  return result;
}

}  // namespace zelta::cli
