#include "tools/zelta-export/commands.h"

#include <ostream>

#include "tools/zelta-export/plugin_location.h"
#include "tools/zelta-export/plugin_session.h"

namespace zelta::cli {

void PrintHelp(std::ostream& out) {
  out << "Usage: zelta-export [--plugin PATH] --list-formats\n"
         "       zelta-export --help\n"
         "\n"
         "Drives the Zelta Writer plug-in in a stand-in host.\n"
         "\n"
         "  --list-formats  load and start the plug-in, print the file formats and menu\n"
         "                  items it registers, and shut it down\n"
         "  --plugin PATH   the plug-in library; by default the file\n";
  out << "                  \"" << kPluginFileName << "\" next to this program\n";
  out << "  --help, -h      show this text\n";
}

int ListFormats(const std::string& pluginPath, std::ostream& out, std::ostream& err) {
  try {
    PluginSession session(pluginPath, err);
    for (const platform::FileFormatObject* format : session.Plugin().FileFormats()) {
      out << "format: \"" << format->title << "\" (name \"" << format->name << "\", extension \""
          << format->extension << "\", options " << format->options << ")\n";
    }
    for (const platform::MenuItemObject* item : session.Plugin().MenuItems()) {
      out << "menu item: \"" << item->itemText << "\" in group \"" << item->groupName << "\"\n";
    }
    out.flush();
    session.Finish();
  } catch (const CommandFailure& failure) {
    err << "zelta-export: error: " << failure.what() << '\n';
    return kExitFailure;
  }
  return kExitSuccess;
}

int RunCommand(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
  switch (commandLine.command) {
    case Command::kHelp:
      PrintHelp(out);
      return kExitSuccess;
    case Command::kListFormats:
      return ListFormats(commandLine.pluginPath, out, err);
  }
  return kExitFailure;
}

}  // namespace zelta::cli
