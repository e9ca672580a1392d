/*
 * Finds how far a cubic reaches by treating x and y apart: AxisRange starts from the two end
 * points and adds the turning points between them. The Extent helpers join and widen such boxes,
 * and Include lets a caller build a union up from nothing.
 */
#include "host/document/cubic_extent.h"

#include <algorithm>
#include <cmath>

namespace zelta::host {
namespace {

double CubicAt(double p0, double p1, double p2, double p3, double t) {
  const double u = 1.0 - t;
  return u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3;
}

// Range of one coordinate over t in [0, 1].
void AxisRange(double p0, double p1, double p2, double p3, double& low, double& high) {
  low = std::min(p0, p3);
  high = std::max(p0, p3);
  // The derivative divided by 3: a t^2 + b t + c.
  const double a = -p0 + 3.0 * p1 - 3.0 * p2 + p3;
  const double b = 2.0 * (p0 - 2.0 * p1 + p2);
  const double c = p1 - p0;
  double roots[2];
  int rootCount = 0;
  if (a == 0.0) {
    // With no quadratic term there is at most one turning point. For 0, 1, 1, 0 the values are b =
    // -2 and c = 1, so t = 0.5 and the curve reaches 0.75, not 1.
    if (b != 0.0) roots[rootCount++] = -c / b;
  } else {
    const double discriminant = b * b - 4.0 * a * c;
    // A negative discriminant means the coordinate never turns, so the end points suffice.
    if (discriminant >= 0.0) {
      // The stable pair of roots: no cancellation between b and the square root.
      const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
      roots[rootCount++] = q / a;
      // When b and c are both zero, q is zero too; q / a has then given the root, and c / q would
      // be 0 / 0.
      if (q != 0.0) roots[rootCount++] = c / q;
    }
  }
  for (int i = 0; i < rootCount; ++i) {
    const double t = roots[i];
    if (!(t > 0.0 && t < 1.0)) continue;
    const double value = CubicAt(p0, p1, p2, p3, t);
    low = std::min(low, value);
    high = std::max(high, value);
  }
}

}  // namespace

Extent PointExtent(PlanePoint point) { return {point.x, point.y, point.x, point.y}; }

Extent Union(const Extent& a, const Extent& b) {
  return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
          std::max(a.maxY, b.maxY)};
}

void Include(std::optional<Extent>& total, const Extent& more) {
  total = total ? Union(*total, more) : more;
}

Extent Grow(const Extent& extent, double margin) {
  return {extent.minX - margin, extent.minY - margin, extent.maxX + margin, extent.maxY + margin};
}

Extent CubicExtent(PlanePoint p0, PlanePoint p1, PlanePoint p2, PlanePoint p3) {
  Extent extent{};
  AxisRange(p0.x, p1.x, p2.x, p3.x, extent.minX, extent.maxX);
  AxisRange(p0.y, p1.y, p2.y, p3.y, extent.minY, extent.maxY);
  return extent;
}

}  // namespace zelta::host
