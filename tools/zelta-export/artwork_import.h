#pragma once
// SVG, PDF and .ai inputs become documents through zelta-import, run as a child process:
// the program beside zelta-export (where the build and an installation put it), given an
// argument vector (no shell, no search of PATH). It writes the document into a private
// temporary folder, which is gone again when this returns, whatever happened (also after
// SIGINT, SIGTERM or SIGHUP: the child is stopped, the folder removed, and the signal then
// ends zelta-export). The importer's messages, warnings among them, go to err as they come.
#include <iosfwd>
#include <optional>
#include <string>

#include "host/document/document_loader.h"

namespace zelta::cli {

// inputPath UTF-8; page: --page, passed on when given. A refused import gives no document
// and an error that says why (after the importer's own messages on err).
host::DocumentLoad ImportArtwork(const std::string& inputPath, const std::optional<int>& page, std::ostream& err);

}  // namespace zelta::cli
