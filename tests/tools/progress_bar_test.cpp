/*
 * Checks the progress bar from arithmetic to drawing: two values become a percentage, percentage
 * and text become a line, and ProgressBar redraws that line in place. The bar keeps the last text
 * and line between events, so their order decides what is drawn.
 */
#include "tools/zelta-export/progress_bar.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zelta::cli {
namespace {

using host::ProgressEvent;

// The result is cut to 0..100 and rounded down, and -1 stands for a maximum of zero or less. In
// the last case 1073741823 * 100 exceeds 32 bits, and 49.99 gives 49.
TEST(ProgressBar, PercentOfTheReportedValues) {
  struct Case {
    std::int32_t current, maximum;
    int percent;
  };
  // The plug-in's values: n for the first half, n x 50000 later, out of total x 50000.
  const Case cases[] = {{1, 500000, 0},     {300000, 500000, 60}, {500000, 500000, 100},
                        {-5, 100, 0},       {200, 100, 100},      {1, 0, -1},
                        {5, -10, -1},       {2147483647, 2147483647, 100}, {1073741823, 2147483647, 49}};
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressPercent(c.current, c.maximum), c.percent) << c.current << "/" << c.maximum;
  }
}

TEST(ProgressBar, LineWithTextAndBar) {
  EXPECT_EQ(ProgressLine("Writing", 50, 10), "Writing [#####-----]  50%");
  EXPECT_EQ(ProgressLine("", 100, 4), "[####] 100%");
  EXPECT_EQ(ProgressLine("Writing", -1, 10), "Writing");
}

TEST(ProgressBar, RedrawsOneLineAndEndsIt) {
  std::ostringstream out;
  ProgressBar bar(out);
  bar.Show({ProgressEvent::Kind::kText, 0, 0, "Writing Zelta ZMV file..."});
  // A quarter of the 30 cells is 7.5, drawn as 7, behind the text kept from the event before.
  bar.Show({ProgressEvent::Kind::kValue, 1, 4, {}});
  bar.Show({ProgressEvent::Kind::kValue, 1, 4, {}});  // unchanged: not drawn again
  bar.Show({ProgressEvent::Kind::kValue, 4, 4, {}});
  bar.Show({ProgressEvent::Kind::kClose, 0, 0, {}});
  bar.Finish();  // nothing showing: nothing more
  EXPECT_EQ(out.str(),
            "\rWriting Zelta ZMV file..."
            "\rWriting Zelta ZMV file... [#######-----------------------]  25%"
            "\rWriting Zelta ZMV file... [##############################] 100%\n");
}

TEST(ProgressBar, AShorterLineWipesTheRestOfTheLongerOne) {
  std::ostringstream out;
  ProgressBar bar(out);
  bar.Show({ProgressEvent::Kind::kText, 0, 0, "a long text"});
  bar.Show({ProgressEvent::Kind::kText, 0, 0, "short"});
  // Six blanks cover what 5 new characters leave of the old 11.
  EXPECT_EQ(out.str(), "\ra long text\rshort      ");
}

}  // namespace
}  // namespace zelta::cli
