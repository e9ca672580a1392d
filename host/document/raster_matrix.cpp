/*
 * Decides whether a matrix may be held for an image, giving the first reason against it or none.
 */
#include "host/document/raster_matrix.h"

#include <cmath>

#include "host/document/document_limits.h"

namespace zelta::host {

std::optional<std::string> RasterMatrixProblem(const platform::HostMatrix& matrix,
                                               std::int32_t width, std::int32_t height) {
  // NaN compares false with any limit, so it needs the finite test.
  for (const float factor : {matrix.a, matrix.b, matrix.c, matrix.d})
    if (!std::isfinite(factor) || std::fabs(factor) > kMaxMatrixFactor)
      return "a, b, c and d must lie within -1000 to 1000";
  for (const float offset : {matrix.tx, matrix.ty})
    if (!std::isfinite(offset) || std::fabs(offset) > kMaxCoordinate)
      return "tx and ty must lie within -800000 to 800000";
  const double w = width;
  const double h = height;
  // An affine map takes its extremes at the corners, so four points bound the image. With a =
  // 1000, a width of 801 puts a corner at 801000 and is refused, although the factor itself
  // passes.
  for (const double x : {0.0, w})
    for (const double y : {0.0, h}) {
      const double pageX = static_cast<double>(matrix.a) * x + static_cast<double>(matrix.c) * y + matrix.tx;
      const double pageY = static_cast<double>(matrix.b) * x + static_cast<double>(matrix.d) * y + matrix.ty;
      if (std::fabs(pageX) > kMaxCoordinate || std::fabs(pageY) > kMaxCoordinate)
        return "the image would reach beyond 800000 points";
    }
  return std::nullopt;
}

}  // namespace zelta::host
