// Compound paths: their visible members fill together, even-odd, with the paint of the
// topmost one, so expanding the paint of a member or of the compound path itself expands the
// whole compound path and puts the result in its place. Holes stay holes.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "tests/expand/expand_fixture.h"
#include "tests/expand/gradient_colour_at.h"
#include "tests/expand/paint_at_point.h"

namespace zelta::host {
namespace {

enum class Paint { kPattern, kTwelveStops };
enum class Subject { kMember, kCompoundPath };

class CompoundExpansionTest : public ExpandTest {
 protected:
  // A pattern whose tile covers its whole 4 x 4 cell: the tiles paint every point of the area.
  PatternPaint SolidPattern() {
    PatternDefinition* pattern = Doc().AddPattern();
    pattern->name = "Solid";
    pattern->tileWidth = 4.0f;
    pattern->tileHeight = 4.0f;
    EXPECT_EQ(Doc().NewPatternTile(*pattern), platform::kNoError);
    Art* tile = NewRectangle(0, 0, 4, 4, pattern->tile);
    tile->style.fillPaint = true;
    tile->style.fill = Rgb(0, 0.5f, 0);
    return PatternPaint{pattern, {1, 0, 0, 1, 1, 1}};
  }
  GradientPaint TwelveStops() {
    Gradient* gradient = Doc().AddGradient();
    gradient->name = "Twelve";
    for (int i = 0; i < 12; ++i) {
      GradientStop stop;
      stop.rampPoint = 100.0f * static_cast<float>(i) / 11.0f;
      stop.color = Rgb(static_cast<float>(i % 2), static_cast<float>(i) / 11.0f, 1.0f);
      gradient->stops.push_back(stop);
    }
    GradientPaint paint;
    paint.gradient = gradient;
    paint.origin = {0.0f, 20.0f};
    paint.length = 40.0f;
    return paint;
  }
  Color PaintOf(Paint paint) {
    if (paint == Paint::kPattern) return SolidPattern();
    return TwelveStops();
  }

  // [0, 40]² with a hole [10, 30]² and an island [15, 25]² in it, every member running the
  // same way round, under a hidden plain member that would cover the hole; a path above and
  // one below.
  Art* RingWithIsland(const Color& paint) {
    above_ = NewRectangle(100, 100, 110, 110);
    Art* compound = NewArt(platform::kArtTypeCompoundPath);
    compound->name = "ring";
    compound->attributes = platform::kArtSelected;
    Art* cover = NewRectangle(5, 5, 35, 35, compound);
    cover->attributes = platform::kArtHidden;
    cover->style.fillPaint = true;
    cover->style.fill = Rgb(1, 0, 0);
    for (const float inset : {0.0f, 10.0f, 15.0f}) {
      Art* member = NewRectangle(inset, inset, 40 - inset, 40 - inset, compound);
      member->style.fillPaint = true;
      member->style.fill = paint;
      members_.push_back(member);
    }
    below_ = NewRectangle(200, 200, 210, 210);
    return compound;
  }

  Art* above_ = nullptr;
  Art* below_ = nullptr;
  std::vector<Art*> members_;
};

class CompoundFillTest : public CompoundExpansionTest,
                         public ::testing::WithParamInterface<std::tuple<Paint, Subject>> {};

TEST_P(CompoundFillTest, TheWholeCompoundPathIsExpandedInItsPlaceAndItsHolesStayOpen) {
  const auto [paint, subject] = GetParam();
  Art* compound = RingWithIsland(PaintOf(paint));
  const Color original = members_.front()->style.fill;
  // What the compound path paints, on a grid over it and around it.
  std::vector<std::pair<PlanePoint, bool>> expected;
  for (double y = -2.31; y < 43; y += 1.71)
    for (double x = -2.13; x < 43; x += 1.93) expected.push_back({{x, y}, FillAt(*compound, {x, y}) != nullptr});

  Art* expanded = subject == Subject::kMember ? members_[1] : compound;
  ASSERT_EQ(Expand(expanded, paint == Paint::kPattern ? kPatternFlags : kManyStopFlags), platform::kNoError);

  EXPECT_EQ(Doc().FindArt(compound), nullptr);
  for (Art* member : members_) EXPECT_EQ(Doc().FindArt(member), nullptr);
  Art* result = above_->next;
  ASSERT_NE(result, below_);
  EXPECT_EQ(result->next, below_);
  EXPECT_EQ(result->name, "ring");
  EXPECT_EQ(result->attributes, platform::kArtSelected);
  ASSERT_EQ(result->type, platform::kArtTypeGroup);
  ASSERT_TRUE(result->clipped);
  const Art& clip = *result->firstChild;
  ASSERT_EQ(clip.type, platform::kArtTypePath);
  EXPECT_TRUE(clip.style.clip);
  EXPECT_TRUE(Doc().Modified());

  int painted = 0;
  for (const auto& [p, inside] : expected) {
    // The clipping path covers the compound path's area under either fill rule: non-zero as
    // the host clips, even-odd as a movie fills.
    const int winding = WindingAt(clip.path, p);
    EXPECT_EQ(winding != 0, inside) << p.x << ", " << p.y;
    EXPECT_EQ(winding % 2 != 0, inside) << p.x << ", " << p.y;
    const Color* shown = FillAt(*result, p);
    ASSERT_EQ(shown != nullptr, inside) << p.x << ", " << p.y;
    if (!inside) continue;
    ++painted;
    if (paint == Paint::kTwelveStops) {
      const auto a = GradientColourAt(std::get<GradientPaint>(*shown), p);
      const auto b = GradientColourAt(std::get<GradientPaint>(original), p);
      ASSERT_TRUE(a && b);
      for (int c = 0; c < 3; ++c) EXPECT_NEAR((*a)[c], (*b)[c], 2e-3) << p.x << ", " << p.y;
    }
  }
  EXPECT_GT(painted, 200);
  EXPECT_EQ(FillAt(*result, {20, 20}) != nullptr, true);  // the island
  EXPECT_EQ(FillAt(*result, {12, 20}), nullptr);          // the hole
}

INSTANTIATE_TEST_SUITE_P(PaintAndSubject, CompoundFillTest,
                         ::testing::Combine(::testing::Values(Paint::kPattern, Paint::kTwelveStops),
                                            ::testing::Values(Subject::kMember, Subject::kCompoundPath)),
                         [](const ::testing::TestParamInfo<std::tuple<Paint, Subject>>& param) {
                           return std::string(std::get<0>(param.param) == Paint::kPattern ? "Pattern" : "TwelveStops") +
                                  (std::get<1>(param.param) == Subject::kMember ? "OfAMember" : "OfTheCompoundPath");
                         });

// A pattern stroke is clipped to each member's outline; the plain fill stays a compound path.
TEST_F(CompoundExpansionTest, AStrokeIsClippedToEachMembersOutlineAndAPlainFillStaysCompound) {
  const PatternPaint pattern = SolidPattern();
  Art* compound = NewArt(platform::kArtTypeCompoundPath);
  for (const float inset : {0.0f, 10.0f}) {
    Art* member = NewRectangle(inset, inset, 40 - inset, 40 - inset, compound);
    member->style.fillPaint = true;
    member->style.fill = Rgb(0, 0, 1);
    member->style.strokePaint = true;
    member->style.stroke = pattern;
    member->style.strokeWidth = 2.0f;
  }
  ASSERT_EQ(Expand(compound->lastChild, kPatternFlags), platform::kNoError);
  const Art* result = TheLayer().firstArt;
  ASSERT_EQ(result->type, platform::kArtTypeGroup);
  ASSERT_EQ(ChildCount(*result), 2u);
  const Art& stroke = *result->firstChild;
  const Art& fill = *stroke.next;
  ASSERT_EQ(ChildCount(stroke), 2u);
  for (const Art* outline = stroke.firstChild; outline != nullptr; outline = outline->next) {
    EXPECT_TRUE(outline->clipped);
    EXPECT_TRUE(outline->firstChild->style.clip);
  }
  ASSERT_EQ(fill.type, platform::kArtTypeCompoundPath);
  for (const Art* member = fill.firstChild; member != nullptr; member = member->next) {
    EXPECT_TRUE(member->style.fillPaint);
    EXPECT_FALSE(member->style.strokePaint);
  }

  // On either member's line: the tiles; in the ring: the fill; in the hole and outside: nothing.
  const auto shownAt = [&](PlanePoint p) -> std::string {
    const Color* shown = FillAt(*result, p);
    if (shown == nullptr) return "nothing";
    const auto* rgb = std::get_if<platform::ThreeColor>(shown);
    if (rgb == nullptr) return "other paint";
    return rgb->green == 0.5f ? "tiles" : rgb->blue == 1.0f ? "fill" : "other colour";
  };
  for (const double x : {-0.5, 0.5, 9.5, 10.5}) EXPECT_EQ(shownAt({x, 20.3}), "tiles") << x;
  EXPECT_EQ(shownAt({5, 20.3}), "fill");
  EXPECT_EQ(shownAt({20, 20.3}), "nothing");
  EXPECT_EQ(shownAt({-1.5, 20.3}), "nothing");
}

// A compound path whose topmost visible member has plain paint is painted plainly: nothing
// to expand, whatever the other members hold.
TEST_F(CompoundExpansionTest, APlainTopmostMemberLeavesTheCompoundPathAsItIs) {
  Art* compound = NewArt(platform::kArtTypeCompoundPath);
  Art* top = NewRectangle(0, 0, 40, 40, compound);
  top->style.fillPaint = true;
  top->style.fill = Rgb(0, 0, 1);
  Art* patterned = NewRectangle(10, 10, 30, 30, compound);
  patterned->style.fillPaint = true;
  patterned->style.fill = SolidPattern();
  const DocumentSnapshot before = TakeSnapshot(Doc());
  EXPECT_EQ(Expand(patterned, kPatternFlags), platform::kNoError);
  EXPECT_EQ(Doc().FindArt(compound), compound);
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(Doc())), "");
  EXPECT_FALSE(Doc().Modified());
}

}  // namespace
}  // namespace zelta::host
