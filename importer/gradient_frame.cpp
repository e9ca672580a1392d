/*
 * Converts a shading's axis or pair of circles into the origin, angle, length and ramp positions
 * of a host gradient on the page, and returns the frame only if a shared limit check accepts it.
 * The axial conversion works the whole transform into angle and length. The radial one does so
 * only when circles stay circles, and otherwise leaves the distortion to the frame's matrix.
 */
#include "importer/gradient_frame.h"

#include <cmath>
#include <numbers>

#include "host/document/document_limits.h"

namespace zelta::importer {
namespace {

double Degrees(double y, double x) { return std::atan2(y, x) * 180.0 / std::numbers::pi; }

bool Holds(double value, double limit) { return std::isfinite(value) && std::fabs(value) <= limit; }

bool Holds(const GradientFrame& frame) {
  const platform::HostMatrix& m = frame.matrix;
  return Holds(frame.origin.h, host::kMaxCoordinate) && Holds(frame.origin.v, host::kMaxCoordinate) &&
         Holds(frame.length, host::kMaxGradientLength) && frame.length > 0.0f &&
         Holds(m.a, host::kMaxMatrixFactor) && Holds(m.b, host::kMaxMatrixFactor) &&
         Holds(m.c, host::kMaxMatrixFactor) && Holds(m.d, host::kMaxMatrixFactor) &&
         Holds(frame.highlight, 1.0) && Holds(frame.angle, host::kMaxGradientAngle);
}

platform::HostPoint Point(fz_point p) { return {p.x, p.y}; }

// A transform that keeps circles circles (scale, rotation, reflection): its scale.
std::optional<double> SimilarityScale(fz_matrix m) {
  const double first = std::hypot(m.a, m.b);
  const double second = std::hypot(m.c, m.d);
  const double dot = static_cast<double>(m.a) * m.c + static_cast<double>(m.b) * m.d;
  if (std::fabs(first - second) > 1e-6 * first || std::fabs(dot) > 1e-6 * first * second) return std::nullopt;
  return first;
}

}  // namespace

std::optional<GradientFrame> AxialFrame(fz_point start, fz_point end, fz_matrix toPage) {
  // Lines of one colour run across the axis; on the page they are the images of those lines,
  // and the ramp runs along their normal, whatever the transform does to angles.
  const fz_point across = fz_transform_vector(fz_make_point(start.y - end.y, end.x - start.x), toPage);
  const fz_point from = fz_transform_point(start, toPage);
  const fz_point to = fz_transform_point(end, toPage);
  const double acrossLength = std::hypot(across.x, across.y);
  if (!(acrossLength > 0.0)) return std::nullopt;
  // The normal to the image of an across line, which a shear takes off the axis. For an axis from
  // (0, 0) to (10, 0) and the matrix 1 0 1 1, across becomes (10, 10), and the ramp ends up 7.07
  // long at -45 degrees.
  double nx = -across.y / acrossLength;
  double ny = across.x / acrossLength;
  double length = (to.x - from.x) * nx + (to.y - from.y) * ny;
  // The normal may point from end to start: the same axis untransformed gives (-1, 0) and length
  // -10. Turning both keeps the length positive, as the limit check demands.
  if (length < 0.0) {
    nx = -nx;
    ny = -ny;
    length = -length;
  }
  GradientFrame frame;
  frame.origin = Point(from);
  frame.angle = static_cast<float>(Degrees(ny, nx));
  frame.length = static_cast<float>(length);
  if (!Holds(frame)) return std::nullopt;
  return frame;
}

std::optional<GradientFrame> RadialFrame(Circle start, Circle end, fz_matrix toPage) {
  const bool growing = end.radius > start.radius;
  const Circle inner = growing ? start : end;
  const Circle outer = growing ? end : start;
  if (!(inner.radius >= 0.0f) || !(outer.radius > inner.radius)) return std::nullopt;
  // The circles' family shrinks to radius 0 at the highlight.
  const double toZero = inner.radius / (static_cast<double>(outer.radius) - inner.radius);
  // Circles of radius 2 at (4, 0) and 10 at (0, 0) give toZero 2 / 8 = 0.25, so the focus is at 4
  // + 0.25 x 4 = 5 and the highlight is 0.5.
  const double focusX = inner.centre.x - toZero * (static_cast<double>(outer.centre.x) - inner.centre.x);
  const double focusY = inner.centre.y - toZero * (static_cast<double>(outer.centre.y) - inner.centre.y);
  double offsetX = focusX - outer.centre.x;
  double offsetY = focusY - outer.centre.y;
  GradientFrame frame;
  const double highlight = std::hypot(offsetX, offsetY) / outer.radius;
  // The highlight equals the distance of the centres over the difference of the radii, so it is
  // below 1 just when the smaller circle lies strictly inside the larger.
  if (!(highlight < 1.0)) return std::nullopt;
  frame.highlight = static_cast<float>(highlight);
  const fz_point centre = fz_transform_point(outer.centre, toPage);
  frame.origin = Point(centre);
  double length = outer.radius;
  const fz_matrix linear = fz_make_matrix(toPage.a, toPage.b, toPage.c, toPage.d, 0, 0);
  if (const auto scale = SimilarityScale(linear)) {
    const fz_point offset = fz_transform_vector(
        fz_make_point(static_cast<float>(offsetX), static_cast<float>(offsetY)), linear);
    offsetX = offset.x;
    offsetY = offset.y;
    length *= *scale;
  } else {
    // The matrix keeps the page's scale (determinant ±1) and the length takes the rest: the same
    // ellipse, with its radius in points, as a reader that keeps only the length sees it.
    const double areaScale =
        std::sqrt(std::fabs(static_cast<double>(linear.a) * linear.d - static_cast<double>(linear.b) * linear.c));
    if (!(areaScale > 0.0)) return std::nullopt;
    // Scaling only x by 4 gives areaScale 2: the matrix stretches by 2 and 0.5 while the length
    // doubles, so radius 10 still reaches 40 across and 10 up. The offset stays in the shading's
    // space, since the matrix carries it too.
    const auto share = [areaScale](float factor) { return static_cast<float>(factor / areaScale); };
    frame.matrix = platform::HostMatrix{share(linear.a), share(linear.b), share(linear.c), share(linear.d), 0.0f, 0.0f};
    length *= areaScale;
  }
  frame.angle = highlight > 0.0 ? static_cast<float>(Degrees(offsetY, offsetX)) : 0.0f;
  frame.length = static_cast<float>(length);
  const double innerShare = inner.radius / static_cast<double>(outer.radius);
  // A ramp position is a radius as a share of the outer one. Radii going from 2 to 10 run from 0.2
  // to 1, and from 10 to 2 they run from 1 to 0.2.
  frame.rampAtStart = growing ? innerShare : 1.0;
  frame.rampAtEnd = growing ? 1.0 : innerShare;
  if (!Holds(frame)) return std::nullopt;
  return frame;
}

}  // namespace zelta::importer
