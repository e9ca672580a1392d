#pragma once
// An export must never write over the document it exports: the movie, or any layer file the
// plug-in would name after it, that is the input document itself is refused before anything
// is written. Files are compared by identity (host/files/file_identity.h), so another
// spelling of the path, a symbolic link and a hard link are all caught.
#include <cstdint>
#include <optional>
#include <string>

namespace zelta::cli {

// The first of outputPath and its layer files 1..layerCount (named as written_files.h
// says) that is the file at inputPath, UTF-8; none when none is. All paths UTF-8. Layer
// files are checked whatever the dialog will choose: it is not known before the export.
std::optional<std::string> OutputThatIsTheDocument(const std::string& inputPath,
                                                   const std::string& outputPath,
                                                   std::int32_t layerCount);

}  // namespace zelta::cli
