#pragma once
// Approximation of a cubic Bézier segment by a bounded number of quadratic or straight edges.
#include <cstdint>

#include "plugin/vector/geometry_types.h"

namespace zelta {

// Writes 1..maxPieces edges from cubic.p0 to cubic.p3 into out (room for maxPieces) that stay
// within tolerance of the cubic, and returns their number. Consecutive edges share their end
// and start points. Nothing is allocated; with maxPieces < 1 nothing is written and 0 is
// returned.
int CubicToQuads(const CubicCurve& cubic, QuadCurve* out, int maxPieces, std::int32_t tolerance);

// The halves of the cubic at t = 1/2 (floor midpoints). left or right may be the input.
void SplitCubicHalf(const CubicCurve& cubic, CubicCurve& left, CubicCurve& right);

}  // namespace zelta
