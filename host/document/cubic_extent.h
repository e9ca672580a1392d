#pragma once
// Axis-aligned extents of points and cubic Bézier segments, in double precision.
#include <optional>

namespace zelta::host {

struct PlanePoint {
  double x;
  double y;
};

struct Extent {
  double minX;
  double minY;
  double maxX;
  double maxY;
};

Extent PointExtent(PlanePoint point);
Extent Union(const Extent& a, const Extent& b);
void Include(std::optional<Extent>& total, const Extent& more);
Extent Grow(const Extent& extent, double margin);

// The tight extent of the cubic from p0 to p3 with control points p1 and p2: the end points
// and the points where the derivative of a coordinate vanishes inside the segment.
Extent CubicExtent(PlanePoint p0, PlanePoint p1, PlanePoint p2, PlanePoint p3);

}  // namespace zelta::host
