/*
 * Checks that expanding a text art puts a group of outline paths in its place, and that a failed
 * expansion leaves the document's art as it was. The fixture sets the text between two paths of
 * one layer; a test fills in text_, calls ExpandTextArt or TextArtBounds with an engine and then
 * follows the firstChild and next links. Success removes the text art, so whatever a test needs
 * from it is read beforehand. The TextServices tests use documents of their own and reach the same
 * work through the table that InstallTextServices fills.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "host/document/library_services.h"
#include "host/document/art_bounds.h"
#include "host/document/document_limits.h"
#include "host/text/text_expansion.h"
#include "host/text/text_services.h"
#include "platform/error_codes.h"
#include "tests/text/text_fonts.h"

namespace zelta::host {
namespace {

using testing::SampleRun;
using testing::Text;

// Follows the sibling links from firstChild, so the result runs from the topmost child down; a
// container without children gives an empty vector.
std::vector<Art*> Children(const Art& container) {
  std::vector<Art*> children;
  for (Art* child = container.firstChild; child != nullptr; child = child->next) children.push_back(child);
  return children;
}

// A layer holding a path, text art and another path, from the top.
class TextExpansionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layer_ = document_.AddLayer();
    // AppendArt adds beneath what the layer already holds, so the order of these calls is the
    // stacking order: above_->next is text_ and text_->next is below_.
    ASSERT_EQ(document_.AppendArt(*layer_, platform::kArtTypePath, &above_), platform::kNoError);
    ASSERT_EQ(document_.AppendArt(*layer_, platform::kArtTypeText, &text_), platform::kNoError);
    ASSERT_EQ(document_.AppendArt(*layer_, platform::kArtTypePath, &below_), platform::kNoError);
  }

  Document document_;
  Layer* layer_ = nullptr;
  Art* above_ = nullptr;
  Art* text_ = nullptr;
  Art* below_ = nullptr;
  std::unique_ptr<TextEngine> engine_ = TextEngine::WithSystemFonts();
};

TEST_F(TextExpansionTest, AGroupOfGlyphsTakesTheTextsPlaceAndTheTextIsGone) {
  TextRun red = SampleRun("Hi", 24.0f);
  red.paint.fill = platform::ThreeColor{1.0f, 0.0f, 0.0f};
  // Clip and dashes are set here so that the checks on the glyph paths can show that the expansion
  // drops both.
  red.paint.clip = true;
  red.paint.dashCount = 2;
  // The leading space moves the "o" along but has no outline, so four characters give three glyph
  // objects.
  TextRun stroked = SampleRun(" o", 12.0f, "DejaVu Sans", "Bold");
  stroked.paint.strokePaint = true;
  stroked.paint.strokeWidth = 0.5f;
  text_->text = Text({red, stroked}, {1, 0, 0, 1, 10, 20});
  text_->attributes = platform::kArtHidden | platform::kArtLocked;
  platform::HostRect textBounds{};
  // Measured before the expansion, because the text art no longer exists afterwards.
  ASSERT_TRUE(TextArtBounds(*engine_, *text_, &textBounds));
  // Kept as a key for FindArt alone; once the text is expanded the pointer must not be followed.
  const platform::ArtHandle textHandle = text_;
  const std::size_t artBefore = document_.ArtCount();

  Art* group = nullptr;
  ASSERT_EQ(ExpandTextArt(*engine_, document_, *text_, &group), platform::kNoError);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(document_.FindArt(textHandle), nullptr);
  EXPECT_EQ(group->type, platform::kArtTypeGroup);
  EXPECT_EQ(group->attributes, platform::kArtHidden | platform::kArtLocked);
  EXPECT_EQ(above_->next, group);
  EXPECT_EQ(group->next, below_);
  EXPECT_EQ(group->layer, layer_);
  EXPECT_TRUE(document_.Modified());

  // One art object per glyph with an outline ("H", "i", "o"), the last glyph on top: a
  // compound path for a glyph of several contours, a path for one of a single contour.
  const std::vector<Art*> glyphs = Children(*group);
  ASSERT_EQ(glyphs.size(), 3u);
  // Indexed like glyphs, from the top, which is the reverse of reading order: index 0 is the "o"
  // of the stroked run, 1 and 2 belong to the red run.
  const std::size_t contours[3] = {2, 2, 1};  // "o" (outer edge, counter), "i" (stem, dot), "H"
  std::size_t compounds = 0;
  for (std::size_t g = 0; g < glyphs.size(); ++g) {
    SCOPED_TRACE(g);
    const bool compound = contours[g] > 1;
    EXPECT_EQ(glyphs[g]->type, compound ? platform::kArtTypeCompoundPath : platform::kArtTypePath);
    // A glyph of one contour is itself the path, so it stands as its own single member and the
    // checks below serve both shapes of result.
    const std::vector<Art*> members = compound ? Children(*glyphs[g]) : std::vector<Art*>{glyphs[g]};
    compounds += compound ? 1 : 0;
    EXPECT_EQ(members.size(), contours[g]);
    for (const Art* member : members) {
      EXPECT_EQ(member->type, platform::kArtTypePath);
      EXPECT_TRUE(member->path.closed);
      EXPECT_GE(member->path.segments.size(), 4u);
      const PathStyle& style = member->style;
      EXPECT_FALSE(style.clip);
      EXPECT_EQ(style.dashCount, 0);
      EXPECT_EQ(style.strokePaint, g == 0);
      // Grey is the fill SampleRun gives by default, which the stroked run keeps; the first run's
      // red is a three-component colour.
      EXPECT_EQ(KindOf(style.fill), g == 0 ? platform::kColorGrey : platform::kColorThreeColor);
    }
  }
  // The text goes and the group comes, then two compound paths and five contour paths are added: 3
  // - 1 + 1 + 2 + 5 = 10.
  EXPECT_EQ(document_.ArtCount(), artBefore - 1 + 1 + compounds + 5);  // 5 contours

  // The outlines cover what the text's bounds said (hidden art has bounds of its own).
  group->attributes = 0;
  // The right edge belongs to the stroked "o", so both measurements have to include half of its
  // 0.5 point stroke.
  const platform::HostRect expanded = ArtBounds(document_, *group);
  EXPECT_NEAR(expanded.left, textBounds.left, 1e-3);
  EXPECT_NEAR(expanded.top, textBounds.top, 1e-3);
  EXPECT_NEAR(expanded.right, textBounds.right, 1e-3);
  EXPECT_NEAR(expanded.bottom, textBounds.bottom, 1e-3);
}

// At 2048 points the "l" spans 193 to 377 across and 0 to 1556 up. Moved by (1000, -500) that is
// 1193 to 1377 and -500 to 1056.
TEST_F(TextExpansionTest, BoundsAreTheOutlinesGrownByHalfTheStroke) {
  text_->text = Text({SampleRun("l")}, {1, 0, 0, 1, 1000, -500});
  platform::HostRect bounds{};
  ASSERT_TRUE(TextArtBounds(*engine_, *text_, &bounds));
  EXPECT_FLOAT_EQ(bounds.left, 1193.0f);
  EXPECT_FLOAT_EQ(bounds.right, 1377.0f);
  EXPECT_FLOAT_EQ(bounds.top, 1056.0f);
  EXPECT_FLOAT_EQ(bounds.bottom, -500.0f);

  text_->text.runs[0].paint.strokePaint = true;
  // Half of the 10 point stroke lies outside the outline, so the left edge moves from 1193 to 1188
  // and the top from 1056 to 1061.
  text_->text.runs[0].paint.strokeWidth = 10.0f;
  ASSERT_TRUE(TextArtBounds(*engine_, *text_, &bounds));
  EXPECT_FLOAT_EQ(bounds.left, 1188.0f);
  EXPECT_FLOAT_EQ(bounds.top, 1061.0f);

  // Without any outline there are no bounds to give, and the result is false; art that is not text
  // gets the same answer.
  text_->text = Text({SampleRun(" ")});
  EXPECT_FALSE(TextArtBounds(*engine_, *text_, &bounds));
  EXPECT_FALSE(TextArtBounds(*engine_, *above_, &bounds));
}

// Having nothing to draw is not an error: the text is still replaced, by a group without children.
TEST_F(TextExpansionTest, TextWithoutOutlinesBecomesAnEmptyGroup) {
  text_->text = Text({SampleRun("  ")});
  Art* group = nullptr;
  ASSERT_EQ(ExpandTextArt(*engine_, document_, *text_, &group), platform::kNoError);
  EXPECT_EQ(group->firstChild, nullptr);
  EXPECT_EQ(above_->next, group);
}

// Each failure leaves the document as it was: the text in its place, nothing added.
TEST_F(TextExpansionTest, AFailureChangesNothing) {
  // FcConfigCreate makes a fontconfig configuration that holds no fonts, so every font lookup of
  // this engine comes up empty.
  TextEngine noFonts(FcConfigCreate());
  struct Case {
    const char* what;
    TextEngine* engine;
    platform::HostMatrix matrix;
    platform::HostError expected;
  };
  const Case cases[] = {
      {"no font at all", &noFonts, {1, 0, 0, 1, 0, 0}, platform::kCantHappenError},
      {"beyond the page", engine_.get(), {1, 0, 0, 1, 0, -799990.0f}, platform::kBadParameterError},
  };
  // One text art serves both cases, with a new matrix each time; that works because a failed
  // expansion leaves it in the document.
  text_->text = Text({SampleRun("Hello")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    text_->text.matrix = c.matrix;
    const std::size_t artBefore = document_.ArtCount();
    // Segments are counted as well as art, so path data left behind by a half-finished expansion
    // would show even if the objects were gone.
    const std::size_t segmentsBefore = document_.SegmentTotal();
    Art* group = nullptr;
    EXPECT_EQ(ExpandTextArt(*c.engine, document_, *text_, &group), c.expected);
    EXPECT_EQ(group, nullptr);
    EXPECT_EQ(document_.ArtCount(), artBefore);
    EXPECT_EQ(document_.SegmentTotal(), segmentsBefore);
    EXPECT_EQ(above_->next, text_);
  }
  Art* group = nullptr;
  // Art of another type is refused before anything is replaced.
  EXPECT_EQ(ExpandTextArt(*engine_, document_, *above_, &group), platform::kBadParameterError);
}

TEST_F(TextExpansionTest, OutlinesTooDeepForTheDocumentAreTakenBackWhole) {
  // Text at the deepest level but one: its group fits, the glyphs' paths would not.
  Art* container = nullptr;
  ASSERT_EQ(document_.AppendArt(*layer_, platform::kArtTypeGroup, &container), platform::kNoError);
  // Counting the layer's top art as level 1, the loop ends with container at kMaxArtNesting - 2
  // and the text goes one below. With a limit of 10, container is at level 8 and the text at 9.
  // The call may write to container while using it, since the reference to the old group is bound
  // first.
  for (int level = 2; level < kMaxArtNesting - 1; ++level) {
    ASSERT_EQ(document_.AppendChild(*container, platform::kArtTypeGroup, &container), platform::kNoError);
  }
  Art* deep = nullptr;
  ASSERT_EQ(document_.AppendChild(*container, platform::kArtTypeText, &deep), platform::kNoError);
  // Both letters have a counter and so need a compound path with the contours one level lower
  // still, which is past the limit after the group has found room.
  deep->text = Text({SampleRun("ab")});
  const std::size_t artBefore = document_.ArtCount();
  Art* group = nullptr;
  EXPECT_EQ(ExpandTextArt(*engine_, document_, *deep, &group), platform::kBadParameterError);
  EXPECT_EQ(document_.ArtCount(), artBefore);
  EXPECT_EQ(container->firstChild, deep);
  EXPECT_EQ(deep->next, nullptr);
}

TEST(TextServices, InstallingPutsExpansionAndBoundsIntoTheHostsTable) {
  // The table's entries are used below, so they have to be installed first.
  InstallTextServices();
  LibraryServices& services = TheLibraryServices();
  ASSERT_NE(services.expandText, nullptr);
  ASSERT_NE(services.textBounds, nullptr);
  Document document;
  Art* text = nullptr;
  ASSERT_EQ(document.AppendArt(*document.AddLayer(), platform::kArtTypeText, &text), platform::kNoError);
  text->text = Text({SampleRun("l")});
  platform::HostRect bounds{};
  ASSERT_TRUE(services.textBounds(*text, &bounds));
  EXPECT_FLOAT_EQ(bounds.left, 193.0f);
  Art* group = nullptr;
  ASSERT_EQ(services.expandText(document, *text, &group), platform::kNoError);
  // The text was the layer's first art, so the group has to take over the layer's own link, not a
  // sibling's.
  EXPECT_EQ(document.LayerAt(0)->firstArt, group);
  EXPECT_EQ(document.ArtCount(), 2u);  // the group and the path of "l"
}

TEST(TextServices, CarriedOutlinesWinOverTheFont) {
  InstallTextServices();
  LibraryServices& services = TheLibraryServices();
  Document document;
  Art* text = nullptr;
  ASSERT_EQ(document.AppendArt(*document.AddLayer(), platform::kArtTypeText, &text), platform::kNoError);
  TextContent content = Text({SampleRun("l")}, {1, 0, 0, 1, 50, 60});
  // One glyph with one contour of three corners; the handles lie on their anchors, so the sides
  // are straight.
  content.runs[0].glyphs = {{{Segment{{0, 0}, {0, 0}, {0, 0}, false}, Segment{{5, 0}, {5, 0}, {5, 0}, false},
                              Segment{{5, 5}, {5, 5}, {5, 5}, false}}}};
  ASSERT_EQ(document.SetText(*text, content), platform::kNoError);
  platform::HostRect bounds{};
  ASSERT_TRUE(services.textBounds(*text, &bounds));
  // Carried outlines pass through the text's matrix: 0 to 5 across becomes 50 to 55, and the top
  // is 60 + 5 = 65. The font's "l" would have begun at 50 + 193 = 243.
  EXPECT_EQ(bounds.left, 50.0f);
  EXPECT_EQ(bounds.right, 55.0f);
  EXPECT_EQ(bounds.top, 65.0f);
  Art* group = nullptr;
  ASSERT_EQ(services.expandText(document, *text, &group), platform::kNoError);
  ASSERT_NE(group->firstChild, nullptr);
  EXPECT_EQ(group->firstChild->next, nullptr);
  // The three carried corners arrive as they were given, already in page coordinates: the second
  // one is at 50 + 5 = 55.
  ASSERT_EQ(group->firstChild->path.segments.size(), 3u);
  EXPECT_EQ(group->firstChild->path.segments[1].anchor.h, 55.0f);
}

}  // namespace
}  // namespace zelta::host
