/*
 * Turns a page area and a scale into whole pixel dimensions, or into a message saying why that
 * cannot be done.
 */
#include "host/render/render_area.h"

#include <cmath>

namespace zelta::host {
namespace {

// Pixels along one side, or none when the side is beyond the limit.
std::optional<std::int32_t> SideInPixels(double points, double scale) {
  const double pixels = std::ceil(points * scale);
  // The limit is tested before the cast to an integer, and the negated comparison also refuses
  // NaN.
  if (!(pixels <= kMaxRenderSide)) return std::nullopt;
  return pixels < 1.0 ? 1 : static_cast<std::int32_t>(pixels);
}

}  // namespace

ImageSizeResult ImageSizeFor(const RenderArea& area, double scale) {
  if (!std::isfinite(scale) || scale <= 0.0) return {std::nullopt, "the scale must be a positive number"};
  if (!std::isfinite(area.left) || !std::isfinite(area.top) || !std::isfinite(area.width) ||
      !std::isfinite(area.height) || area.width < 0.0 || area.height < 0.0) {
    return {std::nullopt, "the area to draw is not a rectangle"};
  }
  const std::optional<std::int32_t> width = SideInPixels(area.width, scale);
  const std::optional<std::int32_t> height = SideInPixels(area.height, scale);
  // Both sides can be within their limit and still fail together: 16384 x 4096 is exactly 2^26 and
  // passes, 16384 x 4097 is refused.
  if (!width || !height || std::int64_t{*width} * *height > kMaxRenderPixels) {
    return {std::nullopt, "the image would be too large (at most " + std::to_string(kMaxRenderSide) +
                              " pixels a side and " + std::to_string(kMaxRenderPixels) +
                              " pixels in all)"};
  }
  return {ImageSize{*width, *height}, {}};
}

}  // namespace zelta::host
