// The movie's frame as zelta-render works it out from a document.
#include <gtest/gtest.h>

#include <string>

#include "host/document/document_loader.h"
#include "tools/zelta-render/movie_frame.h"

namespace zelta::render {
namespace {

// Checks the frame for content, border and artboard against hand-worked rectangles, where top is
// the upper edge in a page that runs upwards.
TEST(MovieFrameTest, FramesFollowTheExportsRules) {
  struct Case {
    const char* name;
    std::string layers;
    MovieArea mode;
    host::RenderArea expected;  // left, top, width, height
  };
  // Its left edge, -5, is clamped to 0 and the width 30.5 cut to 30; the height 40 - 10.2 = 29.8
  // becomes 29.
  const std::string square = R"({"kind": "path", "closed": true, "segments": [[-5, 40], [30.5, 40], [30.5, 10.2], [-5, 10.2]]})";
  // Reaching to 400, it would widen the frame unmistakably if guides counted.
  const std::string guide = R"({"kind": "path", "guide": true, "segments": [[300, 300], [400, 400]]})";
  const std::string emptyGroup = R"({"kind": "group"})";
  // Half the stroke's width of 4 goes on every side, the line's ends included: 48 to 62 across and
  // 48 to 52 up. The border adds 20 more on each side, giving left 28, top 72 and 54 x 44.
  const std::string stroked = R"({"kind": "path", "segments": [[50, 50], [60, 50]], "style": {"stroke": {"color": {"kind": "grey", "grey": 1}, "width": 4}}})";
  const Case cases[] = {
      // Bounds are clamped to 0 and up; width and height cut to whole points.
      {"negative left", "[{\"art\": [" + square + "]}]", MovieArea::kContent, {0, 40, 30, 29}},
      {"guide left out", "[{\"art\": [" + square + ", " + guide + "]}]", MovieArea::kContent, {0, 40, 30, 29}},
      // An empty container counts as the point at the page origin.
      {"empty container", "[{\"art\": [" + stroked + ", " + emptyGroup + "]}]", MovieArea::kContent, {0, 52, 62, 52}},
      {"stroke widens", "[{\"art\": [" + stroked + "]}]", MovieArea::kContent, {48, 52, 14, 4}},
      {"border", "[{\"art\": [" + stroked + "]}]", MovieArea::kBorder, {28, 72, 54, 44}},
      {"artboard", "[{\"art\": [" + stroked + "]}]", MovieArea::kArtboard, {0, 100.95, 200.5, 100.95}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The odd artboard size shows cutting to twentieths of a point: 100.97 * 20 = 2019.4, cut to
    // 2019, is 100.95, while 200.5 is already exact.
    const host::DocumentLoad load = host::LoadDocumentText(
        R"({"version": 1, "artboard": {"width": 200.5, "height": 100.97}, "layers": )" + c.layers + "}");
    ASSERT_NE(load.document, nullptr) << load.error;
    const std::optional<host::RenderArea> area = MovieFrameArea(*load.document, c.mode);
    ASSERT_TRUE(area.has_value());
    EXPECT_DOUBLE_EQ(area->left, c.expected.left);
    EXPECT_DOUBLE_EQ(area->top, c.expected.top);
    EXPECT_DOUBLE_EQ(area->width, c.expected.width);
    EXPECT_DOUBLE_EQ(area->height, c.expected.height);
  }
}

// The path sits in a hidden layer and so does not count, which leaves no content at all.
TEST(MovieFrameTest, ContentOfNothingIsEmptyButTheBorderRemains) {
  const host::DocumentLoad load = host::LoadDocumentText(
      R"({"version": 1, "layers": [{"art": []}, {"visible": false, "art": [{"kind": "path", "segments": [[1, 1], [9, 9]]}]}]})");
  ASSERT_NE(load.document, nullptr) << load.error;
  EXPECT_FALSE(MovieFrameArea(*load.document, MovieArea::kContent).has_value());
  const std::optional<host::RenderArea> border = MovieFrameArea(*load.document, MovieArea::kBorder);
  ASSERT_TRUE(border.has_value());
  // With nothing to surround, the border goes 20 points each way from the page origin. Its left
  // edge may therefore be negative, unlike the clamped content.
  EXPECT_DOUBLE_EQ(border->left, -20.0);
  EXPECT_DOUBLE_EQ(border->top, 20.0);
  EXPECT_DOUBLE_EQ(border->width, 40.0);
}

}  // namespace
}  // namespace zelta::render
