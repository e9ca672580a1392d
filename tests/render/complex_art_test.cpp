// Gradient meshes, pattern paint, plug-in and generic art and art sets drawn by the renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/document/document.h"
#include "tests/render/art_building.h"
#include "tests/render/document_pixels.h"

namespace zelta::host::testing {
namespace {

// Page x from 0 to 100 and y from 100 down to 0, so at scale 1 a pixel is one point and the image
// is 100 x 100.
constexpr RenderArea kArea{0.0, 100.0, 100.0, 100.0};

// The pixel whose centre is nearest page (x, y) in kArea at scale 1.
Colour At(const RenderedImage& drawn, double x, double y) {
  // Page y runs up while image rows run down: page (10.5, 10.5) is column 10, row floor(89.5) =
  // 89.
  return PixelAt(drawn.image.get(), static_cast<int>(std::floor(x)), static_cast<int>(std::floor(100.0 - y)));
}

// The mean of the colours, channel by channel, rounded to nearest by adding n / 2 before dividing.
// Red, green, blue and white give a red sum of 510 and (510 + 2) / 4 = 128. The list must not be
// empty, and alpha stays at its default of 255.
Colour Mix(std::initializer_list<Colour> colours) {
  Colour sum{0, 0, 0};
  for (const Colour& c : colours) {
    sum.red += c.red;
    sum.green += c.green;
    sum.blue += c.blue;
  }
  const int n = static_cast<int>(colours.size());
  return {(sum.red + n / 2) / n, (sum.green + n / 2) / n, (sum.blue + n / 2) / n};
}

class ComplexArtTest : public ::testing::Test {
 protected:
  ComplexArtTest() : layer_(*document_.AddLayer()) {}

  // Draws the document as it stands at the call, so a test can change art and draw again.
  RenderedImage Draw() const { return RenderDocument(document_, kArea, 1.0, Backdrop::kWhite); }

  // The art gets a copy of the grid, so a test has to finish its changes to vertices and tangents
  // before calling this.
  Art* AppendMesh(const MeshGrid& mesh) {
    Art* art = nullptr;
    EXPECT_EQ(document_.AppendArt(layer_, platform::kArtTypeMesh, &art), platform::kNoError);
    art->mesh = mesh;
    return art;
  }

  // Must stay declared before layer_: members are initialised in declaration order, and layer_
  // refers to a layer that document_ creates.
  Document document_;
  Layer& layer_;
};

// Colours for a grid of two columns and one row. Vertices with i = 1 belong to both patches, so
// green and white are the right side of the first patch and the left side of the second. The test
// for i == 2 has to come first, or the far side would fall through to green and white.
Color CornerColour(std::int32_t i, std::int32_t j) {
  // (0, 0) red, (1, 0) green, (0, 1) blue, (1, 1) white; the second patch's far side black.
  if (i == 2) return RgbOf(0, 0, 0);
  if (j == 0) return i == 0 ? RgbOf(1, 0, 0) : RgbOf(0, 1, 0);
  return i == 0 ? RgbOf(0, 0, 1) : RgbOf(1, 1, 1);
}

TEST_F(ComplexArtTest, MeshPatchesTakeTheirCornerColoursAndBlendBetween) {
  // Two patches side by side over (10, 10)-(90, 50): columns at x 10, 50, 90.
  AppendMesh(RectangularMesh(2, 1, 10, 10, 90, 50, CornerColour));
  const RenderedImage drawn = Draw();
  ASSERT_NE(drawn.image, nullptr) << drawn.error;
  const Colour red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255}, black{0, 0, 0};
  const struct {
    double x, y;
    Colour expected;
    // Allowed difference per channel. A corner probe lies half a point inside sides 40 points
    // long, so blending alone moves a channel by about 6 of 255; probes outside the mesh must
    // match exactly.
    int tolerance;
  } probes[] = {
      {10.5, 10.5, red, 12},   {49.5, 10.5, green, 12}, {10.5, 49.5, blue, 12},
      {49.5, 49.5, white, 12}, {89.5, 10.5, black, 12}, {89.5, 49.5, black, 12},
      // The centres are the mean of their corners (straight edges blend bilinearly).
      {30.0, 30.0, Mix({red, green, blue, white}), 6},
      {70.0, 30.0, Mix({green, white, black, black}), 6},
      // The plane outside the patches is not painted.
      {5.0, 30.0, white, 0},   {95.0, 30.0, white, 0},   {50.0, 55.0, white, 0},
  };
  for (const auto& probe : probes) {
    const Colour actual = At(drawn, probe.x, probe.y);
    EXPECT_TRUE(Near(actual, probe.expected, probe.tolerance))
        << "at (" << probe.x << ", " << probe.y << "): " << ::testing::PrintToString(actual)
        << ", expected " << ::testing::PrintToString(probe.expected);
  }
}

TEST_F(ComplexArtTest, MeshEdgesFollowTheTangentsOfTheirEndVertices) {
  MeshGrid mesh = RectangularMesh(1, 1, 20, 20, 80, 60, [](std::int32_t, std::int32_t) { return RgbOf(0, 0, 1); });
  // The top edge, from (0, 1) to (1, 1), bulges up to about y = 75 by both of its tangents.
  MeshVertex& topLeft = mesh.vertices[2];
  // Vertices are stored row by row from the bottom, two to a row here, so index 2 is (0, 1) and
  // index 3 is (1, 1).
  MeshVertex& topRight = mesh.vertices[3];
  // Tangent (0, 0) leads towards the next column and (0, 1) towards the previous one. With both
  // control points at y = 80 the middle of the edge reaches (60 + 3 * 80 + 3 * 80 + 60) / 8 = 75,
  // so the probes at 72 and 78 lie on either side of it.
  topLeft.tangents[MeshTangentIndex(0, 0)] = {40.0f, 80.0f};
  topRight.tangents[MeshTangentIndex(0, 1)] = {60.0f, 80.0f};
  // A tangent pointing off the grid is never used.
  topLeft.tangents[MeshTangentIndex(0, 1)] = {0.0f, 100.0f};
  AppendMesh(mesh);
  const RenderedImage drawn = Draw();
  ASSERT_NE(drawn.image, nullptr) << drawn.error;
  EXPECT_TRUE(Near(At(drawn, 50.0, 72.0), kBlue, 8)) << "inside the bulge";
  EXPECT_EQ(At(drawn, 50.0, 78.0), kWhite) << "above the curve";
  EXPECT_EQ(At(drawn, 10.0, 70.0), kWhite) << "the unused tangent pulls nothing";
  EXPECT_TRUE(Near(At(drawn, 50.0, 40.0), kBlue, 8));
}

TEST_F(ComplexArtTest, AMeshWithoutAWholeGridDrawsNothing) {
  MeshGrid mesh = RectangularMesh(1, 1, 20, 20, 80, 60, [](std::int32_t, std::int32_t) { return RgbOf(0, 0, 1); });
  // Three vertices remain, while one column and one row still call for 2 x 2 = 4.
  mesh.vertices.pop_back();
  AppendMesh(mesh);
  const RenderedImage drawn = Draw();
  // The incomplete mesh is skipped and does not fail the drawing: an image still comes back, white
  // even at (50, 40), the middle of the mesh.
  ASSERT_NE(drawn.image, nullptr) << drawn.error;
  EXPECT_EQ(At(drawn, 50.0, 40.0), kWhite);
}

class PatternPaintTest : public ComplexArtTest {
 protected:
  // A 10 x 10 tile with a red 5 x 5 square in its lower left corner (pattern space, y up).
  PatternDefinition& RedCornerPattern() {
    // Each call adds another pattern, so one test can hold several and spoil them in different
    // ways.
    PatternDefinition& pattern = *document_.AddPattern();
    pattern.tileWidth = 10.0f;
    pattern.tileHeight = 10.0f;
    // The tile has to exist before the next line can put a child into it.
    EXPECT_EQ(document_.NewPatternTile(pattern), platform::kNoError);
    // Red in one quarter only, so a shift or a flip along either axis shows up in the probes.
    AppendRectangle(document_, *pattern.tile, 0, 0, 5, 5, RgbOf(1, 0, 0));
    return pattern;
  }
};

TEST_F(PatternPaintTest, TheTileRepeatsOverTheFillThroughThePaintMatrix) {
  const struct {
    const char* label;
    // Takes pattern space to the page, so a probe is checked by going backwards. Moved right by 5,
    // page (7.5, 2.5) is pattern (2.5, 2.5), red; scaled by 2, page (15, 5) is pattern (7.5, 2.5),
    // white; mirrored, page y 7.5 is pattern y -7.5, which repeats as 2.5, red.
    platform::HostMatrix matrix;
    std::vector<std::pair<double, double>> red;
    std::vector<std::pair<double, double>> white;
  } cases[] = {
      {"identity", {1, 0, 0, 1, 0, 0}, {{2.5, 2.5}, {12.5, 2.5}, {32.5, 22.5}, {2.5, 32.5}},
       {{7.5, 7.5}, {7.5, 2.5}, {2.5, 7.5}, {37.5, 37.5}, {45.0, 2.5}}},
      {"moved right by 5", {1, 0, 0, 1, 5, 0}, {{7.5, 2.5}, {17.5, 12.5}}, {{2.5, 2.5}, {12.5, 2.5}}},
      {"scaled by 2", {2, 0, 0, 2, 0, 0}, {{5.0, 5.0}, {25.0, 25.0}}, {{15.0, 5.0}, {5.0, 15.0}}},
      {"mirrored upside down", {1, 0, 0, -1, 0, 0}, {{2.5, 7.5}, {12.5, 17.5}}, {{2.5, 2.5}, {12.5, 12.5}}},
  };
  PatternDefinition& pattern = RedCornerPattern();
  // Ends at 40 on both axes, which is why the identity case expects white at x = 45, where the
  // repeated tile would otherwise be red.
  Art* square = AppendRectangle(document_, layer_, 0, 0, 40, 40, PatternPaint{&pattern});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Replaces only the paint; the square itself stays where it is in every case.
    square->style.fill = PatternPaint{&pattern, c.matrix};
    const RenderedImage drawn = Draw();
    ASSERT_NE(drawn.image, nullptr) << drawn.error;
    for (auto [x, y] : c.red) EXPECT_TRUE(Near(At(drawn, x, y), kRed, 4)) << x << ", " << y;
    for (auto [x, y] : c.white) EXPECT_TRUE(Near(At(drawn, x, y), kWhite, 4)) << x << ", " << y;
  }
}

TEST_F(PatternPaintTest, TileArtReachingBeyondItsCellIsCutAtTheCellsEdges) {
  PatternDefinition& pattern = *document_.AddPattern();
  pattern.tileWidth = 10.0f;
  pattern.tileHeight = 10.0f;
  // Asserted rather than expected, because the next line dereferences the tile.
  ASSERT_EQ(document_.NewPatternTile(pattern), platform::kNoError);
  AppendRectangle(document_, *pattern.tile, 3, 0, 13, 5, RgbOf(1, 0, 0));  // 3 beyond the right edge
  AppendRectangle(document_, layer_, 0, 0, 40, 40, PatternPaint{&pattern});
  const RenderedImage drawn = Draw();
  ASSERT_NE(drawn.image, nullptr) << drawn.error;
  // 15 and 25 are x = 5 within the second and third tiles, so the cut is seen to repeat with the
  // pattern.
  for (double x : {5.0, 9.5, 15.0, 25.0}) EXPECT_TRUE(Near(At(drawn, x, 2.5), kRed, 4)) << x;
  // Where the left neighbour's overhang would land.
  for (double x : {1.5, 11.5, 21.5}) EXPECT_TRUE(Near(At(drawn, x, 2.5), kWhite, 4)) << x;
}

TEST_F(PatternPaintTest, AStrokeIsPaintedWithThePatternAlongItsWidth) {
  PatternDefinition& pattern = RedCornerPattern();
  // The empty rectangle only supplies a path in the layer; its four segments, its closing and its
  // fill are all replaced below.
  Art* line = AppendRectangle(document_, layer_, 0, 0, 0, 0, RgbOf(0, 0, 0));
  ASSERT_EQ(document_.ResizePath(*line, 2), platform::kNoError);
  line->path.segments[0] = {{0, 50}, {0, 50}, {0, 50}, true};
  line->path.segments[1] = {{100, 50}, {100, 50}, {100, 50}, true};
  line->path.closed = false;
  line->style.fillPaint = false;
  line->style.strokePaint = true;
  // The line at y = 50 therefore covers y from 40 to 60.
  line->style.strokeWidth = 20.0f;
  line->style.stroke = PatternPaint{&pattern};
  const RenderedImage drawn = Draw();
  ASSERT_NE(drawn.image, nullptr) << drawn.error;
  EXPECT_TRUE(Near(At(drawn, 2.5, 42.5), kRed, 4)) << ::testing::PrintToString(At(drawn, 2.5, 42.5));
  EXPECT_TRUE(Near(At(drawn, 62.5, 52.5), kRed, 4));
  EXPECT_TRUE(Near(At(drawn, 7.5, 42.5), kWhite, 4));
  // The tile is red at this point too, as 32.5 repeats as 2.5, so white here can only come from
  // the edge of the stroke.
  EXPECT_TRUE(Near(At(drawn, 2.5, 32.5), kWhite, 4)) << "beyond the stroke";
}

TEST_F(PatternPaintTest, ATilePaintedWithItsOwnPatternStopsThere) {
  PatternDefinition& pattern = RedCornerPattern();
  // Drawing this square needs the tile that is being drawn, which would recurse without end if
  // nothing stopped it. The inner use paints nothing, so (7.5, 7.5) stays white while the red
  // corner still appears.
  AppendRectangle(document_, *pattern.tile, 5, 5, 10, 10, PatternPaint{&pattern});
  AppendRectangle(document_, layer_, 0, 0, 40, 40, PatternPaint{&pattern});
  const RenderedImage drawn = Draw();
  ASSERT_NE(drawn.image, nullptr) << drawn.error;
  EXPECT_TRUE(Near(At(drawn, 2.5, 2.5), kRed, 4)) << ::testing::PrintToString(At(drawn, 2.5, 2.5));
  EXPECT_TRUE(Near(At(drawn, 7.5, 7.5), kWhite, 4));
}

TEST_F(PatternPaintTest, PatternsWithoutTileOrAreaPaintNothing) {
  PatternDefinition& empty = *document_.AddPattern();
  empty.tileWidth = 10.0f;
  empty.tileHeight = 10.0f;
  PatternDefinition& flat = RedCornerPattern();
  flat.tileHeight = 0.0f;
  PatternDefinition& squeezed = RedCornerPattern();
  AppendRectangle(document_, layer_, 0, 0, 20, 20, PatternPaint{&empty});
  AppendRectangle(document_, layer_, 30, 0, 50, 20, PatternPaint{&flat});
  // The matrix has determinant 1 * 1 - 1 * 1 = 0: it flattens the tile onto a line and has no
  // inverse.
  AppendRectangle(document_, layer_, 60, 0, 80, 20, PatternPaint{&squeezed, {1, 1, 1, 1, 0, 0}});
  const RenderedImage drawn = Draw();
  ASSERT_NE(drawn.image, nullptr) << drawn.error;
  // Each x is 2.5 past a multiple of 10, where an intact red corner tile would show red.
  for (double x : {2.5, 32.5, 62.5}) EXPECT_EQ(At(drawn, x, 2.5), kWhite) << x;
}

TEST_F(ComplexArtTest, PluginArtDrawsItsResultAndGenericArtItsPrivateDrawing) {
  Art* plugin = nullptr;
  ASSERT_EQ(document_.AppendArt(layer_, platform::kArtTypePluginArt, &plugin), platform::kNoError);
  AppendRectangle(document_, *plugin, 10, 10, 30, 30, RgbOf(1, 0, 0));
  // Generic art's drawing is built as a group's children, which it then keeps to itself.
  Art* chart = nullptr;
  ASSERT_EQ(document_.AppendArt(layer_, platform::kArtTypeGroup, &chart), platform::kNoError);
  AppendRectangle(document_, *chart, 50, 10, 70, 30, RgbOf(0, 0, 1));
  chart->type = platform::kArtTypeGeneric;
  const RenderedImage drawn = Draw();
  ASSERT_NE(drawn.image, nullptr) << drawn.error;
  EXPECT_EQ(At(drawn, 20, 20), kRed);
  EXPECT_EQ(At(drawn, 60, 20), kBlue);
}

TEST_F(ComplexArtTest, AnArtSetDrawsItsMembersFirstOnTopWhateverTheirLayer) {
  Layer& hiddenLayer = *document_.AddLayer();
  hiddenLayer.visible = false;
  // Red covers 10 to 50 and blue 30 to 70 on both axes, so (40, 40) lies in both, (20, 20) only in
  // red and (65, 65) only in blue among the members.
  Art* red = AppendRectangle(document_, layer_, 10, 10, 50, 50, RgbOf(1, 0, 0));
  Art* outside = AppendRectangle(document_, layer_, 60, 60, 90, 90, RgbOf(0, 1, 0));
  Art* blue = AppendRectangle(document_, hiddenLayer, 30, 30, 70, 70, RgbOf(0, 0, 1));
  Art* group = nullptr;
  ASSERT_EQ(document_.AppendArt(layer_, platform::kArtTypeGroup, &group), platform::kNoError);
  // A member in its own right and also a child of the member group; the cases list it after and
  // before its group, and (5, 85) must be red both times.
  Art* inGroup = AppendRectangle(document_, *group, 0, 80, 10, 90, RgbOf(1, 0, 0));
  Art* hidden = AppendRectangle(document_, layer_, 0, 0, 100, 5, RgbOf(0, 0, 0));
  hidden->attributes |= platform::kArtHidden;
  (void)outside;
  const struct {
    std::vector<const Art*> members;
    Colour overlap;
  } cases[] = {{{blue, red, group, inGroup, hidden}, kBlue}, {{red, blue, inGroup, group, hidden}, kRed}};
  for (const auto& c : cases) {
    // On a transparent backdrop alpha 0 proves that nothing was painted, which white could not
    // show.
    const RenderedImage drawn = RenderArtSet(c.members, kArea, 1.0, Backdrop::kTransparent);
    ASSERT_NE(drawn.image, nullptr) << drawn.error;
    EXPECT_EQ(At(drawn, 40, 40), c.overlap);
    EXPECT_EQ(At(drawn, 20, 20), kRed);
    EXPECT_EQ(At(drawn, 65, 65), kBlue) << "a member on a hidden layer is drawn";
    EXPECT_EQ(At(drawn, 80, 80).alpha, 0) << "art outside the set is not";
    EXPECT_EQ(At(drawn, 50, 2).alpha, 0) << "a hidden member is not";
    EXPECT_EQ(At(drawn, 5, 85), kRed);
  }
}

}  // namespace
}  // namespace zelta::host::testing
