#pragma once
// A path as a polyline: every curve from an anchor's out-handle to the next anchor's
// in-handle cut into straight pieces that stay within a tolerance of it, and for a closed
// path the closing curve too. Repeated points are dropped, and a closed polyline does not
// repeat its first point at the end.
#include <vector>

#include "host/document/art.h"
#include "host/document/cubic_extent.h"

namespace zelta::host {

struct Polyline {
  std::vector<PlanePoint> points;
  bool closed = false;
};

// Points, not more than this far from the curve.
inline constexpr double kFlatteningTolerance = 0.01;

Polyline FlattenPath(const PathGeometry& path, double tolerance = kFlatteningTolerance);

}  // namespace zelta::host
