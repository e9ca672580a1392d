#pragma once
// Affine maps in double precision, with the movie's convention: (x, y) goes to
// (xx*x + xy*y + x0, yx*x + yy*y + y0), the same as Cairo's matrix.
#include <optional>

#include "tools/zmv-dump/movie_model.h"

namespace zelta::preview {

struct Affine {
  double xx = 1.0;
  double yx = 0.0;
  double xy = 0.0;
  double yy = 1.0;
  double x0 = 0.0;
  double y0 = 0.0;
};

struct DevicePoint {
  double x = 0.0;
  double y = 0.0;
};

// a..d as 16.16 fixed point, tx and ty unscaled.
Affine AffineOfMatrix(const zmv::Matrix& matrix);
Affine Scaling(double sx, double sy);
Affine Translation(double dx, double dy);
// first, then second.
Affine Compose(const Affine& first, const Affine& second);
double Determinant(const Affine& map);
// None when the map squeezes the plane onto a line or a point, or is not finite.
std::optional<Affine> Inverse(const Affine& map);
DevicePoint Apply(const Affine& map, double x, double y);
// Geometric mean of the map's two scale factors: sqrt(|determinant|).
double MeanScale(const Affine& map);

}  // namespace zelta::preview
