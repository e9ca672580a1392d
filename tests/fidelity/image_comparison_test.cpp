// The comparison's figures on images small enough to count by hand.
#include <gtest/gtest.h>

#include "tests/fidelity/image_comparison.h"

namespace zelta::fidelity {
namespace {

Rgba8Image Filled(std::int32_t width, std::int32_t height, std::uint8_t grey) {
  Rgba8Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4, grey)};
  for (std::size_t alpha = 3; alpha < image.pixels.size(); alpha += 4) image.pixels[alpha] = 255;
  return image;
}

void SetRed(Rgba8Image& image, std::int32_t x, std::int32_t y, std::uint8_t red) {
  image.pixels[static_cast<std::size_t>(y * image.width + x) * 4] = red;
}

TEST(ImageComparisonTest, CountsPixelsWithinTheToleranceAndAveragesTheError) {
  const Rgba8Image white = Filled(4, 2, 255);
  struct Case {
    std::uint8_t red;   // pixel (1, 1) of the second image
    int tolerance;
    double share;
    double mean;
  };
  const Case cases[] = {
      {255, 0, 1.0, 0.0},
      {247, 8, 1.0, 8.0 / 32},         // exactly at the tolerance
      {246, 8, 7.0 / 8, 9.0 / 32},     // one level beyond
      {0, 254, 7.0 / 8, 255.0 / 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.red));
    Rgba8Image other = white;
    SetRed(other, 1, 1, c.red);
    const Comparison comparison = CompareImages(white, other, c.tolerance);
    EXPECT_TRUE(comparison.sameSize);
    EXPECT_DOUBLE_EQ(comparison.shareWithin, c.share);
    EXPECT_DOUBLE_EQ(comparison.meanError, c.mean);
    // Either way round.
    EXPECT_DOUBLE_EQ(CompareImages(other, white, c.tolerance).shareWithin, c.share);
  }
}

TEST(ImageComparisonTest, PixelsOnlyOneImageHasCountAsWhollyDifferent) {
  const Comparison comparison = CompareImages(Filled(2, 2, 0), Filled(2, 3, 0), 8);
  EXPECT_FALSE(comparison.sameSize);
  EXPECT_DOUBLE_EQ(comparison.shareWithin, 4.0 / 6);
  EXPECT_DOUBLE_EQ(comparison.meanError, 255.0 * 2 / 6);
  EXPECT_DOUBLE_EQ(CompareImages(Rgba8Image{}, Rgba8Image{}, 0).shareWithin, 1.0);
}

TEST(ImageComparisonTest, TheDifferenceImageMarksOnlyPixelsBeyondTheTolerance) {
  const Rgba8Image grey = Filled(3, 1, 100);
  Rgba8Image other = grey;
  SetRed(other, 0, 0, 104);  // within 8
  SetRed(other, 2, 0, 0);    // far beyond
  const Rgba8Image difference = DifferenceImage(grey, other, 8);
  ASSERT_EQ(difference.width, 3);
  ASSERT_EQ(difference.height, 1);
  const auto at = [&difference](int x, int c) { return int{difference.pixels[static_cast<std::size_t>(x * 4 + c)]}; };
  // A faint copy of the first image where they agree: grey 100 lightened to 217.
  for (int x : {0, 1}) {
    EXPECT_EQ(at(x, 0), 217);
    EXPECT_EQ(at(x, 1), 217);
    EXPECT_EQ(at(x, 3), 255);
  }
  // Red where they do not, deep for an error of 100 levels.
  EXPECT_EQ(at(2, 0), 255);
  EXPECT_LT(at(2, 1), 192);
  EXPECT_EQ(at(2, 1), at(2, 2));
}

}  // namespace
}  // namespace zelta::fidelity
