#pragma once
// Euclidean length from the hypotenuse table, and power-of-two scaling of points.
#include <cstdint>

#include "plugin/vector/geometry_types.h"

namespace zelta {

// Length of v in the units of v (Fixed components give a Fixed length), within 0.05% plus
// the final rounding. Lengths of 2^31 or more saturate to 0x7FFFFFFF.
std::int32_t VectorLength(IntPoint v);

// VectorLength(p - q), with the difference formed exactly in 64 bits.
std::int32_t PointDistance(IntPoint p, IntPoint q);

// out = p·2^n; for negative n the shift rounds halves up. p and out may be the same object.
// Left shifts wrap modulo 2^32.
void ShiftPoint(IntPoint p, int n, IntPoint& out);

}  // namespace zelta
