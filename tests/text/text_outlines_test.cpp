/*
 * Checks the two steps from characters to page outlines: shaping a run into glyphs with advances,
 * and turning a whole text into contours. Shape and Advance look up a face and shape one run with
 * HarfBuzz, which gives the tests widths to compare with; OutlineText does the whole way and
 * reports its failures in error and problem. Most expected numbers are DejaVu Sans font units,
 * which equal points at SampleRun's default size of 2048.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "host/text/text_outlines.h"
#include "host/text/text_shaping.h"
#include "platform/error_codes.h"
#include "tests/text/text_fonts.h"

namespace zelta::host {
namespace {

using testing::SampleRun;
using testing::Text;

class TextOutlinesTest : public ::testing::Test {
 protected:
  // Shapes with the face that the engine finds for the run's family and style. A missing face is
  // recorded as a failure and gives an empty list, so the test goes on without following a null
  // pointer. The same buffer serves each call, so one run's glyphs must not linger into the next.
  std::vector<ShapedGlyph> Shape(const TextRun& run) {
    FontFace* face = engine_->Find(run.fontFamily, run.fontStyle).face;
    EXPECT_NE(face, nullptr);
    std::vector<ShapedGlyph> glyphs;
    if (face != nullptr) ShapeRun(*face, run, buffer_, &glyphs);
    return glyphs;
  }
  // The run's width at its own font size, kerning and ligatures included; a run without glyphs has
  // width 0.
  double Advance(const TextRun& run) {
    double total = 0.0;
    for (const ShapedGlyph& glyph : Shape(run)) total += glyph.xAdvance;
    return total;
  }
  // Gives back the reference that hb_buffer_create handed out; GoogleTest builds a new fixture,
  // and with it a new buffer, for each test.
  void TearDown() override { hb_buffer_destroy(buffer_); }

  std::unique_ptr<TextEngine> engine_ = TextEngine::WithSystemFonts();
  hb_buffer_t* buffer_ = hb_buffer_create();
};

// The margin of 50 units makes sure that a real kerning pair is seen and not a rounding
// difference.
TEST_F(TextOutlinesTest, ShapingKernsAndJoinsLigaturesAtTheRunsSize) {
  // DejaVu Sans kerns A against V and has an "fi" ligature.
  EXPECT_LT(Advance(SampleRun("AV")), Advance(SampleRun("A")) + Advance(SampleRun("V")) - 50.0);
  EXPECT_EQ(Shape(SampleRun("fi")).size(), 1u);
  // The space keeps the letters from joining and counts as a glyph itself, though it has no
  // outline.
  EXPECT_EQ(Shape(SampleRun("f i")).size(), 3u);
  // Advances scale with the size: half the size, half the advance.
  EXPECT_DOUBLE_EQ(Advance(SampleRun("Hello", 1024.0f)) * 2.0, Advance(SampleRun("Hello")));
  EXPECT_DOUBLE_EQ(Advance(SampleRun("l")), 569.0);
}

TEST_F(TextOutlinesTest, TheLetterLIsARectangleOfStraightSides) {
  const TextOutlines outlines = OutlineText(*engine_, Text({SampleRun("l")}));
  ASSERT_EQ(outlines.error, platform::kNoError);
  ASSERT_EQ(outlines.glyphs.size(), 1u);
  ASSERT_EQ(PageContours(outlines.glyphs[0]).size(), 1u);
  const std::vector<Segment> contour = PageContours(outlines.glyphs[0])[0];
  ASSERT_EQ(contour.size(), 4u);  // the closing point is not repeated
  // Clockwise from the top left, with y running up from the baseline.
  const platform::HostPoint corners[4] = {{193, 1556}, {377, 1556}, {377, 0}, {193, 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(contour[i].anchor.h, corners[i].h);
    EXPECT_EQ(contour[i].anchor.v, corners[i].v);
    EXPECT_EQ(contour[i].in.h, corners[i].h);  // straight sides: handles retracted
    EXPECT_EQ(contour[i].out.v, corners[i].v);
  }
}

// TrueType curves are quadratic: the cubic of each is exact when both handles point at the
// one control point, two thirds of the way from each end.
TEST_F(TextOutlinesTest, QuadraticCurvesBecomeTheirExactCubics) {
  const TextOutlines outlines = OutlineText(*engine_, Text({SampleRun("o")}));
  ASSERT_EQ(outlines.glyphs.size(), 1u);
  ASSERT_EQ(PageContours(outlines.glyphs[0]).size(), 2u);  // the outer edge and the counter
  int curves = 0;
  for (const std::vector<Segment>& contour : PageContours(outlines.glyphs[0])) {
    for (std::size_t i = 0; i < contour.size(); ++i) {
      const Segment& from = contour[i];
      // The index wraps round, so the curve that closes the contour, from the last segment to the
      // first, is checked too.
      const Segment& to = contour[(i + 1) % contour.size()];
      // A straight side has both handles on their anchors and no control point to recover; the
      // sums below would give its two different ends.
      const bool straight = from.out.h == from.anchor.h && from.out.v == from.anchor.v &&
                            to.in.h == to.anchor.h && to.in.v == to.anchor.v;
      if (straight) continue;
      ++curves;
      // Undoes the two thirds. From an anchor at 0 with the control point at 30 the handle is at
      // 20, and 1.5 * 20 is 30 again; from the other end at 90 the handle is at 50, and 90 + 1.5 *
      // (50 - 90) is 30 as well.
      const double fromControlX = from.anchor.h + 1.5 * (from.out.h - from.anchor.h);
      const double fromControlY = from.anchor.v + 1.5 * (from.out.v - from.anchor.v);
      const double toControlX = to.anchor.h + 1.5 * (to.in.h - to.anchor.h);
      const double toControlY = to.anchor.v + 1.5 * (to.in.v - to.anchor.v);
      EXPECT_NEAR(fromControlX, toControlX, 1e-3);
      EXPECT_NEAR(fromControlY, toControlY, 1e-3);
    }
  }
  // Keeps the loop from passing merely because it took all sides for straight.
  EXPECT_GE(curves, 8);
}

TEST_F(TextOutlinesTest, RunsFollowOneAnotherAlongTheBaselineOntoThePage) {
  // Two runs of different sizes and fonts, moved by the matrix (scaled by 1/2, moved by 100, 50).
  const TextRun first = SampleRun("Al", 1000.0f);
  const TextRun second = SampleRun("l", 2048.0f, "DejaVu Sans", "Bold");
  const TextOutlines together =
      OutlineText(*engine_, Text({first, SampleRun(""), second}, {0.5f, 0.0f, 0.0f, 0.5f, 100.0f, 50.0f}));
  const TextOutlines alone = OutlineText(*engine_, Text({second}));
  ASSERT_EQ(together.glyphs.size(), 3u);
  ASSERT_EQ(alone.glyphs.size(), 1u);
  EXPECT_EQ(together.glyphs[0].run, 0u);
  // The empty run draws nothing but keeps its number, so run stays an index into the text's runs
  // and leads to the right paint.
  EXPECT_EQ(together.glyphs[2].run, 2u);
  const double shift = Advance(first);
  const Segment moved = PageContours(together.glyphs[2])[0][0];
  const Segment original = PageContours(alone.glyphs[0])[0][0];
  // The advance of the first run is added before the matrix applies, so it is halved too: a shift
  // of 1000 and an anchor at 200 would land at 100 + 0.5 * 1200 = 700.
  EXPECT_NEAR(moved.anchor.h, 100.0 + 0.5 * (shift + original.anchor.h), 1e-3);
  EXPECT_NEAR(moved.anchor.v, 50.0 + 0.5 * original.anchor.v, 1e-3);
}

TEST_F(TextOutlinesTest, SpacesAndUnusableSizesDrawNothing) {
  EXPECT_TRUE(OutlineText(*engine_, Text({SampleRun("   ")})).glyphs.empty());
  EXPECT_TRUE(OutlineText(*engine_, Text({})).glyphs.empty());
  // A run in no usable size neither draws nor advances.
  const TextOutlines outlines = OutlineText(
      *engine_, Text({SampleRun("WWW", 0.0f), SampleRun("W", NAN), SampleRun("W", -3.0f), SampleRun("l")}));
  ASSERT_EQ(outlines.error, platform::kNoError);
  ASSERT_EQ(outlines.glyphs.size(), 1u);
  // Still at 193, the left edge of an "l" at the very start: the three runs before it moved it by
  // nothing.
  EXPECT_EQ(PageContours(outlines.glyphs[0])[0][0].anchor.h, 193.0f);
}

TEST_F(TextOutlinesTest, RefusesOutlinesBeyondThePageAndTextWithoutAnyFont) {
  // The left edge of the "l" would come to 799900 + 193 = 800093.
  const TextOutlines far = OutlineText(*engine_, Text({SampleRun("l")}, {1, 0, 0, 1, 799900.0f, 0}));
  EXPECT_EQ(far.error, platform::kBadParameterError);
  EXPECT_TRUE(far.glyphs.empty());
  // A matrix entry that is not a number is refused in the same way as a position too far out.
  EXPECT_EQ(OutlineText(*engine_, Text({SampleRun("l")}, {NAN, 0, 0, 1, 0, 0})).error,
            platform::kBadParameterError);

  TextEngine noFonts(FcConfigCreate());
  const TextOutlines none = OutlineText(noFonts, Text({SampleRun("l")}));
  EXPECT_EQ(none.error, platform::kCantHappenError);
  // The message names the family that was asked for, so a user can tell which font is missing.
  EXPECT_NE(none.problem.find("no font found for \"DejaVu Sans\""), std::string::npos) << none.problem;
  // Text without characters needs no font.
  EXPECT_EQ(OutlineText(noFonts, Text({SampleRun("")})).error, platform::kNoError);
}

}  // namespace
}  // namespace zelta::host
