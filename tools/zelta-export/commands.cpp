/*
 * Hands the parsed command line to the function for its command and passes that function's exit
 * status back unchanged; only help is answered here.
 */
#include "tools/zelta-export/commands.h"

#include "tools/zelta-export/export_command.h"
#include "tools/zelta-export/help_text.h"
#include "tools/zelta-export/plugin_commands.h"

namespace zelta::cli {

int RunCommand(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
  switch (commandLine.command) {
    case Command::kHelp:
      PrintHelp(out);
      return kExitSuccess;
    case Command::kListFormats:
      return ListFormats(commandLine, out, err);
    case Command::kExport:
      return RunExport(commandLine, out, err);
    case Command::kShowOptions:
      return ShowOptions(commandLine, out, err);
    case Command::kAbout:
      return ShowAbout(commandLine, out, err);
    case Command::kMenuAbout:
      return PickAboutMenuItem(commandLine, out, err);
  }
  // Each case returns, so only a value outside the enumerators gets here.
  return kExitFailure;
}

}  // namespace zelta::cli
