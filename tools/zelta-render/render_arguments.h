#pragma once
// The command line of zelta-render.
#include <span>
#include <string>
#include <variant>

#include "tools/zelta-render/movie_frame.h"

namespace zelta::render {

struct RenderArguments {
  bool help = false;
  std::string documentPath;
  std::string pngPath;
  double scale = 1.0;
  MovieArea area = MovieArea::kArtboard;
};

const char* RenderUsage();

// The arguments, or what is wrong with them.
std::variant<RenderArguments, std::string> ParseRenderArguments(std::span<const std::string> arguments);

}  // namespace zelta::render
