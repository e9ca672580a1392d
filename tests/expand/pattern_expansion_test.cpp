// Pattern paint: the tile art repeated over the object in the pattern's frame and clipped to
// the fill or to the stroke's outline; other paint of the object stays as it is.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <variant>

#include "tests/expand/expand_fixture.h"
#include "tests/expand/paint_at_point.h"

namespace zelta::host {
namespace {

class PatternExpansionTest : public ExpandTest {
 protected:
  // Tiles of 10 x 8 holding a green 2 x 2 square at (1, 1) in pattern space, the pattern
  // carried by the matrix onto the page.
  PatternDefinition* Dots(std::int16_t extraArt = -1) {
    PatternDefinition* pattern = Doc().AddPattern();
    pattern->name = "Dots";
    pattern->tileWidth = 10.0f;
    pattern->tileHeight = 8.0f;
    EXPECT_EQ(Doc().NewPatternTile(*pattern), platform::kNoError);
    Art* dot = NewRectangle(1, 1, 3, 3, pattern->tile);
    dot->style.fillPaint = true;
    dot->style.fill = platform::ThreeColor{0, 1, 0};
    if (extraArt >= 0) NewArt(extraArt, pattern->tile);
    return pattern;
  }
  static PatternPaint Paint(const PatternDefinition* pattern, platform::HostMatrix matrix) {
    return PatternPaint{pattern, matrix};
  }
};

TEST_F(PatternExpansionTest, AFillBecomesTheTilesOverTheObjectClippedToIt) {
  const PatternDefinition* pattern = Dots();
  Art* source = NewRectangle(0, 0, 35, 20);
  source->name = "wall";
  source->style.fillPaint = true;
  source->style.fill = Paint(pattern, {1, 0, 0, 1, 5, 4});  // tile corners at (5 + 10 i, 4 + 8 j)
  const DocumentSnapshot before = TakeSnapshot(Doc());

  platform::HostError code = -1;
  Art* result = ExpandDuplicate(*source, kPatternFlags, &code);
  ASSERT_EQ(code, platform::kNoError);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->name, "wall");
  ASSERT_TRUE(result->clipped);
  const Art& clip = *result->firstChild;
  EXPECT_TRUE(clip.style.clip);
  EXPECT_FALSE(clip.style.fillPaint);
  EXPECT_EQ(clip.path.segments.size(), 4u);

  // Every copy's dot lies at a cell corner + (1, 1). The area is -5..30 x -4..16 in pattern
  // space, so the dots of columns 0..2 and rows 0..1 reach into it.
  std::set<std::pair<int, int>> cells;
  for (const Art* copy = clip.next; copy != nullptr; copy = copy->next) {
    ASSERT_EQ(copy->type, platform::kArtTypeGroup);
    const Art& dot = *copy->firstChild;
    const platform::HostPoint corner = dot.path.segments[0].anchor;
    const double column = (corner.h - 6.0) / 10.0, row = (corner.v - 5.0) / 8.0;
    ASSERT_EQ(column, std::round(column));
    ASSERT_EQ(row, std::round(row));
    cells.emplace(static_cast<int>(column), static_cast<int>(row));
    EXPECT_EQ(dot.path.segments[2].anchor.h, corner.h + 2.0f);
  }
  EXPECT_EQ(cells.size(), 6u);
  EXPECT_EQ(ChildCount(*result), 7u);
  EXPECT_EQ(cells.count({0, 0}), 1u);
  EXPECT_EQ(cells.count({2, 1}), 1u);

  // A dot shows; between dots and outside the object nothing does.
  EXPECT_NE(FillAt(*result, {17, 14}), nullptr);
  EXPECT_EQ(FillAt(*result, {20, 13}), nullptr);
  EXPECT_EQ(FillAt(*result, {16, 21}), nullptr);

  Doc().DisposeArt(*result);
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(Doc())), "");
}

TEST_F(PatternExpansionTest, TileArtReachingBeyondItsCellIsCutByAClipGroupOfTheCell) {
  PatternDefinition* pattern = Doc().AddPattern();
  pattern->name = "Bricks";
  pattern->tileWidth = 10.0f;
  pattern->tileHeight = 8.0f;
  ASSERT_EQ(Doc().NewPatternTile(*pattern), platform::kNoError);
  Art* brick = NewRectangle(7, 1, 13, 3, pattern->tile);  // 3 beyond the right edge
  brick->style.fillPaint = true;
  brick->style.fill = platform::ThreeColor{0, 1, 0};
  Art* source = NewRectangle(0, 0, 30, 8);
  source->style.fillPaint = true;
  source->style.fill = Paint(pattern, {1, 0, 0, 1, 0, 0});
  const DocumentSnapshot before = TakeSnapshot(Doc());
  platform::HostError code = -1;
  Art* result = ExpandDuplicate(*source, kPatternFlags, &code);
  ASSERT_EQ(code, platform::kNoError);
  ASSERT_NE(result, nullptr);

  for (const Art* copy = result->firstChild->next; copy != nullptr; copy = copy->next) {
    ASSERT_EQ(copy->type, platform::kArtTypeGroup);
    EXPECT_TRUE(copy->clipped);
    const Art& cell = *copy->firstChild;
    EXPECT_TRUE(cell.style.clip);
    ASSERT_EQ(cell.path.segments.size(), 4u);
    EXPECT_EQ(cell.path.segments[2].anchor.h - cell.path.segments[0].anchor.h, 10.0f);
    EXPECT_EQ(cell.path.segments[2].anchor.v - cell.path.segments[0].anchor.v, 8.0f);
    ASSERT_NE(cell.next, nullptr);
    EXPECT_EQ(cell.next->type, platform::kArtTypeGroup);  // the tile copy
  }
  // Each cell shows its own brick up to its right edge; its neighbour's overhang is cut.
  for (const double x : {8.0, 9.9, 18.0, 28.0}) EXPECT_NE(FillAt(*result, {x, 2}), nullptr) << x;
  for (const double x : {1.0, 11.0, 22.0}) EXPECT_EQ(FillAt(*result, {x, 2}), nullptr) << x;

  Doc().DisposeArt(*result);
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(Doc())), "");
}

TEST_F(PatternExpansionTest, TheMatrixTurnsTheTilesAndCarriesTheirPaint) {
  PatternDefinition* pattern = Dots();
  Gradient* gradient = Doc().AddGradient();
  gradient->name = "Shade";
  gradient->stops.resize(2);
  Art* shaded = NewRectangle(4, 4, 6, 6, pattern->tile);
  shaded->style.fillPaint = true;
  GradientPaint shade;
  shade.gradient = gradient;
  shade.origin = {4, 4};
  shade.length = 2;
  shaded->style.fill = shade;
  Art* source = NewRectangle(-5, -5, 5, 5);
  source->style.fillPaint = true;
  source->style.fill = Paint(pattern, {0, 1, -1, 0, 0, 0});  // a quarter turn
  ASSERT_EQ(Expand(source, kPatternFlags), platform::kNoError);
  const Art& result = *TheLayer().firstArt;
  // Cell (0, 0): the dot's corner (1, 1) lands at (-1, 1); the shaded square's gradient
  // origin (4, 4) at (-4, 4) and its frame is turned.
  bool found = false;
  for (const Art* copy = result.firstChild->next; copy != nullptr; copy = copy->next) {
    const Art& dot = *copy->firstChild;
    if (dot.path.segments[0].anchor.h != -1.0f || dot.path.segments[0].anchor.v != 1.0f) continue;
    found = true;
    const GradientPaint& carried = std::get<GradientPaint>(dot.next->style.fill);
    EXPECT_EQ(carried.origin.h, -4.0f);
    EXPECT_EQ(carried.origin.v, 4.0f);
    EXPECT_EQ(carried.matrix.b, 1.0f);
    EXPECT_EQ(carried.matrix.c, -1.0f);
  }
  EXPECT_TRUE(found);
}

TEST_F(PatternExpansionTest, AStrokeIsClippedToItsOutlineAndThePlainFillStays) {
  const PatternDefinition* pattern = Dots();
  Art* source = NewPath({{0, 0}, {40, 0}, {40, 30}}, false);
  source->style.fillPaint = true;
  source->style.fill = platform::ThreeColor{1, 0, 0};
  source->style.strokePaint = true;
  source->style.stroke = Paint(pattern, {0.5f, 0, 0, 0.5f, 0, 0});  // tiles of 5 x 4
  source->style.strokeWidth = 6.0f;
  ASSERT_EQ(Expand(source, kPatternFlags), platform::kNoError);
  const Art& result = *TheLayer().firstArt;
  EXPECT_EQ(TheLayer().firstArt, TheLayer().lastArt);
  ASSERT_EQ(ChildCount(result), 2u);
  const Art& stroke = *result.firstChild;
  const Art& fill = *stroke.next;
  ASSERT_TRUE(stroke.clipped);
  const Art& outline = *stroke.firstChild;
  EXPECT_TRUE(outline.style.clip);
  EXPECT_TRUE(outline.path.closed);
  EXPECT_NE(WindingAt(outline.path, {20, 2.9}), 0);
  EXPECT_EQ(WindingAt(outline.path, {20, 3.1}), 0);
  EXPECT_NE(WindingAt(outline.path, {42.9, -2.9}), 0);  // the mitred corner
  EXPECT_EQ(WindingAt(outline.path, {40, 30.1}), 0);    // past the butt end
  EXPECT_EQ(KindOf(fill.style.fill), platform::kColorThreeColor);
  EXPECT_FALSE(fill.style.strokePaint);
  // A dot of cell (4, 0) at (20.5..21.5, 0.5..1.5) lies on the stroke and shows.
  const Color* shown = FillAt(result, {21, 1});
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(std::get<platform::ThreeColor>(*shown).green, 1.0f);
  // Inside the triangle away from the stroke the red fill shows.
  EXPECT_EQ(std::get<platform::ThreeColor>(*FillAt(result, {30, 8})).red, 1.0f);
}

TEST_F(PatternExpansionTest, APatternWithoutTileArtPaintsNothingButStillClips) {
  PatternDefinition* pattern = Doc().AddPattern();
  pattern->name = "Empty";
  pattern->tileWidth = pattern->tileHeight = 5.0f;
  Art* source = NewRectangle(0, 0, 10, 10);
  source->style.fillPaint = true;
  source->style.fill = Paint(pattern, {1, 0, 0, 1, 0, 0});
  ASSERT_EQ(Expand(source, kPatternFlags), platform::kNoError);
  const Art& result = *TheLayer().firstArt;
  EXPECT_TRUE(result.clipped);
  EXPECT_EQ(ChildCount(result), 1u);
  EXPECT_EQ(FillAt(result, {5, 5}), nullptr);
}

}  // namespace
}  // namespace zelta::host
