/*
 * Builds, chains and takes apart the 16.16 affine matrices that place gradient fills. The builders
 * overwrite the whole output, so a chain starts with one of them and ConcatMatrix adds the further
 * steps. Nothing is kept between calls.
 */
#include "plugin/vector/fixed_matrix.h"

#include "plugin/vector/fixed_arithmetic.h"
#include "plugin/vector/integer_conversions.h"
#include "plugin/vector/trigonometry.h"
#include "plugin/vector/vector_length.h"

namespace zelta {
namespace {

// Sum of two rounded products, wrapping at 32 bits.
std::int32_t ProductSum(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  return WrappingAdd(MulFixed(a, b), MulFixed(c, d));
}

}  // namespace

void IdentityMatrix(FixedMatrix& m) { m = FixedMatrix{kFixedOne, 0, 0, kFixedOne, 0, 0}; }

void ScaleMatrix(Fixed sx, Fixed sy, FixedMatrix& m) { m = FixedMatrix{sx, 0, 0, sy, 0, 0}; }

void RotationMatrix(Fixed angle, FixedMatrix& m) {
  const Fixed cosine = CosDegrees(angle, 16, 16);
  const Fixed sine = SinDegrees(angle, 16, 16);
  // By the FixedMatrix mapping, (1, 0) goes to (cosine, sine); 90 degrees turns (x, y) into (-y,
  // x).
  m = FixedMatrix{cosine, sine, WrappingNegate(sine), cosine, 0, 0};
}

void ConcatMatrix(const FixedMatrix& first, const FixedMatrix& second, FixedMatrix& out) {
  // Built apart and stored last: callers pass the same matrix as operand and output.
  FixedMatrix result;
  // Without rotation or skew the cross products are zero, so four multiplications give what the
  // general branch needs twelve for.
  if (first.b == 0 && first.c == 0 && second.b == 0 && second.c == 0) {
    result.a = MulFixed(first.a, second.a);
    result.b = 0;
    result.c = 0;
    result.d = MulFixed(first.d, second.d);
    result.tx = WrappingAdd(MulFixed(first.tx, second.a), second.tx);
    result.ty = WrappingAdd(MulFixed(first.ty, second.d), second.ty);
  } else {
    result.a = ProductSum(first.a, second.a, first.b, second.c);
    result.b = ProductSum(first.a, second.b, first.b, second.d);
    result.c = ProductSum(first.c, second.a, first.d, second.c);
    result.d = ProductSum(first.c, second.b, first.d, second.d);
    // The offset of first is carried through second before second's own is added, so swapping the
    // operands changes the result.
    result.tx = WrappingAdd(ProductSum(first.tx, second.a, first.ty, second.c), second.tx);
    result.ty = WrappingAdd(ProductSum(first.tx, second.b, first.ty, second.d), second.ty);
  }
  out = result;
}

void RectMappingMatrix(const MovieRect& src, const MovieRect& dst, FixedMatrix& m) {
  const std::int32_t sourceWidth = WrappingSubtract(src.xmax, src.xmin);
  const std::int32_t sourceHeight = WrappingSubtract(src.ymax, src.ymin);
  const Fixed sx = DivFixed(WrappingSubtract(dst.xmax, dst.xmin), sourceWidth > 1 ? sourceWidth : 1);
  const Fixed sy =
      DivFixed(WrappingSubtract(dst.ymax, dst.ymin), sourceHeight > 1 ? sourceHeight : 1);
  // Mapping -16384..16384 onto 0..2000 gives sx 4000 and tx 1000, so 16384 lands on 1000 + 1000 =
  // 2000.
  m = FixedMatrix{sx,
                  0,
                  0,
                  sy,
                  WrappingSubtract(dst.xmin, MulFixed(sx, src.xmin)),
                  WrappingSubtract(dst.ymax, MulFixed(sy, src.ymax))};
}

Fixed DecomposeMatrix(const FixedMatrix& m, std::int32_t (&scales)[2], Fixed& angle) {
  scales[0] = VectorLength(IntPoint{m.a, m.b});
  scales[1] = VectorLength(IntPoint{m.c, m.d});
  // Only (a, b) is read, where RotationMatrix puts cosine and sine, so skew or a flip in (c, d)
  // does not show in the angle.
  angle = Atan2Degrees(m.b, m.a, 16, 16);
  return angle;
}

}  // namespace zelta
