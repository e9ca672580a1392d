#pragma once
// A movie file drawn into a PNG file: read, parsed, drawn and written whole or not at all
// (host/files/replace_file.h). zmv-preview and zelta-export --preview both go through here,
// so that a preview looks the same whichever program made it.
#include <string>
#include <vector>

#include "tools/zmv-preview/movie_renderer.h"

namespace zelta::preview {

enum class PreviewOutcome {
  kWritten,
  kUnshowable,  // the movie is malformed or cannot be drawn; no PNG written
  kFileError,   // the movie cannot be read, or the PNG cannot be written (or is the movie)
};

struct MoviePreview {
  PreviewOutcome outcome = PreviewOutcome::kWritten;
  // What the user is told, in order, without the program's name: the reader's diagnostics,
  // what the drawing left out, and why nothing was written when nothing was.
  std::vector<std::string> messages;
};

MoviePreview WriteMoviePreview(const std::string& moviePath, const std::string& pngPath,
                               const RenderSettings& settings);

}  // namespace zelta::preview
