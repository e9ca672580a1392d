/*
 * Maps points through affine matrices, composes and inverts them, narrowing to float only when a
 * result is stored.
 */
#include "host/document/host_matrix_math.h"

#include <cmath>

namespace zelta::host {
namespace {

float F(double v) { return static_cast<float>(v); }

}  // namespace

PlanePoint MapPoint(const platform::HostMatrix& m, PlanePoint p) {
  return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}

platform::HostPoint MapHostPoint(const platform::HostMatrix& m, platform::HostPoint p) {
  const PlanePoint mapped = MapPoint(m, {p.h, p.v});
  return {F(mapped.x), F(mapped.y)};
}

// The second map also acts on the first one's translation, so order matters: a move by 10 followed
// by a scale of 2 gives tx 20, the other way round 10.
platform::HostMatrix ThenApply(const platform::HostMatrix& first,
                               const platform::HostMatrix& second) {
  const double a1 = first.a, b1 = first.b, c1 = first.c, d1 = first.d;
  const double a2 = second.a, b2 = second.b, c2 = second.c, d2 = second.d;
  return {F(a2 * a1 + c2 * b1), F(b2 * a1 + d2 * b1), F(a2 * c1 + c2 * d1), F(b2 * c1 + d2 * d1),
          F(a2 * first.tx + c2 * first.ty + second.tx), F(b2 * first.tx + d2 * first.ty + second.ty)};
}

platform::HostMatrix TranslationMatrix(double x, double y) {
  return {1.0f, 0.0f, 0.0f, 1.0f, F(x), F(y)};
}

std::optional<platform::HostMatrix> InvertMatrix(const platform::HostMatrix& m) {
  const double det = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
  if (!std::isfinite(det) || det == 0.0) return std::nullopt;
  const double a = m.d / det, b = -m.b / det, c = -m.c / det, d = m.a / det;
  // The old translation, carried through the inverted factors and negated: scale 2 with tx 10
  // inverts to scale 0.5 with tx -5.
  const double tx = -(a * m.tx + c * m.ty), ty = -(b * m.tx + d * m.ty);
  // The determinant does not involve tx and ty, so a non-finite translation shows only here.
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d) ||
      !std::isfinite(tx) || !std::isfinite(ty))
    return std::nullopt;
  return platform::HostMatrix{F(a), F(b), F(c), F(d), F(tx), F(ty)};
}

}  // namespace zelta::host
