#pragma once
// The commands that start the plug-in without a document to export: --list-formats,
// --show-options, --about and --menu-about. pluginPath is resolved.
#include <iosfwd>

#include "tools/zelta-export/command_line.h"

namespace zelta::cli {

// Prints the file formats and menu items the plug-in registers.
int ListFormats(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

// Prints the options dialog as it opens with the stored preferences; exports nothing and
// saves nothing.
int ShowOptions(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

// The host asks for the About box; its texts go to out.
int ShowAbout(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

// The user picks the About menu item: the maker's web page opens (with --print-urls its URL
// is printed), or the About box shows when no browser can open it.
int PickAboutMenuItem(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace zelta::cli
