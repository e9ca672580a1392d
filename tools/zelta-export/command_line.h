#pragma once
// What the user asked zelta-export to do.
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "tools/zelta-export/dialog_choices.h"

namespace zelta::cli {

enum class Command {
  kHelp,
  kListFormats,
  kExport,       // INPUT -o OUTPUT
  kShowOptions,  // print the options dialog as it opens
  kAbout,        // the host asks for the About box
  kMenuAbout,    // the user picks the About menu item
};

struct CommandLine {
  Command command = Command::kHelp;
  std::string pluginPath;   // UTF-8; empty: the plug-in built next to the program
  std::string inputPath;    // export: the document, or artwork for zelta-import
  std::optional<int> page;  // export: --page, the page of a PDF or .ai input
  std::string outputPath;   // export: the target path handed to the plug-in
  std::string prefsPath;    // empty: the host's default preference file
  std::string previewPath;  // export: a PNG, or a folder for one PNG per movie; empty: none
  double previewScale = 1.0;  // the previews' pixels per point
  bool printUrls = false;   // print the URLs the plug-in opens instead of opening them
  bool defaultOptions = false;  // the dialog opens with its defaults, not the stored choices
  DialogChoices choices;    // export: the options dialog's controls
};

// A command line that cannot be obeyed; the message says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The arguments after the program name. --help wins over everything else.
CommandLine ParseCommandLine(std::span<const std::string> arguments);

}  // namespace zelta::cli
