/*
 * Checks the plain arithmetic and string rules of an export, with no document or host set up. One
 * group derives the per-layer file names and their length limits, another the movie's rectangle
 * and origin from the content bounds, and the last the numbers shown as progress. Each test feeds
 * literal inputs to one rule and compares exact results, so a changed rounding or limit shows up
 * here directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "plugin/export/art_walk.h"
#include "plugin/export/content_bounds.h"
#include "plugin/export/export_driver.h"
#include "plugin/export/layer_file_name.h"

namespace zelta {
namespace {

TEST(LayerFileNameTest, NamesLayerFiles) {
  const struct {
    const char* target;
    std::int32_t number;
    const char* expected;
  } cases[] = {
      {"name.zmv", 3, "name_lyr3.zmv"},
      {"C:\\out\\NAME.ZMV", 12, "C:\\out\\NAME_lyr12.zmv"},
      {"C:\\a.zmv\\b.zmv", 2, "C:\\a.zmv\\b_lyr2.zmv"},  // the folder keeps its name
      {"/tmp/a.zmv/movie", 1, "/tmp/a.zmv/movie_lyr1.zmv"},  // no extension: appended
      {"movie.zmv.zmv", 1, "movie_lyr1.zmv"},
      {"x.ZMV.zmv", 1, "x.ZMV_lyr1.zmv"},  // lower case is looked for first
  };
  for (const auto& c : cases) {
    char out[kFileNameSize];
    ASSERT_TRUE(LayerFileName(c.target, c.number, out)) << c.target;
    EXPECT_STREQ(out, c.expected);
  }
}

TEST(LayerFileNameTest, RefusesNamesThatDoNotFit) {
  // The ".zmv" is cut before "_lyr1.zmv" goes on, so the result is only five characters longer
  // than the target.
  const std::string longest(kFileNameSize - 1 - 4 - 10, 'a');  // with "_lyr1.zmv": 299 characters
  char out[kFileNameSize];
  EXPECT_TRUE(LayerFileName((longest + ".zmv").c_str(), 1, out));
  EXPECT_EQ(std::string(out).size(), kFileNameSize - 1 - 5);
  // One character too many: the nine of "_lyr1.zmv" would fill the buffer and leave no room for
  // the terminating null. A refusal must leave an empty string, not a cut name.
  const std::string tooLong(kFileNameSize - 1 - 9 + 1, 'b');
  EXPECT_FALSE(LayerFileName(tooLong.c_str(), 1, out));
  EXPECT_STREQ(out, "");
  EXPECT_TRUE(FitsFileName(std::string(kFileNameSize - 1, 'c').c_str()));
  EXPECT_FALSE(FitsFileName(std::string(kFileNameSize, 'c').c_str()));
}

TEST(MovieFrameTest, FollowsTheMovieSizeMode) {
  const ContentBounds content{10.5f, 700.0f, 100.9f, 600.0f};
  const struct {
    std::int32_t mode;
    MovieRect rect;
    std::int32_t originX;
    std::int32_t originY;
  } cases[] = {
      {AddBorder, {-400, 2200, -400, 2400}, 200, 14000},
      {MatchContent, {0, 1800, 0, 2000}, 200, 14000},
      {PreserveArtboard, {0, 612 * 20, 0, 792 * 20}, 0, 792 * 20},
      {7, {0, 612 * 20, 0, 792 * 20}, 0, 792 * 20},
  };
  // Bounds are cut to whole points before scaling by 20: 10.5 to 100.9 becomes 10 to 100, so the
  // width is 90 * 20 = 1800 and originX 10 * 20 = 200. AddBorder widens that by 400 on each side,
  // and the unknown mode 7 falls back to the artboard.
  for (const auto& c : cases) {
    const MovieFrame frame = ComputeMovieFrame(c.mode, content, 612.0f * 20, 792.0f * 20);
    EXPECT_EQ(frame.movieRect, c.rect) << c.mode;
    EXPECT_EQ(frame.originX, c.originX) << c.mode;
    EXPECT_EQ(frame.originY, c.originY) << c.mode;
  }
}

TEST(MovieFrameTest, EmptyContent) {
  const MovieFrame match = ComputeMovieFrame(MatchContent, EmptyContentBounds(), 0, 0);
  EXPECT_EQ(match.movieRect, (MovieRect{0, 0, 0, 0}));
  EXPECT_EQ(match.originX, 0);
  EXPECT_EQ(match.originY, 0);
  // Empty content still gets the border, giving an 800 by 800 movie around the origin.
  EXPECT_EQ(ComputeMovieFrame(AddBorder, EmptyContentBounds(), 0, 0).movieRect,
            (MovieRect{-400, 400, -400, 400}));
  EXPECT_TRUE(IsEmptyContentBounds(EmptyContentBounds()));
}

TEST(ProgressTest, SwitchesToTheLargeScalePastHalfWay) {
  std::int32_t values[10];
  // Up to half of the total the step number itself is the value; past it the step is multiplied by
  // 50000, so step 5 gives 5 and step 6 gives 300000.
  for (std::int32_t n = 1; n <= 10; ++n) values[n - 1] = ProgressValue(n, 10);
  const std::int32_t expected[10] = {1, 2, 3, 4, 5, 300000, 350000, 400000, 450000, 500000};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(values[i], expected[i]) << i;
  EXPECT_EQ(ProgressMaximum(10), 500000);
  // 32-bit products wrap rather than overflow.
  EXPECT_EQ(ProgressMaximum(100000), static_cast<std::int32_t>(100000u * 50000u));
}

}  // namespace
}  // namespace zelta
