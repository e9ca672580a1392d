#pragma once
// zelta-export INPUT -o OUTPUT: loads the document, plays the options dialog as the choices
// say, sends the plug-in the export message and reports what it wrote.
#include <iosfwd>

#include "tools/zelta-export/command_line.h"

namespace zelta::cli {

// The document is loaded (and a bad one refused) before the plug-in is loaded or anything
// is written. On failure the plug-in's error message is on err already (the host shows its
// error dialog there); one line with the code follows. pluginPath is resolved.
int RunExport(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace zelta::cli
