/*
 * Maps the page point back into the gradient's own frame, turns it into a ramp position t, and
 * looks up the colour there. Linear and radial gradients differ only in how t is found; sorting,
 * padding and midpoints are shared in RampColour.
 */
#include "tests/expand/gradient_colour_at.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>
#include <vector>

namespace zelta::host {
namespace {

// Offset and midpoint are fractions from 0 to 1; the midpoint applies to the span from this stop
// to the next.
struct Stop {
  double offset;
  double midpoint;
  Rgb colour;
};

Rgb StopColour(const Color& color) {
  if (const auto* rgb = std::get_if<platform::ThreeColor>(&color)) return {rgb->red, rgb->green, rgb->blue};
  // Grey counts as ink, so 0 is white and 1 is black. Any other colour kind makes std::get throw.
  const double g = 1.0 - std::get<platform::GreyColor>(color).grey;
  return {g, g, g};
}

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
  return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

Rgb RampColour(std::vector<Stop> stops, double t) {
  // Stable, so stops at the same offset keep their definition order, which decides the colour
  // either side of the jump.
  std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.offset < b.offset; });
  t = std::clamp(t, 0.0, 1.0);
  if (t <= stops.front().offset) return stops.front().colour;
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    const Stop& a = stops[i];
    const Stop& b = stops[i + 1];
    // With offsets 0.33, 0.4, 0.4, 0.55, t = 0.4 falls in the first span and t = 0.41 in the last.
    if (t > b.offset) continue;
    if (b.offset == a.offset) return b.colour;
    const double u = (t - a.offset) / (b.offset - a.offset);
    const Rgb middle = Mix(a.colour, b.colour, 0.5);
    // The even mix sits at the midpoint's share of the way; straight runs either side.
    if (u <= a.midpoint) return a.midpoint == 0.0 ? middle : Mix(a.colour, middle, u / a.midpoint);
    // Here u exceeds the midpoint and is at most 1, so the divisor is positive. With midpoint 0.3,
    // u = 0.65 lies halfway from the even mix to b.
    return Mix(middle, b.colour, (u - a.midpoint) / (1.0 - a.midpoint));
  }
  return stops.back().colour;
}

}  // namespace

std::optional<Rgb> GradientColourAt(const GradientPaint& paint, PlanePoint page) {
  if (paint.gradient == nullptr || paint.gradient->stops.empty()) return std::nullopt;
  std::vector<Stop> stops;
  for (const GradientStop& s : paint.gradient->stops)
    stops.push_back({std::clamp(s.rampPoint / 100.0, 0.0, 1.0), std::clamp(s.midPoint / 100.0, 0.0, 1.0),
                     StopColour(s.color)});
  const platform::HostMatrix& m = paint.matrix;
  const double det = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
  const double L = paint.length;
  // A frame that cannot be inverted, or has no length, shows the end of the ramp.
  if (det == 0.0 || !(L > 0.0)) return RampColour(stops, 1.0);
  const double px = page.x - paint.origin.h - m.tx, py = page.y - paint.origin.v - m.ty;
  // Inverse of the matrix's linear part; the translation and origin are already taken off.
  const double fx = (m.d * px - m.c * py) / det, fy = (-m.b * px + m.a * py) / det;
  const double angle = paint.angle * std::numbers::pi / 180.0;
  const double ux = std::cos(angle), uy = std::sin(angle);
  if (paint.gradient->type == platform::kGradientLinear) return RampColour(stops, (fx * ux + fy * uy) / L);
  // The largest t with |f - h (1 - t)| = t L: with q = f - h, t^2 (|h|^2 - L^2) + 2 t q.h + |q|^2 = 0.
  const double hx = ux * paint.highlightFactor * L, hy = uy * paint.highlightFactor * L;
  const double qx = fx - hx, qy = fy - hy;
  const double a = hx * hx + hy * hy - L * L, b = 2.0 * (qx * hx + qy * hy), c = qx * qx + qy * qy;
  // Needs a highlight factor strictly between -1 and 1: a is then negative, the root real, and
  // subtracting it gives the larger t. With no highlight, L = 50 and a point 25 away, t = -2500 /
  // -5000 = 0.5.
  const double t = (-b - std::sqrt(b * b - 4.0 * a * c)) / (2.0 * a);
  return RampColour(stops, t);
}

}  // namespace zelta::host
