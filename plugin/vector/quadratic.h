#pragma once
// Quadratic edge operations used by the curve approximation and by the shape writer.
#include "plugin/vector/geometry_types.h"

namespace zelta {

// Point of the quadratic at parameter t (Fixed, 0..1).
IntPoint QuadPointAt(const QuadCurve& quad, Fixed t);

// 1 when the curve's point at t = 1/2 lies closer than tolerance to the chord p0-p1.
int QuadIsFlat(const QuadCurve& quad, std::int32_t tolerance);

// Halves at t = 1/2; both keep the input's isLine.
void SplitQuadHalf(const QuadCurve& quad, QuadCurve& left, QuadCurve& right);

// Turns the quad into a straight edge when its control point is within 4 of the chord.
void StraightenQuad(QuadCurve& quad);

std::int32_t QuadBulge(const QuadCurve& quad);
IntRect ControlBox(const QuadCurve& quad);

// Parameter of the nearest curve point closer than tolerance to point, or -1.0 (Fixed).
Fixed NearestParamOnQuad(const QuadCurve& quad, IntPoint point, std::int32_t tolerance,
                         IntPoint* nearest);

}  // namespace zelta
