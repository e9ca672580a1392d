#pragma once
// Contours taken into image pixels, ready to hand to Cairo.
//
// Cairo keeps path coordinates as 24.8 fixed point, about 8.4 million pixels either way
// from the image origin, and wraps what lies beyond. A contour that reaches outside
// +-kSafeCoordinate pixels is therefore flattened and cut at that square: areas with
// polygon clipping, lines segment by segment. The square is hundreds of times larger
// than the biggest image, so what is cut away never shows.
#include <cstdint>
#include <vector>

#include "tools/zmv-preview/affine.h"
#include "tools/zmv-preview/shape_contours.h"

namespace zelta::preview {

inline constexpr double kSafeCoordinate = 4194304.0;  // 2^22 pixels
// Pieces of one curve flattened for cutting; curves that far out need no more.
inline constexpr std::int32_t kMaxFlatteningPieces = 1024;

enum class PathOperation : std::uint8_t { MoveTo, LineTo, CurveTo, Close };

struct PathElement {
  PathOperation operation = PathOperation::MoveTo;
  // MoveTo and LineTo use points[0]; CurveTo is a cubic with controls points[0],
  // points[1] and end point points[2].
  DevicePoint points[3];
};

using DevicePath = std::vector<PathElement>;

// Closed areas for filling or clipping; open contours are closed by a straight line.
DevicePath AreaPath(const std::vector<Contour>& contours, const Affine& twipsToPixels);
// Lines for stroking; only closed contours are closed.
DevicePath LinePath(const std::vector<Contour>& contours, const Affine& twipsToPixels);

// The part of the polygon inside the square |x|, |y| <= limit (Sutherland-Hodgman): under
// the even-odd rule it covers the same points of the square as the polygon did.
std::vector<DevicePoint> CutPolygon(const std::vector<DevicePoint>& polygon, double limit);

}  // namespace zelta::preview
