/*
 * Turns the pieces of a split ramp into closed page shapes, listed top first, that together show a
 * gradient over an area. GradientBands builds the frame-to-page matrix and its inverse, settles
 * the degenerate cases and hands over to the linear or the radial builder. The linear builder
 * needs the inverse to see how far the area reaches in the frame; the radial one maps only from
 * frame to page. Both finish with the area's rectangle, flagged wholeArea, so the last band
 * catches whatever the bands above it leave open.
 */
#include "host/document/gradient_bands.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/document/host_matrix_math.h"

namespace zelta::host {
namespace {

platform::HostPoint H(PlanePoint p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

// Both handles sit on the anchor, so the side between two such segments is straight.
Segment Corner(PlanePoint p) {
  Segment segment;
  segment.anchor = segment.in = segment.out = H(p);
  segment.corner = true;
  return segment;
}

PathGeometry Polygon(const std::vector<PlanePoint>& points) {
  PathGeometry shape;
  shape.closed = true;
  for (const PlanePoint& p : points) shape.segments.push_back(Corner(p));
  return shape;
}

// The origin is added after the matrix, so a, b, c and d do not turn or scale it: an origin of h
// 10 with tx 5 gives a translation of 15.
platform::HostMatrix FrameToPage(const GradientPaint& paint) {
  const platform::HostMatrix& m = paint.matrix;
  return {m.a, m.b, m.c, m.d, static_cast<float>(static_cast<double>(paint.origin.h) + m.tx),
          static_cast<float>(static_cast<double>(paint.origin.v) + m.ty)};
}

// The area's corners in the frame.
std::vector<PlanePoint> FrameCorners(const platform::HostMatrix& pageToFrame, const Extent& area) {
  return {MapPoint(pageToFrame, {area.minX, area.minY}), MapPoint(pageToFrame, {area.maxX, area.minY}),
          MapPoint(pageToFrame, {area.maxX, area.maxY}), MapPoint(pageToFrame, {area.minX, area.maxY})};
}

std::vector<GradientBand> LinearBands(const platform::HostMatrix& frameToPage,
                                      const platform::HostMatrix& pageToFrame, double ux, double uy,
                                      double length, const std::vector<RampPiece>& pieces,
                                      const Extent& area) {
  // Along the axis (s) and across it (w), the area's corners in the frame.
  double sMin = INFINITY, sMax = -INFINITY, wMin = INFINITY, wMax = -INFINITY;
  for (const PlanePoint& f : FrameCorners(pageToFrame, area)) {
    // The projections onto the unit vector (ux, uy) and onto its normal (-uy, ux). The map is
    // affine, so the extremes over the whole area are found at its corners.
    const double s = f.x * ux + f.y * uy, w = -f.x * uy + f.y * ux;
    sMin = std::min(sMin, s), sMax = std::max(sMax, s), wMin = std::min(wMin, w), wMax = std::max(wMax, w);
  }
  // A margin so that the parallelograms reach past the area however it is turned.
  sMin -= 1.0, sMax += 1.0, wMin -= 1.0, wMax += 1.0;
  const auto toPage = [&](double s, double w) {
    return MapPoint(frameToPage, {s * ux - w * uy, s * uy + w * ux});
  };
  std::vector<GradientBand> bands;
  // Later pieces lie on top, so k counts down. Starts of 0, 0.4 and 0.8 with length 100 give piece
  // 2 from s = 80, piece 1 from s = 40, then piece 0 as the rectangle. An empty list would make
  // size() - 1 wrap; GradientBands returns before that.
  for (std::size_t k = pieces.size() - 1; k > 0; --k) {
    const double from = std::max(pieces[k].start * length, sMin);
    // A piece that starts beyond the area shows nowhere in it; the loop goes on because lower
    // pieces may start earlier.
    if (from >= sMax) continue;
    bands.push_back({k, Polygon({toPage(from, wMin), toPage(sMax, wMin), toPage(sMax, wMax),
                                 toPage(from, wMax)})});
  }
  bands.push_back({0, AreaRectangle(area), true});
  return bands;
}

// A circle in the frame as four cubic arcs, carried onto the page.
PathGeometry Disc(const platform::HostMatrix& frameToPage, PlanePoint centre, double radius) {
  constexpr double kKappa = 0.5522847498307936;  // 4 (sqrt 2 - 1) / 3
  PathGeometry shape;
  shape.closed = true;
  for (int quarter = 0; quarter < 4; ++quarter) {
    const double angle = quarter * std::numbers::pi / 2.0;
    const double cx = std::cos(angle), sy = std::sin(angle);
    const PlanePoint anchor{centre.x + radius * cx, centre.y + radius * sy};
    // The radius turned by a quarter and scaled: for radius 100 the handles lie about 55.2 from
    // the anchor. An affine map of the control points gives the mapped curve itself, so a skewed
    // matrix yields the right ellipse.
    const PlanePoint tangent{-sy * radius * kKappa, cx * radius * kKappa};
    Segment segment;
    segment.anchor = H(MapPoint(frameToPage, anchor));
    segment.in = H(MapPoint(frameToPage, {anchor.x - tangent.x, anchor.y - tangent.y}));
    segment.out = H(MapPoint(frameToPage, {anchor.x + tangent.x, anchor.y + tangent.y}));
    shape.segments.push_back(segment);
  }
  return shape;
}

std::vector<GradientBand> RadialBands(const platform::HostMatrix& frameToPage, PlanePoint highlight,
                                      double length, const std::vector<RampPiece>& pieces,
                                      const Extent& area) {
  std::vector<GradientBand> bands;
  for (std::size_t k = 0; k + 1 < pieces.size(); ++k) {
    // Each disc ends where the next piece starts. With starts 0, 0.4 and 0.8, length 100 and
    // highlight (50, 0), piece 0 gets radius 40 around (30, 0), piece 1 radius 80 around (10, 0),
    // and piece 2 the rectangle.
    const double t = pieces[k + 1].start;
    // A next piece that starts at 0 leaves this one a disc without size.
    if (!(t > 0.0)) continue;
    bands.push_back({k, Disc(frameToPage, {highlight.x * (1.0 - t), highlight.y * (1.0 - t)},
                             t * length)});
  }
  bands.push_back({pieces.size() - 1, AreaRectangle(area), true});
  return bands;
}

}  // namespace

PathGeometry AreaRectangle(const Extent& area) {
  return Polygon({{area.minX, area.minY}, {area.maxX, area.minY}, {area.maxX, area.maxY},
                  {area.minX, area.maxY}});
}

std::optional<std::vector<GradientBand>> GradientBands(const GradientPaint& paint,
                                                       std::int16_t gradientType,
                                                       const std::vector<RampPiece>& pieces,
                                                       const Extent& area) {
  // This must come before any use of pieces.size() - 1.
  if (pieces.empty()) return std::vector<GradientBand>{};
  const platform::HostMatrix frameToPage = FrameToPage(paint);
  const std::optional<platform::HostMatrix> pageToFrame = InvertMatrix(frameToPage);
  const double length = paint.length;
  // Written as a negated comparison so that a NaN length also ends here.
  if (!(length > 0.0) || !pageToFrame)
    return std::vector<GradientBand>{{pieces.size() - 1, AreaRectangle(area), true}};
  const double radians = paint.angle * std::numbers::pi / 180.0;
  const double ux = std::cos(radians), uy = std::sin(radians);
  if (gradientType == platform::kGradientLinear)
    return LinearBands(frameToPage, *pageToFrame, ux, uy, length, pieces, area);
  // Between two ramp positions the centre moves by the highlight's distance times the step, while
  // the radius grows by the length times the step; the circles nest only while the first is
  // smaller. A NaN factor is turned away too.
  if (!(std::fabs(static_cast<double>(paint.highlightFactor)) < 1.0)) return std::nullopt;
  const double reach = paint.highlightFactor * length;
  return RadialBands(frameToPage, {ux * reach, uy * reach}, length, pieces, area);
}

}  // namespace zelta::host
