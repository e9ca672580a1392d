#pragma once
// The command line of zmv-preview:
//   zmv-preview MOVIE.zmv -o PREVIEW.png [--scale S] [--background white|checker]
#include <span>
#include <string>
#include <variant>

#include "tools/zmv-preview/movie_renderer.h"

namespace zelta::preview {

struct PreviewArguments {
  std::string moviePath;
  std::string pngPath;
  RenderSettings render;
  bool help = false;  // --help: print the usage and do nothing else
};

// The arguments after the program name; a message for anything it cannot use.
std::variant<PreviewArguments, std::string> ParsePreviewArguments(
    std::span<const std::string> arguments);

const char* PreviewUsage();

}  // namespace zelta::preview
