// The outline of a stroke as the host draws it: butt caps, mitre joins up to a limit of 4,
// bevels beyond it, rings for closed paths; tested by which points it covers.
#include <gtest/gtest.h>

#include <vector>

#include "host/document/stroke_outline.h"
#include "tests/expand/paint_at_point.h"

namespace zelta::host {
namespace {

PathGeometry AsPath(const std::vector<PlanePoint>& points) {
  PathGeometry path;
  path.closed = true;
  for (const PlanePoint& p : points) {
    Segment s;
    s.anchor = s.in = s.out = {static_cast<float>(p.x), static_cast<float>(p.y)};
    path.segments.push_back(s);
  }
  return path;
}

// Winding numbers under both rules: inside means non-zero, and odd for the even-odd rule.
struct Probe {
  PlanePoint point;
  bool inside;
};

void ExpectCovers(const Polyline& line, double width, const std::vector<Probe>& probes) {
  const PathGeometry outline = AsPath(StrokeOutline(line, width));
  for (const Probe& probe : probes) {
    const int winding = WindingAt(outline, probe.point);
    EXPECT_EQ(winding != 0, probe.inside) << probe.point.x << ", " << probe.point.y;
    EXPECT_EQ(winding % 2 != 0, probe.inside) << "even-odd at " << probe.point.x << ", " << probe.point.y;
  }
}

TEST(StrokeOutline, AStraightLineIsARectangleWithButtEnds) {
  const Polyline line{{{0, 0}, {10, 0}}, false};
  EXPECT_EQ(StrokeOutline(line, 4).size(), 4u);
  ExpectCovers(line, 4, {{{5, 1.9}, true}, {{5, -1.9}, true}, {{5, 2.1}, false}, {{-0.1, 0}, false},
                         {{10.1, 0}, false}, {{0.1, 0}, true}});
}

TEST(StrokeOutline, CornersAreMitredWithinTheLimitAndBevelledBeyondIt) {
  // A right angle: the mitre reaches the outer corner (1.41 widths, within 4).
  ExpectCovers({{{0, 0}, {10, 0}, {10, 10}}, false}, 2,
               {{{10.9, -0.9}, true}, {{9.5, 0.5}, true}, {{11.1, 5}, false}, {{5, 1.1}, false}});
  // A turn of 170 degrees: a mitre of 11.5 widths is cut to a bevel.
  const Polyline sharp{{{0, 0}, {20, 0}, {0, 3.5}}, false};
  ExpectCovers(sharp, 2, {{{20.05, 0}, true}, {{20.5, 0}, false}, {{22, -0.2}, false}, {{10, -0.5}, true}});
}

TEST(StrokeOutline, AClosedPathGivesARingOpenInTheMiddle) {
  const Polyline square{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true};
  ExpectCovers(square, 2, {{{5, 5}, false}, {{5, 0.9}, true}, {{5, -0.9}, true}, {{-0.9, -0.9}, true},
                           {{10.9, 10.9}, true}, {{5, 9.2}, true}, {{1.2, 5}, false}, {{12, 5}, false}});
  // The other sense of travel gives the same ring.
  ExpectCovers({{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true}, 2,
               {{{5, 5}, false}, {{5, 0.9}, true}, {{-0.9, 10.9}, true}});
}

TEST(StrokeOutline, StraightSidesOfAPathKeepFullInnerCornersUnderEitherRule) {
  // A rectangle as a path (handles on the anchors): each side is one straight piece, so the
  // inner corners meet at their crossing and the corner's inner quarter is covered under the
  // even-odd rule too, not notched out through the vertex.
  const PathGeometry rectangle = AsPath({{40, 60}, {560, 60}, {560, 140}, {40, 140}});
  const Polyline line = FlattenPath(rectangle);
  EXPECT_EQ(line.points.size(), 4u);
  ExpectCovers(line, 12, {{{43, 137}, true}, {{557, 63}, true}, {{43, 63}, true}, {{557, 137}, true},
                          {{37, 143}, true}, {{47, 133}, false}, {{300, 100}, false}});
}

TEST(StrokeOutline, ACurveIsFollowedWithinTheToleranceAndNothingIsOutlinedForNoStroke) {
  PathGeometry arc;
  Segment a, b;
  a.anchor = a.in = {0, 0};
  a.out = {0, 20};
  b.anchor = b.out = {40, 0};
  b.in = {40, 20};
  arc.segments = {a, b};
  // The curve's top is at (20, 15).
  ExpectCovers(FlattenPath(arc), 2, {{{20, 15.9}, true}, {{20, 14.1}, true}, {{20, 16.1}, false},
                                     {{20, 13.9}, false}, {{20, 5}, false}});
  EXPECT_TRUE(StrokeOutline({{{0, 0}}, false}, 2).empty());
  EXPECT_TRUE(StrokeOutline({{{0, 0}, {1, 1}}, false}, 0).empty());
}

}  // namespace
}  // namespace zelta::host
