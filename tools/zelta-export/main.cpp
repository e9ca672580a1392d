// zelta-export: a command-line host for the Zelta Writer plug-in.
#include <exception>
#include <iostream>

#include "tools/zelta-export/command_line.h"
#include "tools/zelta-export/commands.h"
#include "tools/zelta-export/plugin_location.h"
#include "tools/zelta-export/program_arguments.h"

int main(int argc, char** argv) {
  using namespace zelta::cli;
  try {
    CommandLine commandLine;
    // Parsing has its own try so that a usage error gives kExitUsage and a hint, while other
    // exceptions reach the outer handler and give kExitFailure.
    try {
      commandLine = ParseCommandLine(ProgramArguments(argc, argv));
    } catch (const UsageError& error) {
      std::cerr << "zelta-export: " << error.what() << "\nTry 'zelta-export --help'.\n";
      return kExitUsage;
    }
    // Filled in before dispatch, because the commands expect a resolved path and do not look for
    // the plug-in themselves.
    if (commandLine.pluginPath.empty()) commandLine.pluginPath = DefaultPluginPath();
    return RunCommand(commandLine, std::cout, std::cerr);
  } catch (const std::exception& error) {
    std::cerr << "zelta-export: error: " << error.what() << '\n';
    return kExitFailure;
  }
}
