#pragma once
// Where each piece of a split gradient (gradient_split.h) shows, as shapes stacked from the
// top down over an area of the page, each to be filled with its piece painted in the
// gradient's own frame (origin, angle, length, matrix, highlight).
//
// The frame: a page point is M f + origin + (tx, ty) for a frame point f, M the matrix's
// a, b, c, d. Linear: the ramp position of f is its distance along the angle over the length;
// piece k (k >= 1) covers the half plane from its first stop onwards, a parallelogram over
// the area; the lower pieces show below it and piece 0 covers the whole area. Radial: the
// circle of ramp position t has its centre at the highlight h moved towards the origin,
// h (1 - t), and radius t times the length; with the highlight inside the outer circle the
// circles nest, so piece k (k < last) covers the disc of the next piece's start, the discs
// from the outside in, the smallest on top, and the last piece covers the whole area. Beyond
// the ends each end piece keeps its end colour (the ramp pads). A length of 0 or a matrix
// that squeezes the plane paints the last stop's colour: the last piece alone covers the
// area.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/document/art.h"
#include "host/document/cubic_extent.h"
#include "host/document/gradient_split.h"

namespace zelta::host {

struct GradientBand {
  std::size_t piece = 0;
  PathGeometry shape;  // closed, page coordinates
  bool wholeArea = false;  // the shape is the area's rectangle
};

// The area's rectangle as a closed path.
PathGeometry AreaRectangle(const Extent& area);

// None for a radial gradient whose highlight lies on or beyond its outer circle (its
// circles do not nest).
std::optional<std::vector<GradientBand>> GradientBands(const GradientPaint& paint,
                                                       std::int16_t gradientType,
                                                       const std::vector<RampPiece>& pieces,
                                                       const Extent& area);

}  // namespace zelta::host
