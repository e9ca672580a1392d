#pragma once
// Draws the first frame of a parsed movie into a Cairo image.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/zmv-dump/movie_model.h"
#include "tools/zmv-preview/cairo_handles.h"

namespace zelta::preview {

// Beneath the movie's objects: its own background colour, or white or a checkerboard
// in its place.
enum class Backdrop : std::uint8_t { MovieColour, White, Checker };

struct RenderSettings {
  double scale = 1.0;  // pixels per point
  Backdrop backdrop = Backdrop::MovieColour;
};

// Line widths in pixels: at least a hairline, and never so wide that Cairo's
// fixed-point range could not hold the outline.
inline constexpr double kMinLinePixels = 1.0;
inline constexpr double kMaxLinePixels = 2097152.0;  // 2^21

struct RenderResult {
  SurfaceHandle image;  // ARGB32; null when error is set
  std::string error;
  // What could not be drawn (each told once), for the user to see.
  std::vector<std::string> notes;
};

// The movie needs decoded bitmap pixels (zmv::ParseOptions::keepPixels) for bitmap fills.
// Nothing in the movie can make this fail except an image beyond the size caps or Cairo
// running out of memory; a movie the reader found faults in is drawn as far as it goes.
RenderResult RenderMovie(const zmv::Movie& movie, const RenderSettings& settings);

// Pixels across a line `width` twips wide, drawn through a map of meanScale pixels per
// twip (the geometric mean of its two scale factors).
double LinePixels(std::uint16_t width, double meanScale);

}  // namespace zelta::preview
