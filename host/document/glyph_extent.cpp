/*
 * Gathers text bounds glyph by glyph in a running total, which ExtentToBounds finally turns into a
 * host rectangle.
 */
#include "host/document/glyph_extent.h"

namespace zelta::host {
namespace {

PlanePoint Plane(platform::HostPoint point) { return {point.h, point.v}; }

}  // namespace

void IncludeGlyph(std::optional<Extent>& total, const std::vector<std::vector<Segment>>& contours,
                  const PathStyle& paint) {
  std::optional<Extent> extent;
  for (const std::vector<Segment>& contour : contours) {
    for (std::size_t i = 0; i < contour.size(); ++i) {
      const Segment& from = contour[i];
      // The modulo closes the contour: of three segments, the last curve runs from index 2 back to
      // 0.
      const Segment& to = contour[(i + 1) % contour.size()];
      Include(extent, CubicExtent(Plane(from.anchor), Plane(from.out), Plane(to.in), Plane(to.anchor)));
    }
  }
  if (!extent) return;
  // Grown before joining the total, so one glyph's stroke does not widen the others.
  if (paint.strokePaint && paint.strokeWidth > 0.0f) extent = Grow(*extent, 0.5 * paint.strokeWidth);
  Include(total, *extent);
}

bool ExtentToBounds(const std::optional<Extent>& total, platform::HostRect* bounds) {
  // An empty total leaves *bounds untouched.
  if (!total) return false;
  *bounds = {static_cast<float>(total->minX), static_cast<float>(total->maxY),
             static_cast<float>(total->maxX), static_cast<float>(total->minY)};
  return true;
}

}  // namespace zelta::host
