// Bounds as the user sees the art: tight curve bounds, the stroke, containers, rotation and
// the ruler origin.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "host/document/art_bounds.h"
#include "host/document/cubic_extent.h"
#include "tests/document/document_fixture.h"

namespace zelta::host {
namespace {

void ExpectRect(const platform::HostRect& rect, float left, float top, float right, float bottom,
                float tolerance = 1e-3f) {
  EXPECT_NEAR(rect.left, left, tolerance);
  EXPECT_NEAR(rect.top, top, tolerance);
  EXPECT_NEAR(rect.right, right, tolerance);
  EXPECT_NEAR(rect.bottom, bottom, tolerance);
}

TEST(CubicExtent, FindsTheTurningPointsInsideTheSegment) {
  // The control points reach y = 100, the curve only 75 (at t = 1/2).
  const Extent arch = CubicExtent({0, 0}, {0, 100}, {100, 100}, {100, 0});
  EXPECT_DOUBLE_EQ(arch.maxY, 75.0);
  EXPECT_DOUBLE_EQ(arch.minY, 0.0);
  EXPECT_DOUBLE_EQ(arch.minX, 0.0);
  EXPECT_DOUBLE_EQ(arch.maxX, 100.0);
  // An S curve overshoots on both sides in x: extremes at t = (3 -+ sqrt 3) / 6.
  const Extent s = CubicExtent({0, 0}, {100, 0}, {-100, 100}, {0, 100});
  const double t = (3.0 - std::sqrt(3.0)) / 6.0;
  const double expected = 3 * (1 - t) * (1 - t) * t * 100 - 3 * (1 - t) * t * t * 100;
  EXPECT_NEAR(s.maxX, expected, 1e-9);
  EXPECT_NEAR(s.minX, -expected, 1e-9);
  // A straight segment with its handles on it: no overshoot, no division by zero.
  const Extent line = CubicExtent({0, 0}, {10, 10}, {20, 20}, {30, 30});
  EXPECT_DOUBLE_EQ(line.maxX, 30.0);
  EXPECT_DOUBLE_EQ(line.minY, 0.0);
}

constexpr const char* kShapes = R"({
  "version": 1,
  "origin": [10, 20],
  "layers": [{"art": [
    {"kind": "path", "name": "circle", "closed": true, "segments": [
      {"anchor": [350, 400], "in": [350, 372.386], "out": [350, 427.614]},
      {"anchor": [300, 450], "in": [327.614, 450], "out": [272.386, 450]},
      {"anchor": [250, 400], "in": [250, 427.614], "out": [250, 372.386]},
      {"anchor": [300, 350], "in": [272.386, 350], "out": [327.614, 350]}]},
    {"kind": "path", "name": "stroked rectangle", "closed": true,
     "segments": [[0, 100], [200, 100], [200, 0], [0, 0]],
     "style": {"stroke": {"color": {"kind": "grey", "grey": 1}, "width": 4}}},
    {"kind": "path", "name": "unpainted stroke width", "segments": [[0, 0], [10, 0]],
     "style": {"stroke": {"painted": false, "width": 40}}},
    {"kind": "path", "name": "open lens",
     "segments": [{"anchor": [0, 0], "in": [0, -100]}, {"anchor": [100, 0], "out": [100, -100]}]},
    {"kind": "path", "name": "closed lens", "closed": true,
     "segments": [{"anchor": [0, 0], "in": [0, -100]}, {"anchor": [100, 0], "out": [100, -100]}]},
    {"kind": "group", "name": "group", "art": [
      {"kind": "path", "segments": [[10, 10], [20, 30]]},
      {"kind": "path", "hidden": true, "segments": [[-500, -500], [500, 500]]},
      {"kind": "group", "name": "empty group"},
      {"kind": "compoundPath", "art": [{"kind": "path", "segments": [[40, 5], [50, 6]]}]}]},
    {"kind": "path", "name": "square", "closed": true,
     "segments": [[10, 20], [110, 20], [110, 120], [10, 120]]},
    {"kind": "raster", "name": "raster", "matrix": [2, 0, 0, -3, 10, 50],
     "pixels": {"colors": "grey", "width": 4, "rows": ["00 00 00 00", "00 00 00 00"]}},
    {"kind": "raster", "name": "turned raster", "matrix": [0, 1, 1, 0, 100, 200],
     "pixels": {"colors": "rgb", "width": 3, "rows": ["000000 000000 000000"]}},
    {"kind": "raster", "name": "raster without pixels", "matrix": [1, 0, 0, -1, 7, 9]}
  ]}]})";

class ArtBoundsTest : public OpenDocumentTest {
 protected:
  void SetUp() override {
    OpenDocumentTest::SetUp();
    Open(kShapes);
  }
  // Bounds in page coordinates, whatever the origin.
  static platform::HostRect PageBounds(const char* name) {
    Doc().SetOrigin({0, 0});
    return ArtBounds(Doc(), *Named(name));
  }
};

TEST_F(ArtBoundsTest, PathsAreBoundedByTheirCurvesAndHalfTheirStroke) {
  ExpectRect(PageBounds("circle"), 250, 450, 350, 350);
  ExpectRect(PageBounds("stroked rectangle"), -2, 102, 202, -2);
  ExpectRect(PageBounds("unpainted stroke width"), 0, 0, 10, 0);
  ExpectRect(PageBounds("open lens"), 0, 0, 100, 0);
  ExpectRect(PageBounds("closed lens"), 0, 0, 100, -75);
}

TEST_F(ArtBoundsTest, ContainersUniteTheirVisibleChildren) {
  ExpectRect(PageBounds("group"), 10, 30, 50, 5);
  ExpectRect(PageBounds("empty group"), 0, 0, 0, 0);
}

TEST_F(ArtBoundsTest, RasterArtIsItsPixelRectangleCarriedByItsMatrix) {
  // 4 x 2 pixels, 2 points wide and 3 high each, rows running down from (10, 50).
  ExpectRect(PageBounds("raster"), 10, 50, 18, 44);
  // A flip across the diagonal: columns run up, rows to the right.
  ExpectRect(PageBounds("turned raster"), 100, 203, 101, 200);
  // No pixels: the point the empty rectangle becomes, not the ruler origin.
  ExpectRect(PageBounds("raster without pixels"), 7, 9, 7, 9);
  Doc().SetOrigin({10, 44});
  ExpectRect(ArtBounds(Doc(), *Named("raster")), 0, 6, 8, 0);
  // Turned a quarter about the origin: the 8 x 6 rectangle becomes 6 x 8, left of it.
  ExpectRect(RotatedArtBounds(Doc(), *Named("raster"), std::numbers::pi / 2), -6, 8, 0, 0, 1e-5f);
}

TEST_F(ArtBoundsTest, BoundsAreRelativeToTheRulerOrigin) {
  ExpectRect(ArtBounds(Doc(), *Named("square")), 0, 100, 100, 0);
  // Art without geometry sits at the origin, wherever it is.
  ExpectRect(ArtBounds(Doc(), *Named("empty group")), 0, 0, 0, 0);
}

TEST_F(ArtBoundsTest, RotatedBoundsTurnTheArtAboutTheOrigin) {
  // The square spans (0, 0) to (100, 100) from the origin; turned by 45 degrees it is a
  // diamond standing on its corner.
  const double diagonal = 100.0 * std::numbers::sqrt2;
  ExpectRect(RotatedArtBounds(Doc(), *Named("square"), std::numbers::pi / 4), float(-diagonal / 2),
             float(diagonal), float(diagonal / 2), 0);
  ExpectRect(RotatedArtBounds(Doc(), *Named("square"), 0.0), 0, 100, 100, 0);
  // A circle keeps its size at any angle (up to the error of its four-arc approximation).
  Doc().SetOrigin({300, 400});
  const platform::HostRect turned = RotatedArtBounds(Doc(), *Named("circle"), 0.7);
  ExpectRect(turned, -50, 50, 50, -50, 0.02f);
}

}  // namespace
}  // namespace zelta::host
