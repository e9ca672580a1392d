/*
 * Splits a raster's host matrix into axis scales and a rotation angle, then builds separate movie
 * matrices from them. The scales go into the fill that lays the pixels over an upright rectangle,
 * and the angle goes into the placement that turns that rectangle back. Lengths carry no sign, so
 * mirroring is read from the host matrix itself and handed to the fill.
 */
#include "plugin/raster/raster_placement.h"

#include "plugin/vector/fixed_arithmetic.h"
#include "plugin/vector/fixed_matrix.h"
#include "plugin/vector/float_conversions.h"
#include "plugin/vector/integer_conversions.h"

namespace zelta {

RasterAxes DecomposeRasterMatrix(const platform::HostMatrix& matrix, double factor) {
  // In double precision: a float times 20 times 65536 is exact there.
  const double scale = factor * 65536.0;
  FixedMatrix m;
  IdentityMatrix(m);
  m.a = TruncateToInt32(static_cast<double>(matrix.a) * scale);
  m.b = TruncateToInt32(static_cast<double>(matrix.b) * scale);
  m.c = TruncateToInt32(static_cast<double>(matrix.c) * scale);
  m.d = TruncateToInt32(static_cast<double>(matrix.d) * scale);
  RasterAxes axes;
  DecomposeMatrix(m, axes.scales, axes.angle);
  return axes;
}

float UnrotatingRadians(Fixed angle) {
  // At angle 0 this yields negative zero, which still compares equal to 0.0f, so the caller's test
  // for a rotation holds.
  return static_cast<float>(-(static_cast<double>(angle) / 65536.0) * 0.017453292);
}

bool IsMirrored(const platform::HostMatrix& matrix) {
  return static_cast<double>(matrix.a) * matrix.d - static_cast<double>(matrix.b) * matrix.c > 0.0;
}

FixedMatrix BitmapFillMatrix(const RasterAxes& twipsAxes, const MovieRect& rectangle, bool mirrored) {
  FixedMatrix fill;
  ScaleMatrix(twipsAxes.scales[0], mirrored ? WrappingNegate(twipsAxes.scales[1]) : twipsAxes.scales[1],
              fill);
  fill.tx = rectangle.xmin;
  // With ymax 2000 and 20 twips per pixel, mirrored row 3 starts at 2000 - 60 = 1940.
  fill.ty = mirrored ? rectangle.ymax : rectangle.ymin;
  return fill;
}

FixedMatrix RasterPlacementMatrix(Fixed angle, std::int32_t originX, std::int32_t originY) {
  FixedMatrix rotation;
  RotationMatrix(WrappingNegate(angle), rotation);
  if (angle == 0) return rotation;
  // Move the centre to the movie's origin, turn, move it back.
  const FixedMatrix toCentre{kFixedOne, 0, 0, kFixedOne, originX, WrappingNegate(originY)};
  // The page origin's movie position stays fixed: with origin (100, 50), (-100, 50) goes to (0,
  // 0), turns in place and returns to (-100, 50).
  rotation.tx = WrappingNegate(originX);
  rotation.ty = originY;
  FixedMatrix placement;
  ConcatMatrix(toCentre, rotation, placement);
  return placement;
}

}  // namespace zelta
