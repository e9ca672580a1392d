#pragma once
// Operations on the affine FixedMatrix from which fill and placement matrices are built.
#include <cstdint>

#include "plugin/vector/geometry_types.h"

namespace zelta {

void IdentityMatrix(FixedMatrix& m);
void ScaleMatrix(Fixed sx, Fixed sy, FixedMatrix& m);

// Rotation by angle (Fixed degrees).
void RotationMatrix(Fixed angle, FixedMatrix& m);

// out = the mapping that applies first, then second. out may be the same object as either
// operand. Each product is rounded on its own; the sums wrap at 32 bits.
void ConcatMatrix(const FixedMatrix& first, const FixedMatrix& second, FixedMatrix& out);

// Maps src onto dst: x anchored at the minimum edges, y at the maximum edges. A source side
// of width 1 or less is divided by 1.
void RectMappingMatrix(const MovieRect& src, const MovieRect& dst, FixedMatrix& m);

// Axis scales (lengths of (a, b) and (c, d)) and the rotation angle of (a, b) in Fixed
// degrees; returns the angle as well.
Fixed DecomposeMatrix(const FixedMatrix& m, std::int32_t (&scales)[2], Fixed& angle);

}  // namespace zelta
