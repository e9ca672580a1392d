#pragma once
// The part of the page an image shows and how finely: a rectangle in page coordinates
// (points, y up) and a scale in pixels per point. The rectangle's top-left corner is the
// image's pixel (0, 0); a page point (x, y) lands at pixel ((x - left) S, (top - y) S).
#include <cstdint>
#include <optional>
#include <string>

namespace zelta::host {

struct RenderArea {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
};

// Images larger than this are refused: 16384 pixels a side, 2^26 pixels in all.
inline constexpr std::int32_t kMaxRenderSide = 16384;
inline constexpr std::int64_t kMaxRenderPixels = std::int64_t{1} << 26;

struct ImageSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Each side is the area's extent in pixels rounded up, at least 1. The reason the area
// cannot be drawn at this scale, or the size.
struct ImageSizeResult {
  std::optional<ImageSize> size;
  std::string error;
};
ImageSizeResult ImageSizeFor(const RenderArea& area, double scale);

}  // namespace zelta::host
