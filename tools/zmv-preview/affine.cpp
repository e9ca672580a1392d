/*
 * Builds, combines and inverts affine maps as plain values, with no shared state. A movie matrix
 * becomes a map, is composed with the steps that follow it, and the result can be inverted to go
 * from pixels back to the source. A map that cannot be inverted comes back empty, so callers must
 * check before using it.
 */
#include "tools/zmv-preview/affine.h"

#include <cmath>

namespace zelta::preview {

namespace {
constexpr double kFixedUnit = 65536.0;
}

Affine AffineOfMatrix(const zmv::Matrix& matrix) {
  return Affine{matrix.a / kFixedUnit,          matrix.b / kFixedUnit,
                matrix.c / kFixedUnit,          matrix.d / kFixedUnit,
                static_cast<double>(matrix.tx), static_cast<double>(matrix.ty)};
}

Affine Scaling(double sx, double sy) { return Affine{sx, 0.0, 0.0, sy, 0.0, 0.0}; }

Affine Translation(double dx, double dy) { return Affine{1.0, 0.0, 0.0, 1.0, dx, dy}; }

// This is the matrix product second * first, so order matters: scaling by 2 and then moving by 5
// takes x = 1 to 7, the other order takes it to 12.
Affine Compose(const Affine& first, const Affine& second) {
  return Affine{second.xx * first.xx + second.xy * first.yx,
                second.yx * first.xx + second.yy * first.yx,
                second.xx * first.xy + second.xy * first.yy,
                second.yx * first.xy + second.yy * first.yy,
                second.xx * first.x0 + second.xy * first.y0 + second.x0,
                second.yx * first.x0 + second.yy * first.y0 + second.y0};
}

double Determinant(const Affine& map) { return map.xx * map.yy - map.xy * map.yx; }

std::optional<Affine> Inverse(const Affine& map) {
  const double determinant = Determinant(map);
  if (determinant == 0.0 || !std::isfinite(determinant)) return std::nullopt;
  const Affine inverse{map.yy / determinant,
                       -map.yx / determinant,
                       -map.xy / determinant,
                       map.xx / determinant,
                       (map.xy * map.y0 - map.yy * map.x0) / determinant,
                       (map.yx * map.x0 - map.xx * map.y0) / determinant};
  // A non-zero determinant can still be small enough for a quotient to overflow: xx = 1e-320 with
  // yy = 1 gives an infinite inverse.xx.
  const double terms[] = {inverse.xx, inverse.yx, inverse.xy, inverse.yy, inverse.x0, inverse.y0};
  for (const double term : terms) {
    if (!std::isfinite(term)) return std::nullopt;
  }
  return inverse;
}

DevicePoint Apply(const Affine& map, double x, double y) {
  return DevicePoint{map.xx * x + map.xy * y + map.x0, map.yx * x + map.yy * y + map.y0};
}

// Mirroring makes the determinant negative, hence fabs; scales of 2 and 8 give 4.
double MeanScale(const Affine& map) { return std::sqrt(std::fabs(Determinant(map))); }

}  // namespace zelta::preview
