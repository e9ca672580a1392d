// The art tree in the movie: stacking depths across groups and layers, clip groups as
// clipping layers over exactly the depths of their contents.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/export_fixture.h"

namespace zelta::e2e {
namespace {

Json Square(double left, Json style = Fill(Rgb(0, 0, 1))) {
  return RectangleOf(left, 200, left + 100, 100, std::move(style));
}

Json ClipPath() { return RectangleOf(0, 500, 500, 0, ClipStyle()); }

TEST_F(ExportTest, DepthsCountDownThroughGroupsAndLayersAndClipGroupsCoverTheirContents) {
  struct Case {
    const char* name;
    Json layers;
    const char* placements;  // id@depth[/clip depth], in file order
  };
  const Case cases[] = {
      {"two layers in one file continue the depths",
       {LayerOf({Square(0), Square(100)}), LayerOf({Square(200)})}, "1@16383 2@16382 3@16381"},
      {"nested groups are walked in order",
       {LayerOf({GroupOf({GroupOf({Square(0)}), Square(100)}), Square(200)})},
       "1@16383 2@16382 3@16381"},
      // The contents take d, d-1, ...; the clipping path goes below them, clipping up to d.
      {"clip group", {LayerOf({GroupOf({ClipPath(), Square(0), Square(100)}, true)})},
       "1@16383 2@16382 3@16381/16383"},
      {"clip group after other art",
       {LayerOf({Square(300), GroupOf({ClipPath(), Square(0)}, true)})},
       "1@16383 2@16382 3@16381/16382"},
      {"empty clip group clips nothing", {LayerOf({GroupOf({ClipPath()}, true)})}, "1@16383/16383"},
      {"nested clip groups",
       {LayerOf({GroupOf({ClipPath(), GroupOf({ClipPath(), Square(0)}, true), Square(100)}, true)})},
       "1@16383 2@16382/16383 3@16381 4@16380/16383"},
      {"a hidden clipping path leaves the contents unclipped",
       {LayerOf({GroupOf({Hidden(ClipPath()), Square(0), Square(100)}, true)})},
       "1@16383 2@16382"},
      // Without the clip flag on its first path the group is an ordinary container.
      {"clip group whose first path is no clipping path",
       {LayerOf({GroupOf({Square(300), Square(0)}, true)})}, "1@16383 2@16382"},
      {"hidden layers add nothing",
       {LayerOf({Square(0)}, "hidden", false), LayerOf({Square(100), GroupOf({ClipPath(), Square(0)}, true)})},
       "1@16383 2@16382 3@16381/16382"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(DocumentOf(c.layers));
    ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
    const zmv::Movie movie = ReadMovie();
    EXPECT_EQ(Placements(movie), c.placements);
    EXPECT_EQ(movie.frames, 1u);
    EXPECT_TRUE(movie.endTagSeen);
  }
}

// A clipping path without paint of its own is a solid red shape with a red hairline: the
// player takes its outline only.
TEST_F(ExportTest, ClippingPathsWithoutPaintGetTheClippingStyle) {
  Open(DocumentOf({LayerOf({GroupOf({ClipPath(), Square(0)}, true)})}));
  ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
  const zmv::Movie movie = ReadMovie();
  const zmv::ShapeDefinition& clip = ShapeWithId(movie, 2);
  ASSERT_EQ(clip.fills.size(), 1u);
  EXPECT_EQ(clip.fills[0].kind, zmv::FillKind::Solid);
  EXPECT_EQ(Hex(clip.fills[0].colour), "#FF0000");
  ASSERT_EQ(clip.lines.size(), 1u);
  EXPECT_EQ(clip.lines[0].width, 1);
  EXPECT_EQ(Hex(clip.lines[0].colour), "#FF0000");
}

}  // namespace
}  // namespace zelta::e2e
