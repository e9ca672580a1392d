#pragma once
// Distances, nearness tests and intersections of points and segments in integer coordinates.
#include <cstdint>

#include "plugin/vector/geometry_types.h"

namespace zelta {

// A point whose coordinates may leave the 32-bit range, such as a tangent extended past
// the curve; |coordinates| must stay below 2^40.
struct WidePoint {
  std::int64_t x = 0;
  std::int64_t y = 0;
};

// (a + b) >> 1 per coordinate, floor of the midpoint, formed without overflow.
IntPoint FloorMidpoint(IntPoint a, IntPoint b);

// Distance from p to the segment a-b; the nearest point found is stored when asked for.
std::int32_t PointSegmentDistance(IntPoint a, IntPoint b, IntPoint p, IntPoint* nearest = nullptr);

// 1 when the segments a-b and c-d meet (ends included), with the parameters of the crossing
// on a-b in t and on c-d in u (Fixed, 0..1.0); else 0 and t and u are left alone. Parallel
// and degenerate segments never meet.
int IntersectSegments(IntPoint a, IntPoint b, IntPoint c, IntPoint d, Fixed& t, Fixed& u);
int IntersectSegments(WidePoint a, WidePoint b, WidePoint c, WidePoint d, Fixed& t, Fixed& u);

// 1 when both coordinates differ by at most tolerance.
int PointsNearlyEqual(IntPoint p, IntPoint q, std::int32_t tolerance);

// Cheap distance estimate: |dx| + |dy| - min(|dx|, |dy|) / 2 (saturated to 32 bits).
std::int32_t ApproxDistance(IntPoint p, IntPoint q);

// 0 when p lies in the box (edges included), else the distance from p to the box.
std::int32_t RectDistance(const IntRect& box, IntPoint p);

}  // namespace zelta
