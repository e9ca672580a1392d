/*
 * Builds a Cairo pattern from a gradient paint. The stops are converted and sorted, then laid
 * along a line or between two circles in the gradient's own frame, and the pattern's matrix
 * carries page points into that frame. A null result means there is nothing to paint with.
 */
#include "host/render/gradient_pattern.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "host/render/paint_rgb.h"

namespace zelta::host {
namespace {

struct RampStop {
  double offset;
  double midpoint;  // share of the way to the next stop
  Rgb colour;
};

std::vector<RampStop> RampStops(const Gradient& gradient) {
  std::vector<RampStop> stops;
  for (const GradientStop& stop : gradient.stops) {
    const std::optional<Rgb> colour = SolidRgb(stop.color);
    if (!colour) continue;
    // Percentages become shares held within 0 to 1: 25 gives 0.25 and 120 gives 1.
    stops.push_back({std::clamp(stop.rampPoint / 100.0, 0.0, 1.0),
                     std::clamp(stop.midPoint / 100.0, 0.0, 1.0), *colour});
  }
  // Stable, so stops at the same offset keep their given order, which decides the colours on each
  // side of a hard edge.
  std::stable_sort(stops.begin(), stops.end(),
                   [](const RampStop& a, const RampStop& b) { return a.offset < b.offset; });
  return stops;
}

void AddStop(cairo_pattern_t* pattern, double offset, const Rgb& colour) {
  cairo_pattern_add_color_stop_rgb(pattern, offset, colour[0], colour[1], colour[2]);
}

void AddStops(cairo_pattern_t* pattern, const std::vector<RampStop>& stops) {
  for (std::size_t i = 0; i < stops.size(); ++i) {
    AddStop(pattern, stops[i].offset, stops[i].colour);
    if (i + 1 == stops.size() || stops[i].midpoint == 0.5) continue;
    const RampStop& next = stops[i + 1];
    // A midpoint of 0.5 already lies on Cairo's straight blend and needs no extra stop. Otherwise
    // the even mix is placed here: offsets 0.2 and 0.6 with midpoint 0.25 give 0.3.
    const double between = stops[i].offset + (next.offset - stops[i].offset) * stops[i].midpoint;
    Rgb mix{};
    for (int c = 0; c < 3; ++c) mix[c] = (stops[i].colour[c] + next.colour[c]) / 2.0;
    AddStop(pattern, between, mix);
  }
}

// The gradient's frame in page coordinates; false when it squeezes the plane.
bool FrameToPage(const GradientPaint& paint, cairo_matrix_t& pageToFrame) {
  const platform::HostMatrix& m = paint.matrix;
  cairo_matrix_init(&pageToFrame, m.a, m.b, m.c, m.d, static_cast<double>(paint.origin.h) + m.tx,
                    static_cast<double>(paint.origin.v) + m.ty);
  // Cairo's pattern matrix leads from the page to the pattern, so the frame's matrix is inverted
  // in place.
  return cairo_matrix_invert(&pageToFrame) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

CairoPattern GradientPattern(const GradientPaint& paint) {
  if (paint.gradient == nullptr) return nullptr;
  const std::vector<RampStop> stops = RampStops(*paint.gradient);
  if (stops.empty()) return nullptr;

  cairo_matrix_t pageToFrame;
  const double length = paint.length;
  // The negated test also catches a NaN length. Passing it means pageToFrame holds the inverse
  // used below.
  if (!(length > 0.0) || !FrameToPage(paint, pageToFrame)) {
    // No extent to spread over: everything lies at the gradient's end.
    const Rgb& last = stops.back().colour;
    return CairoPattern(cairo_pattern_create_rgb(last[0], last[1], last[2]));
  }
  const double radians = paint.angle * std::numbers::pi / 180.0;
  const double ux = std::cos(radians);
  const double uy = std::sin(radians);
  CairoPattern pattern;
  if (paint.gradient->type == platform::kGradientLinear) {
    pattern.reset(cairo_pattern_create_linear(0.0, 0.0, ux * length, uy * length));
  } else {
    const double highlight = paint.highlightFactor * length;
    // The first circle is a point at the highlight, where the ramp starts; the ramp ends on the
    // circle around the origin. Length 100, factor 0.5 and angle 0 put the start at (50, 0).
    pattern.reset(cairo_pattern_create_radial(ux * highlight, uy * highlight, 0.0, 0.0, 0.0, length));
  }
  AddStops(pattern.get(), stops);
  // Beyond either end of the ramp the nearest end colour continues.
  cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
  cairo_pattern_set_matrix(pattern.get(), &pageToFrame);
  return pattern;
}

}  // namespace zelta::host
