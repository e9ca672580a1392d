// Pixels of small documents drawn by the host's renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/document/document_loader.h"
#include "tests/render/document_pixels.h"

namespace zelta::host::testing {
namespace {

// Coordinates ending in .5 name a pixel's centre exactly; a whole number is read from the pixel to
// its right and below it.
struct Probe {
  double x;  // page point
  double y;
  Colour colour;
};

// Expects a drawing made at scale 1 over kSquareArea, as PagePixel assumes; other sizes are probed
// with PixelAt. A missing image ends the check with the renderer's own error.
void ExpectProbes(const RenderedImage& drawn, const std::vector<Probe>& probes, int tolerance = 0) {
  ASSERT_NE(drawn.image, nullptr) << drawn.error;
  for (const Probe& probe : probes) {
    const Colour actual = PagePixel(drawn.image.get(), probe.x, probe.y);
    EXPECT_TRUE(Near(actual, probe.colour, tolerance))
        << "at page (" << probe.x << ", " << probe.y << "): " << ::testing::PrintToString(actual)
        << ", expected " << ::testing::PrintToString(probe.colour);
  }
}

// Gives the members of a closed path without the braces around them, so callers can add kind,
// flags and style. The corners run top left, top right, bottom right, bottom left, so all
// rectangles wind the same way, which the compound path test relies on.
std::string Rect(double left, double bottom, double right, double top) {
  const auto n = [](double v) { return std::to_string(v); };
  return R"("closed": true, "segments": [[)" + n(left) + ", " + n(top) + "], [" + n(right) + ", " +
         n(top) + "], [" + n(right) + ", " + n(bottom) + "], [" + n(left) + ", " + n(bottom) + "]]";
}

// Gives the whole "style" member, so a path that also needs a stroke or a clip has to spell out
// its own style.
std::string RgbFill(const char* rgb) {
  return std::string(R"("style": {"fill": {"color": {"kind": "rgb", )") + rgb + "}}}";
}
constexpr const char* kRedRgb = R"("red": 1, "green": 0, "blue": 0)";
constexpr const char* kBlueRgb = R"("red": 0, "green": 0, "blue": 1)";

// extra goes in front of the geometry and has to end with a comma, as in "hidden": true, followed
// by a space.
std::string Square(double left, double bottom, double right, double top, const char* rgb,
                   const std::string& extra = "") {
  return R"({"kind": "path", )" + extra + Rect(left, bottom, right, top) + ", " + RgbFill(rgb) + "}";
}

// Several art objects are joined with commas by the caller; the first one listed is the topmost.
std::string OneLayer(const std::string& art) { return R"([{"art": [)" + art + "]}]"; }

// Checks that the area's top left corner becomes pixel (0, 0) and that the edges fall exactly on
// pixel borders.
TEST(DocumentRenderTest, AreaAndScalePlaceTheSquare) {
  // The square covers page (20, 20) to (40, 60).
  const std::string layers = OneLayer(Square(20, 20, 40, 60, kRedRgb));
  struct Case {
    RenderArea area;
    double scale;
    int width;
    int height;
    std::vector<std::pair<int, int>> red;
    std::vector<std::pair<int, int>> white;
  };
  // Page y 60 is row 100 - 60 = 40 and y 20 is row 80, so rows 40 to 79 are red. At scale 2 these
  // numbers double. In the last case the area starts at (10, 70), which moves the square to
  // columns 10 to 29 and rows 10 to 49, and the width 50.25 is rounded up to 51 pixels.
  const Case cases[] = {
      {kSquareArea, 1.0, 100, 100, {{20, 40}, {39, 79}}, {{19, 50}, {40, 50}, {30, 39}, {30, 80}}},
      {kSquareArea, 2.0, 200, 200, {{40, 80}, {79, 159}}, {{39, 100}, {80, 100}, {60, 79}, {60, 160}}},
      // An area that starts inside the page, of a width that is not whole at this scale.
      {{10.0, 70.0, 50.25, 60.0}, 1.0, 51, 60, {{10, 10}, {29, 49}}, {{9, 30}, {30, 30}, {20, 9}, {20, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.scale << ", left " << c.area.left);
    const RenderedImage drawn = DrawLayers(layers, c.area, c.scale);
    ASSERT_NE(drawn.image, nullptr) << drawn.error;
    EXPECT_EQ(cairo_image_surface_get_width(drawn.image.get()), c.width);
    EXPECT_EQ(cairo_image_surface_get_height(drawn.image.get()), c.height);
    // Compared without tolerance: edges on whole pixels leave nothing to smooth.
    for (auto [x, y] : c.red) EXPECT_EQ(PixelAt(drawn.image.get(), x, y), kRed) << x << ", " << y;
    for (auto [x, y] : c.white) EXPECT_EQ(PixelAt(drawn.image.get(), x, y), kWhite) << x << ", " << y;
  }
}

TEST(DocumentRenderTest, TransparentBackdropLeavesUnpaintedPixelsClear) {
  const DocumentLoad load = LoadDocumentText(
      R"({"version": 1, "layers": [{"art": [)" + Square(0, 0, 10, 10, kRedRgb) + "]}]}");
  ASSERT_NE(load.document, nullptr) << load.error;
  // Calls the renderer directly, because DrawLayers has the white backdrop built in.
  const RenderedImage drawn = RenderDocument(*load.document, kSquareArea, 1.0, Backdrop::kTransparent);
  ASSERT_NE(drawn.image, nullptr);
  EXPECT_EQ(PagePixel(drawn.image.get(), 5.5, 5.5), kRed);
  // On a white backdrop this pixel would be opaque, so alpha 0 tells the two backdrops apart.
  EXPECT_EQ(PagePixel(drawn.image.get(), 50.5, 50.5).alpha, 0);
}

// A refusal is a null image together with a message, and both halves are checked.
TEST(DocumentRenderTest, AreasThatCannotBeDrawnAreRefused) {
  const std::string layers = OneLayer(Square(20, 20, 40, 60, kRedRgb));
  struct Case {
    RenderArea area;
    double scale;
  };
  // The scale has to be a positive number, which NaN is not, and a negative width is no area. The
  // other two are about size: scale 200 asks for 20000 x 20000 pixels, and the last area for 16384
  // x 16384 at scale 1.
  const Case cases[] = {{kSquareArea, 0.0},   {kSquareArea, -1.0}, {kSquareArea, std::nan("")},
                        {kSquareArea, 200.0}, {{0, 0, -1, 10}, 1.0}, {{0, 0, 16384, 16384}, 1.0}};
  for (const Case& c : cases) {
    const RenderedImage drawn = DrawLayers(layers, c.area, c.scale);
    EXPECT_EQ(drawn.image, nullptr) << "scale " << c.scale;
    EXPECT_FALSE(drawn.error.empty());
  }
}

TEST(DocumentRenderTest, PathsFillNonZeroAndCompoundPathsEvenOdd) {
  // A five-pointed star in one path: its centre is wound twice.
  const std::string star =
      R"({"kind": "path", "closed": true, "segments": [[50, 90], [26.49, 17.64], [88.04, 62.36],
          [11.96, 62.36], [73.51, 17.64]], )" + RgbFill(kRedRgb) + "}";
  // Under the even-odd rule the twice-wound centre would be white, so red there proves the
  // non-zero rule.
  ExpectProbes(DrawLayers(OneLayer(star)), {{50.5, 50.5, kRed}, {50.5, 80.5, kRed}, {5.5, 5.5, kWhite}});

  // Two squares in the same direction: the inner one is a hole.
  const auto ring = [](const char* innerExtra) {
    return R"({"kind": "compoundPath", "art": [{"kind": "path", )" + Rect(10, 10, 90, 90) + ", " +
           RgbFill(kBlueRgb) + R"(}, {"kind": "path", )" + innerExtra + Rect(30, 30, 70, 70) + ", " +
           RgbFill(kRedRgb) + "}]}";
  };
  // The topmost member's paint fills the whole compound path.
  ExpectProbes(DrawLayers(OneLayer(ring(""))), {{50.5, 50.5, kWhite}, {20.5, 50.5, kBlue}, {5.5, 5.5, kWhite}});
  // A hidden member is no part of it.
  ExpectProbes(DrawLayers(OneLayer(ring(R"("hidden": true, )"))), {{50.5, 50.5, kBlue}, {20.5, 50.5, kBlue}});
}

// Covers stroke width, line ends, corners, open paths and scaling, with probes close to either
// side of where the paint should stop.
TEST(DocumentRenderTest, StrokesHaveTheirWidthButtCapsAndMitreJoins) {
  const std::string line =
      R"({"kind": "path", "segments": [[20, 50], [80, 50]],
          "style": {"stroke": {"color": {"kind": "grey", "grey": 1}, "width": 10}}})";
  // A width of 10 around y 50 covers 45 to 55. A square cap would reach x 85 and paint the probe
  // at 81.5.
  ExpectProbes(DrawLayers(OneLayer(line)), {{50.5, 45.5, kBlack},
                                            {50.5, 54.5, kBlack},
                                            {50.5, 43.5, kWhite},
                                            {50.5, 56.5, kWhite},
                                            {81.5, 50.5, kWhite},  // butt cap: nothing past the end
                                            {18.5, 50.5, kWhite}});
  const std::string frame = R"({"kind": "path", )" + Rect(20, 20, 80, 80) +
                            R"(, "style": {"stroke": {"color": {"kind": "grey", "grey": 1}, "width": 10}}})";
  // The mitre fills the outer corner, which a round join would leave out.
  ExpectProbes(DrawLayers(OneLayer(frame)), {{15.5, 84.5, kBlack}, {84.5, 15.5, kBlack}, {50.5, 50.5, kWhite}});

  // An open filled path fills as if closed; its stroke does not run along the closing edge.
  const std::string open = R"({"kind": "path", "segments": [[10, 90], [90, 90], [90, 10]],
      "style": {"fill": {"color": {"kind": "rgb", "red": 1, "green": 0, "blue": 0}},
                "stroke": {"color": {"kind": "rgb", "red": 0, "green": 0, "blue": 1}, "width": 6}}})";
  // The point (50.5, 51.5) is about 1.4 from the closing edge. A stroke of width 6 along that edge
  // would reach 3 and make it blue; red shows that the fill closes the path and the stroke does
  // not.
  ExpectProbes(DrawLayers(OneLayer(open)), {{50.5, 51.5, kRed}, {70.5, 70.5, kRed}, {90.5, 50.5, kBlue},
                                            {30.5, 30.5, kWhite}});

  // At scale 2 the width is 20 pixels.
  const RenderedImage wide = DrawLayers(OneLayer(line), kSquareArea, 2.0);
  ASSERT_NE(wide.image, nullptr);
  // The line lies at row 100 and the stroke reaches 10 rows either way, covering rows 90 to 109.
  // PixelAt is used because PagePixel holds for scale 1.
  EXPECT_EQ(PixelAt(wide.image.get(), 100, 90), kBlack);
  EXPECT_EQ(PixelAt(wide.image.get(), 100, 109), kBlack);
  EXPECT_EQ(PixelAt(wide.image.get(), 100, 88), kWhite);
  EXPECT_EQ(PixelAt(wide.image.get(), 100, 111), kWhite);
}

// Each colour is used for the fill and the stroke of the same square, so both paint paths are
// checked against one expected value.
TEST(DocumentRenderTest, EveryColourKindThroughTheHostsConversions) {
  const std::string definitions = R"("patterns": [{"name": "Dots"}],
      "customColors": [{"name": "Cyan ink", "kind": "process", "cyan": 1, "magenta": 0, "yellow": 0, "black": 0},
                       {"name": "Red", "kind": "rgb", "red": 1, "green": 0, "blue": 0}])";
  struct Case {
    const char* color;
    Colour expected;
  };
  // Grey and process values are amounts of ink: grey 0.75 leaves 0.25 * 255, about 64. Full
  // magenta with half black leaves half of red and blue, (128, 0, 128). A tint mixes towards
  // white, so 0.5 turns cyan into (128, 255, 255), 1 gives white, and a missing tint keeps the
  // full colour.
  const Case cases[] = {
      {R"({"kind": "grey", "grey": 0})", kWhite},
      {R"({"kind": "grey", "grey": 0.75})", {64, 64, 64}},
      {R"({"kind": "process", "cyan": 0, "magenta": 1, "yellow": 0, "black": 0.5})", {128, 0, 128}},
      {R"({"kind": "rgb", "red": 0.2, "green": 0.4, "blue": 0.6})", {51, 102, 153}},
      {R"({"kind": "custom", "customColor": "Cyan ink", "tint": 0.5})", {128, 255, 255}},
      {R"({"kind": "custom", "customColor": "Red"})", kRed},
      {R"({"kind": "custom", "customColor": "Red", "tint": 1})", kWhite},
      // Patterns have no tiles yet, a gradient paint without a gradient has no colours.
      {R"({"kind": "pattern", "pattern": "Dots"})", kWhite},
      {R"({"kind": "gradient", "gradient": null})", kWhite},
  };
  for (const Case& c : cases) {
    const std::string art = R"({"kind": "path", )" + Rect(10, 10, 90, 90) +
                            R"(, "style": {"fill": {"color": )" + c.color +
                            R"(}, "stroke": {"color": )" + c.color + R"(, "width": 4}}})";
    SCOPED_TRACE(c.color);
    // The probe at x 10.5 sits on the stroke, which covers 8 to 12; the one in the middle sees the
    // fill. Tolerance 1 absorbs the rounding of halves.
    ExpectProbes(DrawLayers(OneLayer(art), kSquareArea, 1.0, definitions),
                 {{50.5, 50.5, c.expected}, {10.5, 50.5, c.expected}}, 1);
  }
}

// Grey 1 is full ink, so both ramps start black at 0 and end white at 100. Halo runs from red in
// the middle to blue outside.
constexpr const char* kBlackToWhite = R"("gradients": [
    {"name": "Ramp", "stops": [{"ramp": 0, "color": {"kind": "grey", "grey": 1}},
                               {"ramp": 100, "color": {"kind": "grey", "grey": 0}}]},
    {"name": "Bent ramp", "stops": [{"ramp": 0, "midpoint": 25, "color": {"kind": "grey", "grey": 1}},
                                    {"ramp": 100, "color": {"kind": "grey", "grey": 0}}]},
    {"name": "Halo", "type": "radial",
     "stops": [{"ramp": 0, "color": {"kind": "rgb", "red": 1, "green": 0, "blue": 0}},
               {"ramp": 100, "color": {"kind": "rgb", "red": 0, "green": 0, "blue": 1}}]}])";

// paint is the rest of the colour object after its kind. The square fills the whole drawn area, so
// the gradient can be probed anywhere, also past its ends.
std::string GradientSquare(const std::string& paint) {
  return R"({"kind": "path", )" + Rect(0, 0, 100, 100) + R"(, "style": {"fill": {"color": {"kind": "gradient", )" +
         paint + "}}}}";
}

// The level is light, not ink: 0 is black, the reverse of "grey" in the JSON.
Colour Grey(int level) { return {level, level, level}; }

// The expected level is 255 times the share of the way along the gradient: with origin 10 and
// length 80, x 30 is a quarter along and gives 64.
TEST(DocumentRenderTest, LinearGradientsRunFromOriginAlongAngleAndMatrix) {
  struct Case {
    const char* paint;
    std::vector<Probe> probes;
  };
  // The matrix acts about the origin, and its last two numbers then move it. With [2, 0, 0, 1, 20,
  // 0] the start goes from 10 to 30 and the length from 40 to 80, so x 70 is halfway. Scaling the
  // origin as well would start the ramp at 40 and fail that probe.
  const Case cases[] = {
      // From x 10 to 90; the end colours continue beyond.
      {R"("gradient": "Ramp", "origin": [10, 50], "length": 80)",
       {{5.5, 50.5, kBlack}, {50, 20.5, Grey(128)}, {30, 80.5, Grey(64)}, {95.5, 50.5, kWhite}}},
      // Upwards from y 10.
      {R"("gradient": "Ramp", "origin": [50, 10], "angle": 90, "length": 80)",
       {{50.5, 5.5, kBlack}, {20.5, 50, Grey(128)}, {80.5, 70, Grey(191)}, {50.5, 95.5, kWhite}}},
      // Angle 180 from x 90 runs leftwards.
      {R"("gradient": "Ramp", "origin": [90, 50], "angle": 180, "length": 80)",
       {{95.5, 50.5, kBlack}, {30, 50.5, Grey(191)}, {5.5, 50.5, kWhite}}},
      // Along the diagonal: equal along lines x + y = const.
      {R"("gradient": "Ramp", "origin": [0, 0], "angle": 45, "length": 141.42136)",
       {{50, 50, Grey(128)}, {20, 80, Grey(128)}, {80, 20, Grey(128)}, {25, 25, Grey(64)}}},
      // A quarter turn in the matrix turns angle 0 upwards.
      {R"("gradient": "Ramp", "origin": [50, 10], "length": 80, "matrix": [0, 1, -1, 0, 0, 0])",
       {{50.5, 5.5, kBlack}, {20.5, 50, Grey(128)}, {50.5, 95.5, kWhite}}},
      // The matrix scales the length and moves the origin.
      {R"("gradient": "Ramp", "origin": [10, 50], "length": 40, "matrix": [2, 0, 0, 1, 20, 0])",
       {{25.5, 50.5, kBlack}, {70, 50.5, Grey(128)}, {99.5, 50.5, Grey(223)}}},
      // A midpoint of 25 % puts the even mix a quarter of the way along.
      {R"("gradient": "Bent ramp", "origin": [10, 50], "length": 80)",
       {{30, 50.5, Grey(128)}, {70, 50.5, Grey(214)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paint);
    // A probe at x 50 reads the pixel centred on 50.5. That half point is worth about 1.6 levels
    // over a length of 80, which the tolerance of 3 covers.
    ExpectProbes(DrawLayers(OneLayer(GradientSquare(c.paint)), kSquareArea, 1.0, kBlackToWhite), c.probes, 3);
  }
}

// Distances are counted from the gradient's origin, with red at the start and blue from the outer
// circle onwards.
TEST(DocumentRenderTest, RadialGradientsCentreOnTheOriginWithTheirHighlight) {
  constexpr Colour kRedBlueMix{128, 0, 128};
  struct Case {
    const char* paint;
    std::vector<Probe> probes;
  };
  // The origin (50.5, 49.5) is the centre of the pixel that the probe (50, 50) reads, so pure red
  // can be expected there. The probe at x 70 reads the centre 70.5, which is 20 of 40 points out
  // and an even mix. In the stretched case 20 points along x and 10 along y are both halfway.
  const Case cases[] = {
      {R"("gradient": "Halo", "origin": [50.5, 49.5], "length": 40)",
       {{50, 50, kRed}, {70, 50, kRedBlueMix}, {50, 30, kRedBlueMix}, {95.5, 50.5, kBlue}, {5.5, 5.5, kBlue}}},
      // The first stop at the highlight, halfway out along angle 0: the centre is a third of
      // the way from it to the outer circle.
      {R"("gradient": "Halo", "origin": [50.5, 49.5], "length": 40, "highlight": 0.5)",
       {{70, 50, kRed}, {50, 50, {170, 0, 85}}, {95.5, 50.5, kBlue}}},
      // The matrix stretches the circle along x.
      {R"("gradient": "Halo", "origin": [50.5, 49.5], "length": 20, "matrix": [2, 0, 0, 1, 0, 0])",
       {{70, 50, kRedBlueMix}, {50, 60, kRedBlueMix}, {50, 75.5, kBlue}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paint);
    ExpectProbes(DrawLayers(OneLayer(GradientSquare(c.paint)), kSquareArea, 1.0, kBlackToWhite), c.probes, 3);
  }
}

// Puts a clipping path over (30, 30) to (70, 70) first in a group, followed by contents. Its green
// fill appears in no contents, so green in the picture means that the path itself was painted.
// clipExtra needs its own trailing comma.
std::string ClipGroup(const std::string& clipExtra, const std::string& contents, bool clipped = true) {
  return std::string(R"({"kind": "group", "clipped": )") + (clipped ? "true" : "false") +
         R"(, "art": [{"kind": "path", )" + clipExtra + Rect(30, 30, 70, 70) +
         R"(, "style": {"fill": {"color": {"kind": "rgb", "red": 0, "green": 1, "blue": 0}}, "clip": true}}, )" +
         contents + "]}";
}

TEST(DocumentRenderTest, ClipGroupsShowTheirContentsInsideTheClippingPath) {
  // Larger than the clipping path on all four sides, so the clip and not the square decides where
  // red ends.
  const std::string red = Square(10, 10, 90, 90, kRedRgb);
  // The clipping path is not painted itself.
  ExpectProbes(DrawLayers(OneLayer(ClipGroup("", red))), {{50.5, 50.5, kRed}, {35.5, 35.5, kRed},
                                                          {20.5, 20.5, kWhite}, {75.5, 50.5, kWhite}});
  // Nested, the clips intersect: the inner group's clip is moved to the right by 20.
  const std::string inner = R"({"kind": "group", "clipped": true, "art": [{"kind": "path", )" +
                            Rect(50, 30, 90, 70) + R"(, "style": {"clip": true}}, )" + red + "]}";
  // The inner clip covers x 50 to 90 and the outer 30 to 70, leaving 50 to 70. The probe at 40.5
  // is inside the outer clip alone, and the one at 80.5 inside the inner alone.
  ExpectProbes(DrawLayers(OneLayer(ClipGroup("", inner))),
               {{60.5, 50.5, kRed}, {40.5, 50.5, kWhite}, {80.5, 50.5, kWhite}});
  // A hidden clipping path clips nothing; a group that is not clipped paints its path.
  ExpectProbes(DrawLayers(OneLayer(ClipGroup(R"("hidden": true, )", red))), {{20.5, 20.5, kRed}, {50.5, 50.5, kRed}});
  // Here the path is ordinary art. Being listed first it lies on top, so the middle turns green
  // and red shows around it.
  ExpectProbes(DrawLayers(OneLayer(ClipGroup("", red, false))), {{20.5, 20.5, kRed}, {50.5, 50.5, kGreen}});
}

// The two squares overlap from 40 to 60, and the probe at 50.5 tells which was drawn last.
TEST(DocumentRenderTest, HiddenArtAndLayersAreLeftOutAndTheTopIsDrawnLast) {
  const std::string blueBelow = Square(10, 10, 60, 60, kBlueRgb);
  const std::string redAbove = Square(40, 40, 90, 90, kRedRgb);
  // Red is listed first and still has to win the overlap, so art is drawn from the end of the list
  // to its start.
  ExpectProbes(DrawLayers(OneLayer(redAbove + ", " + blueBelow)), {{50.5, 50.5, kRed}, {20.5, 20.5, kBlue}});
  ExpectProbes(DrawLayers(OneLayer(Square(40, 40, 90, 90, kRedRgb, R"("hidden": true, )") + ", " + blueBelow)),
               {{50.5, 50.5, kBlue}, {80.5, 80.5, kWhite}});
  // The first layer is the topmost; a hidden layer draws nothing.
  ExpectProbes(DrawLayers(R"([{"art": [)" + redAbove + R"(]}, {"art": [)" + blueBelow + "]}]"),
               {{50.5, 50.5, kRed}, {20.5, 20.5, kBlue}});
  // The same two layers with the upper one switched off: blue appears where red covered it, and
  // red's own corner stays white.
  ExpectProbes(DrawLayers(R"([{"visible": false, "art": [)" + redAbove + R"(]}, {"art": [)" + blueBelow + "]}]"),
               {{50.5, 50.5, kBlue}, {80.5, 80.5, kWhite}});
  // A hidden group hides what it holds; guides are not drawn.
  ExpectProbes(DrawLayers(OneLayer(R"({"kind": "group", "hidden": true, "art": [)" + redAbove + "]}, " +
                                   Square(10, 10, 30, 30, kBlueRgb, R"("guide": true, )"))),
               {{50.5, 50.5, kWhite}, {20.5, 20.5, kWhite}});
}

// Four differently coloured pixels tell a flip from a turn, since each of these placements sends
// at least two colours to other corners.
TEST(DocumentRenderTest, RasterPixelsLandThroughTheirMatrix) {
  // Red, green / blue, white, 20 points a pixel, the picture covering (30, 30) to (70, 70);
  // probed in its corners.
  struct Case {
    const char* matrix;
    Colour topLeft;
    Colour topRight;
    Colour bottomLeft;
    Colour bottomRight;
  };
  // Rows run down the picture while the page runs up, so the upright matrix has -20 in fourth
  // place and starts at the top left corner (30, 70). In the quarter turn x' = 20*y + 30 and y' =
  // 20*x + 30: the red pixel's centre (0.5, 0.5) lands on (40, 40), the bottom left.
  const Case cases[] = {
      {"[20, 0, 0, -20, 30, 70]", kRed, kGreen, kBlue, kWhite},     // upright
      {"[-20, 0, 0, -20, 70, 70]", kGreen, kRed, kWhite, kBlue},    // flipped left to right
      {"[20, 0, 0, 20, 30, 30]", kBlue, kWhite, kRed, kGreen},      // flipped top to bottom
      {"[0, 20, 20, 0, 30, 30]", kGreen, kWhite, kRed, kBlue},      // a quarter turn anticlockwise
      {"[-20, 0, 0, 20, 70, 30]", kWhite, kBlue, kGreen, kRed},     // a half turn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.matrix);
    const std::string raster = std::string(R"({"kind": "raster", "matrix": )") + c.matrix +
                               R"(, "pixels": {"colors": "rgb", "width": 2, "rows": ["ff0000 00ff00", "0000ff ffffff"]}})";
    // The probes near the corners keep away from the seams at 50. The last four lie 4.5 points
    // outside the picture and catch one that is too large or out of place.
    ExpectProbes(DrawLayers(OneLayer(raster)),
                 {{31, 69, c.topLeft}, {68, 69, c.topRight}, {31, 31, c.bottomLeft}, {68, 31, c.bottomRight},
                  {25.5, 50, kWhite}, {74.5, 50, kWhite}, {50, 25.5, kWhite}, {50, 74.5, kWhite}}, 1);
  }
}

// One pixel stretched over (10, 10) to (90, 90) shows how its bytes are read in each format.
TEST(DocumentRenderTest, RasterPixelsOfEveryColourKind) {
  struct Case {
    const char* colors;
    const char* pixel;
    Colour expected;
  };
  // In the formats with alpha the last byte is the opacity: ff000080 is red at 128 / 255, so 127
  // of the white behind it comes through in green and blue. In process pixels the bytes are ink,
  // and black 80 leaves 127 of the light in the channels that have no other ink.
  const Case cases[] = {
      {"bitmap", "00", kBlack},
      {"grey", "40", {64, 64, 64}},
      {"greyAlpha", "0000", kWhite},  // see-through over the white backdrop
      {"rgb", "336699", {51, 102, 153}},
      {"rgba", "ff000080", {255, 127, 127}},
      {"process", "ff000000", {0, 255, 255}},
      {"process", "00ff0080", {127, 0, 127}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.colors << " " << c.pixel);
    const std::string raster = std::string(R"({"kind": "raster", "matrix": [80, 0, 0, -80, 10, 90], "pixels": {"colors": ")") +
                               c.colors + R"(", "width": 1, "rows": [")" + c.pixel + R"("]}})";
    // The second probe lies 2 points from the corner, so a single pixel has to fill its square
    // without fading towards the edges.
    ExpectProbes(DrawLayers(OneLayer(raster)), {{50, 50, c.expected}, {12, 88, c.expected}}, 1);
  }
}

// One object out of reach must not spoil the drawing: it is skipped and counted, and the rest
// appears as usual.
TEST(DocumentRenderTest, ArtBeyondCairosReachIsLeftOutAndCounted) {
  const std::string far = R"({"kind": "path", "closed": true, "segments": [[0, 0], [800000, 0], [800000, 100]],
      "style": {"fill": {"color": {"kind": "grey", "grey": 1}}}})";
  // At scale 10 the far corner would be 8000000 pixels out. The small red square follows it in the
  // list.
  const RenderedImage drawn = DrawLayers(OneLayer(far + ", " + Square(10, 10, 20, 20, kRedRgb)), kSquareArea, 10.0);
  ASSERT_NE(drawn.image, nullptr) << drawn.error;
  EXPECT_EQ(drawn.artLeftOut, 1);
  // The square from 10 to 20 covers columns 100 to 199 and rows 800 to 899 at this scale, and this
  // is its middle.
  EXPECT_EQ(PixelAt(drawn.image.get(), 150, 850), kRed);
  // The same path at scale 1 reaches 800000 pixels and is drawn, so the limit applies to scaled
  // coordinates and not to page points.
  EXPECT_EQ(DrawLayers(OneLayer(far)).artLeftOut, 0);
  // Cairo holds the handles too: a far handle on a short curve is as far.
  const std::string farHandle = R"({"kind": "path", "segments": [{"anchor": [10, 10], "out": [800000, 10]}, [20, 10]],
      "style": {"stroke": {"color": {"kind": "grey", "grey": 1}}}})";
  // The anchors are 10 points apart, so a check of anchors alone would let this curve through.
  EXPECT_EQ(DrawLayers(OneLayer(farHandle), kSquareArea, 10.0).artLeftOut, 1);
}

}  // namespace
}  // namespace zelta::host::testing
