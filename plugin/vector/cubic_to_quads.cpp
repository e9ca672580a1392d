#include "plugin/vector/cubic_to_quads.h"

#include "plugin/vector/fixed_arithmetic.h"
#include "plugin/vector/integer_conversions.h"
#include "plugin/vector/quadratic.h"
#include "plugin/vector/segment_geometry.h"

namespace zelta {
namespace {

// How far each end tangent is extended, in handle lengths, when looking for the point
// where the tangents meet.
constexpr std::int64_t kTangentReach = 10;

QuadCurve CurvedQuad(IntPoint start, IntPoint control, IntPoint end) {
  return QuadCurve{start, control, end, 0};
}

QuadCurve StraightQuad(IntPoint start, IntPoint end) {
  return QuadCurve{start, FloorMidpoint(start, end), end, 1};
}

WidePoint ExtendedTangent(IntPoint anchor, IntPoint handle) {
  return WidePoint{anchor.x + kTangentReach * (std::int64_t{handle.x} - anchor.x),
                   anchor.y + kTangentReach * (std::int64_t{handle.y} - anchor.y)};
}

// The quad whose control point is where the end tangents cross, if they cross within ten
// handle lengths of their anchors.
bool TangentIntersectionQuad(const CubicCurve& cubic, QuadCurve& quad) {
  const WidePoint start{cubic.p0.x, cubic.p0.y};
  const WidePoint end{cubic.p3.x, cubic.p3.y};
  const WidePoint startTangent = ExtendedTangent(cubic.p0, cubic.c1);
  const WidePoint endTangent = ExtendedTangent(cubic.p3, cubic.c2);
  Fixed t = 0;
  Fixed u = 0;
  if (IntersectSegments(start, startTangent, end, endTangent, t, u) == 0) {
    return false;
  }
  const IntPoint control{
      SaturateToInt32(start.x + MulFixedUnwrapped(startTangent.x - start.x, t)),
      SaturateToInt32(start.y + MulFixedUnwrapped(startTangent.y - start.y, t))};
  quad = CurvedQuad(cubic.p0, control, cubic.p3);
  return true;
}

}  // namespace

void SplitCubicHalf(const CubicCurve& cubic, CubicCurve& left, CubicCurve& right) {
  const IntPoint m01 = FloorMidpoint(cubic.p0, cubic.c1);
  const IntPoint m12 = FloorMidpoint(cubic.c1, cubic.c2);
  const IntPoint m23 = FloorMidpoint(cubic.c2, cubic.p3);
  const IntPoint m012 = FloorMidpoint(m01, m12);
  const IntPoint m123 = FloorMidpoint(m12, m23);
  const IntPoint middle = FloorMidpoint(m012, m123);
  const IntPoint start = cubic.p0;
  const IntPoint end = cubic.p3;
  left = CubicCurve{start, m01, m012, middle};
  right = CubicCurve{middle, m123, m23, end};
}

int CubicToQuads(const CubicCurve& cubic, QuadCurve* out, int maxPieces, std::int32_t tolerance) {
  if (maxPieces < 1) {
    return 0;
  }
  QuadCurve& piece = out[0];
  if (PointsNearlyEqual(cubic.p0, cubic.c1, tolerance) != 0) {
    // Retracted start handle: the end handle alone shapes the curve.
    piece = CurvedQuad(cubic.p0, cubic.c2, cubic.p3);
  } else if (PointsNearlyEqual(cubic.c2, cubic.p3, tolerance) != 0) {
    piece = CurvedQuad(cubic.p0, cubic.c1, cubic.p3);
  } else if (PointSegmentDistance(cubic.p0, cubic.p3, cubic.c1) < tolerance &&
             PointSegmentDistance(cubic.p0, cubic.p3, cubic.c2) < tolerance) {
    piece = StraightQuad(cubic.p0, cubic.p3);
  } else {
    CubicCurve left;
    CubicCurve right;
    SplitCubicHalf(cubic, left, right);
    const IntPoint middle = left.p3;
    const bool accepted = TangentIntersectionQuad(cubic, piece) &&
                          NearestParamOnQuad(piece, middle, tolerance, nullptr) >= 0;
    if (!accepted) {
      if (maxPieces > 1) {
        // The left half may spend all but one piece; the right half gets the rest.
        const int leftCount = CubicToQuads(left, out, maxPieces - 1, tolerance);
        return leftCount + CubicToQuads(right, out + leftCount, maxPieces - leftCount, tolerance);
      }
      piece = StraightQuad(cubic.p0, cubic.p3);
    }
  }
  StraightenQuad(piece);
  return 1;
}

}  // namespace zelta
