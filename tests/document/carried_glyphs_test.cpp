// Text art that carries its glyph outlines: its files, its totals and limits, and its bounds
// and expansion, which need no text service (so they work in every build).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/document/art_bounds.h"
#include "host/document/document_limits.h"
#include "host/document/document_loader.h"
#include "host/document/document_snapshot.h"
#include "host/document/document_writer.h"
#include "host/document/expand_art.h"
#include "host/document/library_services.h"
#include "platform/error_codes.h"
#include "tests/document/document_fixture.h"

namespace zelta::host {
namespace {

using platform::kBadParameterError;
using platform::kNoError;

// The comparison is exact, with no tolerance, and covers the anchors, both handles and the corner
// flag. Order counts at each level: glyphs in a run, contours in a glyph, segments in a contour.
// Sizes are compared before a level is indexed, so the subscripts into b stay in range, and two
// empty lists are equal.
bool SameGlyphs(const std::vector<GlyphContours>& a, const std::vector<GlyphContours>& b) {
  const auto same = [](platform::HostPoint p, platform::HostPoint q) { return p.h == q.h && p.v == q.v; };
  if (a.size() != b.size()) return false;
  for (std::size_t g = 0; g < a.size(); ++g) {
    if (a[g].size() != b[g].size()) return false;
    for (std::size_t c = 0; c < a[g].size(); ++c) {
      if (a[g][c].size() != b[g][c].size()) return false;
      for (std::size_t i = 0; i < a[g][c].size(); ++i) {
        const Segment& x = a[g][c][i];
        const Segment& y = b[g][c][i];
        if (!same(x.anchor, y.anchor) || !same(x.in, y.in) || !same(x.out, y.out) || x.corner != y.corner)
          return false;
      }
    }
  }
  return true;
}

// A square glyph (4 segments), a space (no contours), and a glyph of two contours (4 + 3
// segments, the second curved) in a stroked run; text space moved to (100, 200) and scaled.
constexpr const char* kCarried = R"({
  "version": 1,
  "layers": [{"name": "all", "art": [
    {"kind": "path", "name": "above", "segments": [[0, 0], [1, 1]]},
    {"kind": "text", "name": "imported", "matrix": [2, 0, 0, 2, 100, 200], "runs": [
      {"characters": "o ", "fontFamily": "No Such Font", "fontSize": 20,
       "glyphs": [[[[0, 0], [10, 0], [10, 10], [0, 10]]], []]},
      {"characters": "8", "fontFamily": "No Such Font",
       "style": {"fill": {"color": {"kind": "grey", "grey": 0.5}},
                 "stroke": {"color": {"kind": "grey", "grey": 1}, "width": 2}},
       "glyphs": [[[[20, 0], [30, 0], [30, 10], [20, 10]],
                   [{"anchor": [22, 2], "out": [24, 8]}, [28, 2], {"anchor": [25, 5], "in": [26, 1], "corner": true}]]]}]}
  ]}]})";

// Tests on this fixture start with kCarried loaded and both text services switched off, so the
// bounds and expansion they see must come from the outlines in the document.
class CarriedGlyphsTest : public OpenDocumentTest {
 protected:
  void SetUp() override {
    OpenDocumentTest::SetUp();
    Open(kCarried);
    // No fonts: as in the Windows build.
    saved_ = TheLibraryServices();
    TheLibraryServices().expandText = nullptr;
    TheLibraryServices().textBounds = nullptr;
  }
  void TearDown() override {
    // The services table outlives the test, so it is put back here; otherwise later tests in the
    // same run would find no text service.
    TheLibraryServices() = saved_;
    OpenDocumentTest::TearDown();
  }
  LibraryServices saved_;
};

TEST_F(CarriedGlyphsTest, GlyphsLoadRoundTripAndCountWithTheDocumentsSegments) {
  const Art* text = Named("imported");
  ASSERT_EQ(text->text.runs.size(), 2u);
  ASSERT_EQ(text->text.runs[0].glyphs.size(), 2u);
  // The space keeps an entry of its own without contours, so a character that draws nothing does
  // not shift the glyph indexes of the run.
  EXPECT_TRUE(text->text.runs[0].glyphs[1].empty());
  const GlyphContours& eight = text->text.runs[1].glyphs.at(0);
  ASSERT_EQ(eight.size(), 2u);
  // Glyph points stay in text space: the 8 of the file is kept, not turned into 2 * 8 + 200 = 216
  // by the matrix of the text.
  EXPECT_EQ(eight[1][0].out.v, 8.0f);
  EXPECT_TRUE(eight[1][2].corner);
  // The path "above" has 2 segments. The text adds 4 for the square, 0 for the space and 4 + 3 for
  // the last glyph.
  EXPECT_EQ(Doc().SegmentTotal(), 2u + 11u);

  const std::string written = DocumentToText(Doc());
  const DocumentLoad again = LoadDocumentText(written);
  ASSERT_NE(again.document, nullptr) << again.error;
  EXPECT_EQ(DescribeDifferences(TakeSnapshot(Doc()), TakeSnapshot(*again.document)), "");
  // Writing the reloaded document must give the same text again, which catches output that drifts
  // although the snapshots agree.
  EXPECT_EQ(DocumentToText(*again.document), written);
  EXPECT_NE(written.find("\"glyphs\""), std::string::npos);
  // A change of a carried point shows in the snapshot.
  const DocumentSnapshot before = TakeSnapshot(Doc());
  TextContent moved = text->text;
  // Run 1, glyph 0, contour 1, segment 1 is the point [28, 2], which becomes [29, 2]. The number
  // of segments stays the same, so only the coordinates can reveal the change.
  moved.runs[1].glyphs[0][1][1].anchor.h += 1;
  ASSERT_EQ(Doc().SetText(*Named("imported"), moved), kNoError);
  EXPECT_NE(DescribeDifferences(before, TakeSnapshot(Doc())), "");

  Art* copy = nullptr;
  ASSERT_EQ(Doc().DuplicateArt(*Named("imported"), platform::kPlaceAbove, *Named("imported"), &copy), kNoError);
  EXPECT_TRUE(SameGlyphs(copy->text.runs[1].glyphs, moved.runs[1].glyphs));
  // Original and copy count 11 segments each; disposing of the copy gives its 11 back.
  EXPECT_EQ(Doc().SegmentTotal(), 2u + 22u);
  Doc().DisposeArt(*copy);
  EXPECT_EQ(Doc().SegmentTotal(), 2u + 11u);
}

// Each bad content starts again from kept, so it breaks one rule at a time and a refusal can be
// put down to that rule.
TEST_F(CarriedGlyphsTest, TheModelRefusesGlyphsBeyondItsLimits) {
  Art& text = *Named("imported");
  const TextContent kept = text.text;
  TextContent bad = kept;
  bad.runs[0].glyphs[0].emplace_back();  // an empty contour
  EXPECT_EQ(Doc().SetText(text, bad), kBadParameterError);
  bad = kept;
  // Run 0 alone is now exactly at the limit, and the one glyph of run 1 goes past it, so the count
  // has to run over the whole text and not over each run.
  bad.runs[0].glyphs.resize(kMaxTextGlyphs);  // with the run's other glyph, one too many
  EXPECT_EQ(Doc().SetText(text, bad), kBadParameterError);
  bad = kept;
  // The contours have one segment each, so none is empty and their number is what gets refused.
  bad.runs[0].glyphs[0].assign(kMaxGlyphContours + 1, {Segment{}});
  EXPECT_EQ(Doc().SetText(text, bad), kBadParameterError);
  bad = kept;
  bad.runs[0].glyphs[0][0].resize(kMaxSegmentsPerPath + 1);
  EXPECT_EQ(Doc().SetText(text, bad), kBadParameterError);
  // A refused SetText leaves both the old glyphs and the segment total as they were.
  EXPECT_TRUE(SameGlyphs(text.text.runs[0].glyphs, kept.runs[0].glyphs));
  EXPECT_EQ(Doc().SegmentTotal(), 2u + 11u);
}

TEST_F(CarriedGlyphsTest, BoundsAndExpansionUseTheCarriedOutlinesWithoutAFont) {
  Doc().SetOrigin({0, 0});
  // The square from (100, 200) to (120, 220); the stroked glyph to x 160, grown by 1.
  const platform::HostRect bounds = ArtBounds(Doc(), *Named("imported"));
  EXPECT_FLOAT_EQ(bounds.left, 100);
  // The stroke adds half its width of 2 in page units: 200 - 1 = 199. Were it scaled by the matrix
  // as the points are, it would add 2. The left edge stays at 100 because the square there has no
  // stroke.
  EXPECT_FLOAT_EQ(bounds.bottom, 199);
  EXPECT_FLOAT_EQ(bounds.right, 161);
  EXPECT_FLOAT_EQ(bounds.top, 221);

  Art* text = Named("imported");
  // The outlines are copied before the expansion, because the group takes the place of the text
  // art and the placed paths are compared with them afterwards.
  const TextContent content = text->text;
  text->attributes = platform::kArtLocked;
  Art* group = nullptr;
  ASSERT_EQ(ExpandArt(Doc(), *text, platform::kExpandText, nullptr, &group), kNoError);
  ASSERT_EQ(group->type, platform::kArtTypeGroup);
  EXPECT_EQ(group->attributes, platform::kArtLocked);
  // The group stands where the text stood, directly after "above", and has taken over its locked
  // attribute.
  EXPECT_EQ(group->prior, Named("above"));
  // The last glyph topmost: a compound path of its two contours; then the square.
  const Art* compound = group->firstChild;
  ASSERT_EQ(compound->type, platform::kArtTypeCompoundPath);
  const Art* square = compound->next;
  ASSERT_NE(square, nullptr);
  // The space has no contours and so leaves no art behind: two children come from three glyphs.
  EXPECT_EQ(square->next, nullptr);
  ASSERT_EQ(square->type, platform::kArtTypePath);
  // Exact equality works because these small whole numbers, doubled and shifted, have no rounding
  // in a float. The point [10, 10] becomes (120, 220). A failed ASSERT leaves just this lambda,
  // not the test.
  const auto expectPlaced = [](const Art& path, const std::vector<Segment>& contour) {
    ASSERT_EQ(path.path.segments.size(), contour.size());
    EXPECT_TRUE(path.path.closed);
    for (std::size_t i = 0; i < contour.size(); ++i) {
      const Segment& page = path.path.segments[i];
      EXPECT_EQ(page.anchor.h, 2 * contour[i].anchor.h + 100);
      EXPECT_EQ(page.anchor.v, 2 * contour[i].anchor.v + 200);
      EXPECT_EQ(page.in.h, 2 * contour[i].in.h + 100);
      EXPECT_EQ(page.out.v, 2 * contour[i].out.v + 200);
      EXPECT_EQ(page.corner, contour[i].corner);
    }
  };
  expectPlaced(*square, content.runs[0].glyphs[0][0]);
  // The run "o " names no style and so gets the default paint, a fill without a stroke; the other
  // run passes on its own stroke.
  EXPECT_TRUE(square->style.fillPaint);
  EXPECT_FALSE(square->style.strokePaint);
  const Art* first = compound->firstChild;
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->next, nullptr);
  expectPlaced(*first, content.runs[1].glyphs[0][0]);
  expectPlaced(*first->next, content.runs[1].glyphs[0][1]);
  EXPECT_TRUE(first->style.strokePaint);
  EXPECT_EQ(first->style.strokeWidth, 2.0f);
  EXPECT_EQ(Doc().SegmentTotal(), 2u + 11u);  // moved from the text into the paths
}

TEST_F(CarriedGlyphsTest, OutlinesBeyondThePageAreNotExpanded) {
  Art* text = Named("imported");
  TextContent far = text->text;
  // Glyph and matrix are each accepted by themselves. Only their product goes too far: the
  // rightmost point, h = 30, lands at 2 * 30 + 799990 = 800050.
  far.matrix.tx = 799990.0f;
  ASSERT_EQ(Doc().SetText(*text, far), kNoError);
  const DocumentSnapshot before = TakeSnapshot(Doc());
  Art* result = nullptr;
  EXPECT_EQ(ExpandArt(Doc(), *text, platform::kExpandText, nullptr, &result), kBadParameterError);
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(Doc())), "");
  // Outlines that cannot be placed count as no geometry, so the bounds collapse to the ruler
  // origin.
  EXPECT_EQ(ArtBounds(Doc(), *text).right, 0);
}

TEST(CarriedGlyphFiles, MalformedGlyphsAreRefusedWithPathAndReason) {
  const auto document = [](const std::string& glyphs) {
    return R"({"version": 1, "layers": [{"art": [{"kind": "text", "runs": [{"characters": "a", )"
           R"("fontFamily": "F", "glyphs": )" + glyphs + "}]}]}]}";
  };
  std::string tooManyContours = "[[";
  // The loop includes its upper bound and so writes one contour more than allowed.
  for (std::size_t i = 0; i <= kMaxGlyphContours; ++i) tooManyContours += (i > 0 ? ", " : "") + std::string("[[0, 0]]");
  tooManyContours += "]]";
  // The path in a message gives run, glyph, contour and segment in that order. In "[[[[0, 0]],
  // []]]" glyph 0 has a good contour 0 and an empty contour 1, hence glyphs[0][1].
  const struct {
    const char* what;
    std::string glyphs;
    std::string expected;
  } cases[] = {
      {"glyphs not an array", "{}", "layers[0].art[0].runs[0].glyphs: must be an array"},
      {"a glyph not an array", "[3]", "layers[0].art[0].runs[0].glyphs[0]: must be an array"},
      {"an empty contour", "[[[[0, 0]], []]]",
       "layers[0].art[0].runs[0].glyphs[0][1]: a glyph's contour has at least one segment"},
      {"a bad segment", "[[[[0, 0], {\"in\": [1, 1]}]]]",
       "layers[0].art[0].runs[0].glyphs[0][0][1]: missing key \"anchor\""},
      {"a point beyond the coordinates", "[[[[900000, 0]]]]", "layers[0].art[0].runs[0].glyphs[0][0][0]"},
      {"too many contours", tooManyContours, "layers[0].art[0].runs[0].glyphs[0]: more than 1024 contours in a glyph"},
  };
  for (const auto& refused : cases) {
    SCOPED_TRACE(refused.what);
    const DocumentLoad load = LoadDocumentText(document(refused.glyphs));
    EXPECT_EQ(load.document, nullptr);
    // The expected text may be a part of the message; the case with a point beyond the coordinates
    // checks the path alone.
    EXPECT_NE(load.error.find(refused.expected), std::string::npos) << load.error;
  }
}

}  // namespace
}  // namespace zelta::host
