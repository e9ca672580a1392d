/*
 * Builds Cairo patterns for solid, linear and radial fills. A gradient fill's map from unit square
 * to pixels is inverted, and the linear or radial builder uses the inverse to see which part of
 * the gradient the image covers. If that part is practically one colour, a solid pattern is made
 * from the interpolated stops; otherwise the gradient is given to Cairo in coordinates that stay
 * near the image.
 */
#include "tools/zmv-preview/gradient_patterns.h"

#include <algorithm>
#include <cmath>

namespace zelta::preview {

namespace {

constexpr double kGradientHalfSide = 16384.0;
constexpr double kChannelMax = 255.0;
// The radial pattern is scaled so that the image stays this close to its centre.
constexpr double kRadialReachLimit = 1024.0;
// Farther than this many radii everywhere: the whole gradient is below a fiftieth of a
// pixel even across the largest image.
constexpr double kVanishingRadial = 1048576.0;  // 2^20
// An image spanning less of the gradient than this sees a quarter of a colour level.
constexpr double kNarrowSpan = 1.0 / 1024.0;

double Cross(const DevicePoint& a, const DevicePoint& b) { return a.x * b.y - a.y * b.x; }

// Distance from the origin to the segment a..b.
double DistanceToSegment(const DevicePoint& a, const DevicePoint& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  // The nearest point of the line through a and b, as a fraction of the way from a to b; the clamp
  // keeps it on the segment. A segment of no length uses a itself and avoids a division by zero.
  double t = lengthSquared > 0.0 ? -(a.x * dx + a.y * dy) / lengthSquared : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(a.x + t * dx, a.y + t * dy);
}

void AddStops(cairo_pattern_t* pattern, const std::vector<zmv::GradientStop>& stops) {
  for (const zmv::GradientStop& stop : stops) {
    cairo_pattern_add_color_stop_rgba(
        pattern, stop.ratio / kChannelMax, stop.colour.red / kChannelMax,
        stop.colour.green / kChannelMax, stop.colour.blue / kChannelMax,
        stop.colour.alpha / kChannelMax);
  }
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
}

PatternHandle LinearPattern(const std::vector<zmv::GradientStop>& stops, const Affine& pixelsToUnit,
                            const ImageSize& image) {
  // t = (u + 1) / 2 is affine, so its extremes over the image are at the corners.
  double lowest = INFINITY;
  double highest = -INFINITY;
  const double xs[] = {0.0, static_cast<double>(image.width)};
  const double ys[] = {0.0, static_cast<double>(image.height)};
  for (const double x : xs) {
    for (const double y : ys) {
      const double t = (Apply(pixelsToUnit, x, y).x + 1.0) / 2.0;
      lowest = std::min(lowest, t);
      highest = std::max(highest, t);
    }
  }
  // The clamped middle serves all three cases. An image covering t from -0.5 to -0.1 has its
  // middle at -0.3, which clamps to 0 and gives the first stop's colour; one wholly past 1 gives
  // the last.
  if (highest <= 0.0 || lowest >= 1.0 || highest - lowest < kNarrowSpan) {
    return SolidPattern(ColourAt(stops, std::clamp((lowest + highest) / 2.0, 0.0, 1.0)));
  }
  const auto axis = LinearAxisNear(pixelsToUnit, {image.width / 2.0, image.height / 2.0});
  if (!axis.has_value()) return SolidPattern(ColourAt(stops, 1.0));
  PatternHandle pattern(
      cairo_pattern_create_linear(axis->start.x, axis->start.y, axis->end.x, axis->end.y));
  AddStops(pattern.get(), stops);
  return pattern;
}

PatternHandle RadialPattern(const std::vector<zmv::GradientStop>& stops, const Affine& pixelsToUnit,
                            const ImageSize& image) {
  const RadialReach reach = RadialReachOf(pixelsToUnit, image);
  // From radius 1 outwards the last colour continues, so an image that starts there shows nothing
  // else.
  if (reach.nearest >= 1.0 || reach.farthest > kVanishingRadial) {
    return SolidPattern(ColourAt(stops, 1.0));
  }
  // The span is tiny here, so the colour halfway between the nearest and farthest distance stands
  // for the whole image.
  if (reach.farthest - reach.nearest < kNarrowSpan) {
    return SolidPattern(ColourAt(stops, (reach.nearest + reach.farthest) / 2.0));
  }
  // The circle shrinks by the same factor as the coordinates, so the picture is unchanged. A
  // farthest distance of 4096 gives a radius of 0.25, and that farthest pixel then lies at 4096 *
  // 0.25 = 1024.
  const double radius =
      reach.farthest > kRadialReachLimit ? kRadialReachLimit / reach.farthest : 1.0;
  PatternHandle pattern(cairo_pattern_create_radial(0.0, 0.0, 0.0, 0.0, 0.0, radius));
  // Cairo's pattern matrix goes from the drawing's coordinates to the pattern's, which is why the
  // inverse map is used here. The scaling must come after it, since it acts on unit square
  // coordinates.
  const Affine pixelsToPattern = Compose(pixelsToUnit, Scaling(radius, radius));
  cairo_matrix_t matrix;
  cairo_matrix_init(&matrix, pixelsToPattern.xx, pixelsToPattern.yx, pixelsToPattern.xy,
                    pixelsToPattern.yy, pixelsToPattern.x0, pixelsToPattern.y0);
  cairo_pattern_set_matrix(pattern.get(), &matrix);
  AddStops(pattern.get(), stops);
  return pattern;
}

}  // namespace

PatternHandle SolidPattern(const zmv::Colour& colour) {
  return PatternHandle(
      cairo_pattern_create_rgba(colour.red / kChannelMax, colour.green / kChannelMax,
                                colour.blue / kChannelMax, colour.alpha / kChannelMax));
}

zmv::Colour ColourAt(const std::vector<zmv::GradientStop>& stops, double t) {
  std::vector<zmv::GradientStop> sorted = stops;
  // A stable sort keeps stops of equal ratio in their given order, which decides the colours on
  // either side of a sudden change.
  std::stable_sort(
      sorted.begin(), sorted.end(),
      [](const zmv::GradientStop& a, const zmv::GradientStop& b) { return a.ratio < b.ratio; });
  const auto offset = [](const zmv::GradientStop& stop) { return stop.ratio / kChannelMax; };
  if (t <= offset(sorted.front())) return sorted.front().colour;
  if (t >= offset(sorted.back())) return sorted.back().colour;
  // The two returns above leave t strictly between the first and last offsets, so the search stops
  // before the end of the list. It passes over stops of equal ratio, so the two stops chosen
  // differ in offset and the division below is never by zero. Halfway between stops with red 0 and
  // 200, the share is 0.5 and red becomes 100.
  std::size_t below = 0;
  while (offset(sorted[below + 1]) <= t) ++below;
  const zmv::GradientStop& from = sorted[below];
  const zmv::GradientStop& to = sorted[below + 1];
  const double share = (t - offset(from)) / (offset(to) - offset(from));
  const auto mix = [share](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(a + share * (b - a)));
  };
  return zmv::Colour{mix(from.colour.red, to.colour.red), mix(from.colour.green, to.colour.green),
                     mix(from.colour.blue, to.colour.blue),
                     mix(from.colour.alpha, to.colour.alpha)};
}

std::optional<LinearAxis> LinearAxisNear(const Affine& pixelsToUnit, const DevicePoint& near) {
  // u(q) = g . q + h; the gradient runs along g, from u = -1 to u = 1.
  const DevicePoint g{pixelsToUnit.xx, pixelsToUnit.xy};
  const double lengthSquared = g.x * g.x + g.y * g.y;
  // Written as a negation so that a NaN length is refused along with zero.
  if (!(lengthSquared > 0.0) || !std::isfinite(lengthSquared)) return std::nullopt;
  const double uNear = Apply(pixelsToUnit, near.x, near.y).x;
  // Steps along g from `near` to where u is -1 and 1.
  const double toStart = (-1.0 - uNear) / lengthSquared;
  // Moving by s * g changes u by s * lengthSquared, hence the division. With u = 0.01 * x - 1 and
  // near at x = 50, u is -0.5 there; the steps are -5000 and 15000, which put the start at x = 0
  // and the end at x = 200.
  const double toEnd = (1.0 - uNear) / lengthSquared;
  return LinearAxis{{near.x + toStart * g.x, near.y + toStart * g.y},
                    {near.x + toEnd * g.x, near.y + toEnd * g.y}};
}

// The image's rectangle becomes a parallelogram in the unit square. Its farthest point from the
// centre is a corner, and its nearest lies on an edge unless the centre is inside, where the
// distance is 0.
RadialReach RadialReachOf(const Affine& pixelsToUnit, const ImageSize& image) {
  const double w = image.width;
  const double h = image.height;
  const DevicePoint corners[] = {Apply(pixelsToUnit, 0, 0), Apply(pixelsToUnit, w, 0),
                                 Apply(pixelsToUnit, w, h), Apply(pixelsToUnit, 0, h)};
  RadialReach reach;
  reach.nearest = INFINITY;
  bool inside = true;
  double side = 0.0;
  for (int i = 0; i < 4; ++i) {
    const DevicePoint& a = corners[i];
    const DevicePoint& b = corners[(i + 1) % 4];
    reach.farthest = std::max(reach.farthest, std::hypot(a.x, a.y));
    reach.nearest = std::min(reach.nearest, DistanceToSegment(a, b));
    // The centre is inside when it lies on the same side of all four edges.
    const double turn = Cross({b.x - a.x, b.y - a.y}, {-a.x, -a.y});
    // An edge whose line runs through the centre has no side to compare, so the other edges
    // decide.
    if (turn != 0.0) {
      if (side == 0.0) side = turn;
      if ((turn > 0.0) != (side > 0.0)) inside = false;
    }
  }
  if (inside) reach.nearest = 0.0;
  return reach;
}

PatternHandle GradientPattern(const zmv::FillStyle& fill, const Affine& shapeToPixels,
                              const ImageSize& image) {
  if (fill.stops.empty()) return nullptr;
  // Maps are composed in the order they are applied: the unit square grows to the gradient square,
  // the fill's matrix takes that into shape space, and shapeToPixels takes it to the image.
  const Affine unitToPixels =
      Compose(Compose(Scaling(kGradientHalfSide, kGradientHalfSide), AffineOfMatrix(fill.matrix)),
              shapeToPixels);
  const auto pixelsToUnit = Inverse(unitToPixels);
  if (!pixelsToUnit.has_value()) return SolidPattern(ColourAt(fill.stops, 1.0));
  return fill.kind == zmv::FillKind::LinearGradient
             ? LinearPattern(fill.stops, *pixelsToUnit, image)
             : RadialPattern(fill.stops, *pixelsToUnit, image);
}

}  // namespace zelta::preview
