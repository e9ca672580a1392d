// Pixels of movies written with the plug-in's writer and drawn by the preview.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plugin/writer/bitmap_buffer.h"
#include "tests/preview/preview_movies.h"

namespace zelta::preview::testing {
namespace {

// 200 x 150 pixels at scale 1.
constexpr MovieRect kFrame{0, 4000, 0, 3000};

// One sample for ExpectPixels. x and y count pixels of the drawn image, after scaling, so the same
// point of a shape has other coordinates at scale 2 than at scale 1.
struct PixelExpectation {
  std::int32_t x;
  std::int32_t y;
  Rgba colour;
};

// A mismatch is reported with EXPECT_TRUE, which does not stop the test, so one run lists the
// wrong pixels together and a shift or a wrong size can be read from them. The default tolerance
// of 0 suits flat areas; blended or compressed colours need a larger one.
void ExpectPixels(cairo_surface_t* image, const std::vector<PixelExpectation>& expected,
                  std::int32_t tolerance = 0) {
  for (const PixelExpectation& pixel : expected) {
    const Rgba actual = PixelAt(image, pixel.x, pixel.y);
    EXPECT_TRUE(Near(actual, pixel.colour, tolerance))
        << "pixel (" << pixel.x << ", " << pixel.y << ") is " << ::testing::PrintToString(actual)
        << ", expected " << ::testing::PrintToString(pixel.colour);
  }
}

// The first three cases sample just inside and a little outside the edges. At 20 twips to a pixel
// and scale 1 the square spans x 20 to 70 and y 10 to 50, so (69, 49) is the last pixel inside and
// (72, 30) lies two pixels past the right edge. A shift of two pixels therefore spoils at least
// one sample.
TEST(RenderTest, SquareLandsWhereTheFrameAndScalePutIt) {
  struct Case {
    double scale;
    MovieRect frame;
    std::int32_t width;
    std::int32_t height;
    std::vector<PixelExpectation> pixels;
  };
  // The square covers twips (400, 200) to (1400, 1000).
  const Case cases[] = {
      {1.0,
       kFrame,
       200,
       150,
       {{21, 11, kRed},
        {69, 49, kRed},
        {18, 30, kWhite},
        {72, 30, kWhite},
        {45, 8, kWhite},
        {45, 52, kWhite}}},
      {2.0,
       kFrame,
       400,
       300,
       {{41, 21, kRed},
        {139, 99, kRed},
        {38, 60, kWhite},
        {142, 60, kWhite},
        {90, 18, kWhite},
        {90, 102, kWhite}}},
      // Origin at (-400, 200): the square starts 20 pixels in and at the top edge.
      {0.5,
       {-400, 3600, 200, 3200},
       100,
       75,
       {{21, 0, kRed}, {44, 19, kRed}, {18, 10, kWhite}, {47, 10, kWhite}, {30, 22, kWhite}}},
      // 1250 twips wide at 0.5 is 31.25 pixels: rounded up.
      {0.5, {0, 1250, 0, 1250}, 32, 32, {{15, 15, kRed}}},
  };
  // The frame's origin comes off before scaling. In the third case the right edge lands at (1400 +
  // 400) / 20 * 0.5 = 45 and the bottom edge at (1000 - 200) / 20 * 0.5 = 20, which is why (44,
  // 19) is red and (47, 10) white.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.scale);
    const RenderResult result =
        Render(RecordMovie(test.frame,
                           [](MovieWriter& writer) {
                             WriteFilledRectangle(writer, 1, {400, 1400, 200, 1000}, kRed, 16383);
                           }),
               test.scale);
    // The checks below read the image, so the test has to stop here if there is none.
    ASSERT_NE(result.image, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(result.image.get()), test.width);
    EXPECT_EQ(cairo_image_surface_get_height(result.image.get()), test.height);
    ExpectPixels(result.image.get(), test.pixels);
    // Notes tell of things left out of the drawing, such as an undefined bitmap; a plain rectangle
    // must cause none.
    EXPECT_TRUE(result.notes.empty());
  }
}

// The depth alone must decide what is on top. The first case writes the higher shape first, the
// second writes it last, and the third swaps the file order of the first without changing the
// depths, so neither order nor colour can explain the results.
TEST(RenderTest, HigherDepthIsDrawnAboveWhateverTheFileOrder) {
  struct Case {
    std::int32_t redDepth;
    std::int32_t blueDepth;
    bool redWrittenFirst;
    Rgba overlap;
  };
  const Case cases[] = {
      {16383, 16382, true, kRed},
      {16382, 16383, true, kBlue},
      {16383, 16382, false, kRed},
  };
  for (const Case& test : cases) {
    const RenderResult result = Render(RecordMovie(kFrame, [&](MovieWriter& writer) {
      const auto red = [&] {
        // The id follows the writing order, not the colour: whichever rectangle is written first
        // is shape 1.
        WriteFilledRectangle(writer, test.redWrittenFirst ? 1 : 2, {400, 2000, 200, 1600}, kRed,
                             test.redDepth);
      };
      const auto blue = [&] {
        WriteFilledRectangle(writer, test.redWrittenFirst ? 2 : 1, {1200, 2800, 1000, 2400}, kBlue,
                             test.blueDepth);
      };
      if (test.redWrittenFirst) {
        red();
        blue();
      } else {
        blue();
        red();
      }
    }));
    // Red covers pixels x 20..100, y 10..80 and blue x 60..140, y 50..120. They share x 60..100, y
    // 50..80, with (80, 65) in the middle; the other two samples lie where one colour is alone and
    // show that both were drawn.
    ExpectPixels(result.image.get(), {{80, 65, test.overlap}, {30, 20, kRed}, {130, 110, kBlue}});
  }
}

// A clipping shape acts on the depths above its own up to and including its clip depth. Here that
// is 1003 and 1004, so B and A are cut, while T at 1005 and U at 1001 are left whole.
TEST(RenderTest, ClipGroupClipsItsContentsAndNothingElse) {
  // In walk order: T above everything, the group's contents A and B, its clipping path,
  // and U beneath the group.
  const RenderResult result = Render(RecordMovie(kFrame, [](MovieWriter& writer) {
    WriteFilledRectangle(writer, 1, {200, 600, 200, 600}, kBlack, 1005);         // T
    WriteFilledRectangle(writer, 2, {0, 4000, 1600, 3000}, kGreen, 1004);        // A
    WriteFilledRectangle(writer, 3, {0, 4000, 0, 1400}, kBlue, 1003);            // B
    // A at 1004 sits exactly on the clip depth. If the upper end were left out, (20, 120) would be
    // green instead of white.
    WriteFilledRectangle(writer, 4, {1000, 3000, 400, 2600}, kRed, 1002, 1004);  // clip
    WriteFilledRectangle(writer, 5, {0, 4000, 1000, 2000}, kYellow, 1001);       // U
  }));
  // The clip lets through pixels x 50..150, y 20..130.
  ExpectPixels(result.image.get(), {
                                       {100, 40, kBlue},
                                       {100, 110, kGreen},
                                       {100, 75, kYellow},  // the clipping path is not drawn
                                       {60, 25, kBlue},
                                       {20, 40, kWhite},
                                       {170, 40, kWhite},
                                       {20, 120, kWhite},
                                       {100, 140, kWhite},
                                       {20, 75, kYellow},
                                       {20, 20, kBlack},
                                   });
}

// The inner clip at 1002 reaches up to 1003 and so cuts just the green. The outer one at 1000
// reaches up to 1004 and cuts green and blue. Green therefore needs both clips: at (100, 20) it is
// outside the inner one and blue shows, and at (20, 70) it is inside the inner one but outside the
// outer, which leaves white.
TEST(RenderTest, NestedClipGroupsIntersect) {
  const RenderResult result = Render(RecordMovie(kFrame, [](MovieWriter& writer) {
    WriteFilledRectangle(writer, 1, {0, 4000, 0, 3000}, kGreen, 1003);
    WriteFilledRectangle(writer, 2, {0, 4000, 800, 2000}, kRed, 1002, 1003);  // inner clip
    WriteFilledRectangle(writer, 3, {0, 4000, 0, 3000}, kBlue, 1001);
    WriteFilledRectangle(writer, 4, {1000, 3000, 0, 3000}, kRed, 1000, 1004);  // outer clip
  }));
  // Outer clip: x 50..150; inner clip: y 40..100.
  ExpectPixels(result.image.get(), {{100, 70, kGreen},
                                    {100, 20, kBlue},
                                    {100, 120, kBlue},
                                    {20, 70, kWhite},
                                    {170, 20, kWhite}});
}

struct GradientCase {
  const char* name;
  FixedMatrix matrix;
  // Pixels from which the gradient should grow lighter, in order.
  std::vector<std::pair<std::int32_t, std::int32_t>> darkToLight;
};

// A gradient is defined on a square from -16384 to 16384 and its matrix carries that onto the
// shape. For the first case the half width is 16384 * 8000 / 65536 = 2000 twips around x 2000,
// which is the whole frame. The third case turns the x axis downwards: 16384 * 6000 / 65536 = 1500
// twips around y 1500.
TEST(RenderTest, LinearGradientRunsAlongItsMatrix) {
  // Black at ratio 0, white at ratio 255; the square's 32768 units are scaled to the
  // frame's 4000 twips across (8000 / 65536 = 4000 / 32768) or 3000 down.
  const GradientCase cases[] = {
      {"left to right",
       {8000, 0, 0, 8000, 2000, 1500},
       {{3, 75}, {50, 75}, {100, 75}, {150, 75}, {196, 75}}},
      {"right to left",
       {-8000, 0, 0, 8000, 2000, 1500},
       {{196, 75}, {150, 75}, {100, 75}, {50, 75}, {3, 75}}},
      {"top to bottom",
       {0, 6000, -6000, 0, 2000, 1500},
       {{100, 2}, {100, 40}, {100, 75}, {100, 110}, {100, 147}}},
  };
  for (const GradientCase& test : cases) {
    SCOPED_TRACE(test.name);
    const RenderResult result = Render(RecordMovie(kFrame, [&](MovieWriter& writer) {
      StyleTable styles;
      styles.fillCount = 1;
      FillStyle& fill = styles.fills[0];
      fill.kind = GradientFill;
      fill.isLinear = 1;
      fill.gradientCount = 2;
      fill.gradientColours[0] = kBlack;
      fill.gradientRatios[0] = 0;
      fill.gradientColours[1] = kWhite;
      fill.gradientRatios[1] = 255;
      fill.gradientMatrix = test.matrix;
      std::vector<StyledEdge> edges;
      // Style numbers on an edge count from 1 and 0 means no style, so fill 1 is styles.fills[0].
      // The edges carry no line.
      for (const QuadCurve& edge : RectangleEdges(kFrame)) edges.push_back({edge, 0, 1, 0});
      WriteShape(writer, 1, kFrame, styles, edges, 16383);
    }));
    // Starts below any brightness, so that a first sample of pure black, with brightness 0, still
    // counts as growing.
    std::int32_t previous = -1;
    for (const auto& [x, y] : test.darkToLight) {
      const std::int32_t brightness = Brightness(PixelAt(result.image.get(), x, y));
      EXPECT_GT(brightness, previous) << "at (" << x << ", " << y << ")";
      previous = brightness;
    }
    const auto [firstX, firstY] = test.darkToLight.front();
    const auto [middleX, middleY] = test.darkToLight[2];
    const auto [lastX, lastY] = test.darkToLight.back();
    // The rising order alone would also pass for a gradient that is too short or too long, so the
    // ends and the middle are pinned as well. Pixel 3 has its centre at 3.5 of 200, about 4 per
    // channel against a limit of 10; pixel 196 gives about 250 against 245.
    EXPECT_LT(Brightness(PixelAt(result.image.get(), firstX, firstY)), 3 * 10);
    EXPECT_NEAR(Brightness(PixelAt(result.image.get(), middleX, middleY)), 3 * 128, 3 * 6);
    EXPECT_GT(Brightness(PixelAt(result.image.get(), lastX, lastY)), 3 * 245);
  }
}

// One shape holds two fills, and its edges choose between them, so each gradient must keep to its
// own half and its own matrix.
TEST(RenderTest, GradientStopsAndRadialGradient) {
  const RenderResult result = Render(RecordMovie(kFrame, [](MovieWriter& writer) {
    // Top half: red, green at ratio 64, blue, along x. Bottom half: radial, black in the
    // centre at (150, 112) pixels, white from 25 pixels out.
    StyleTable styles;
    styles.fillCount = 2;
    FillStyle& linear = styles.fills[0];
    linear.kind = GradientFill;
    linear.isLinear = 1;
    linear.gradientCount = 3;
    linear.gradientColours[0] = kRed;
    linear.gradientColours[1] = kGreen;
    linear.gradientRatios[1] = 64;
    linear.gradientColours[2] = kBlue;
    linear.gradientRatios[2] = 255;
    // The vertical centre, 750, is the middle of the top half, though a gradient along x looks the
    // same in any row.
    linear.gradientMatrix = {8000, 0, 0, 8000, 2000, 750};
    FillStyle& radial = styles.fills[1];
    radial.kind = GradientFill;
    radial.isLinear = 0;
    radial.gradientCount = 2;
    radial.gradientColours[0] = kBlack;
    radial.gradientColours[1] = kWhite;
    radial.gradientRatios[1] = 255;
    // The radius comes from 16384 * 2000 / 65536 = 500 twips, or 25 pixels.
    radial.gradientMatrix = {2000, 0, 0, 2000, 3000, 2250};  // radius 500 twips
    std::vector<StyledEdge> edges;
    for (const QuadCurve& edge : RectangleEdges({0, 4000, 0, 1500}))
      edges.push_back({edge, 0, 1, 0});
    for (const QuadCurve& edge : RectangleEdges({0, 4000, 1500, 3000}))
      edges.push_back({edge, 0, 2, 0});
    WriteShape(writer, 1, kFrame, styles, edges, 16383);
  }));
  cairo_surface_t* image = result.image.get();
  // Ratio 64 of 255 lies a quarter of the way across: 50 pixels.
  EXPECT_TRUE(Near(PixelAt(image, 50, 30), kGreen, 4))
      << ::testing::PrintToString(PixelAt(image, 50, 30));
  EXPECT_TRUE(Near(PixelAt(image, 0, 30), kRed, 4));
  EXPECT_TRUE(Near(PixelAt(image, 199, 30), kBlue, 4));
  EXPECT_LT(Brightness(PixelAt(image, 150, 112)), 3 * 12);
  // The centre of pixel 162 is 12.5 pixels right of x 150, half the radius, so the grey is
  // halfway. Pixel 137 has its centre 12.5 pixels to the left and must match it, which would fail
  // if the gradient were off centre.
  EXPECT_NEAR(Brightness(PixelAt(image, 162, 112)), 3 * 128, 3 * 12);
  EXPECT_NEAR(Brightness(PixelAt(image, 137, 112)), Brightness(PixelAt(image, 162, 112)), 3 * 6);
  // This sample is 28 pixels below the centre and the next nearly 50 to the left: past the radius
  // the last stop's colour goes on unchanged, so both are exact.
  EXPECT_EQ(PixelAt(image, 150, 140), kWhite);
  EXPECT_EQ(PixelAt(image, 100, 112), kWhite);
}

// Darkness summed down one column: the line's width in pixels.
double CoveredRows(cairo_surface_t* image, std::int32_t x) {
  double covered = 0.0;
  for (std::int32_t y = 0; y < cairo_image_surface_get_height(image); ++y) {
    covered += 1.0 - Brightness(PixelAt(image, x, y)) / 765.0;
  }
  return covered;
}

// The width scales with the image, 200 twips being 10 pixels at scale 1 and 20 at scale 2, but it
// does not fall below one pixel: 10 twips would be half a pixel, and a width of 0 would not show
// at all.
TEST(RenderTest, LineIsAsWideAsItsStyleWithAHairlineAtLeast) {
  struct Case {
    std::int32_t widthTwips;
    double scale;
    double widthPixels;
  };
  const Case cases[] = {
      {200, 1.0, 10.0}, {200, 2.0, 20.0}, {60, 1.0, 3.0}, {10, 1.0, 1.0}, {0, 1.0, 1.0}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.widthTwips);
    SCOPED_TRACE(test.scale);
    const RenderResult result =
        Render(RecordMovie(kFrame,
                           [&](MovieWriter& writer) {
                             StyleTable styles;
                             styles.lineCount = 1;
                             styles.lines[0] = {kBlack, test.widthTwips};
                             // The bounds hold the line's path without its width, so they have no
                             // height. The line must still be drawn at its full width outside
                             // them.
                             WriteShape(writer, 1, {400, 3600, 1500, 1500}, styles,
                                        {{Straight(400, 1500, 3600, 1500), 1, 0, 0}}, 16383);
                           }),
               test.scale);
    // The column is the middle of the frame at either scale, well away from the ends at 20 and 180
    // pixels, where the caps would change the sum.
    const auto x = static_cast<std::int32_t>(100 * test.scale);
    EXPECT_NEAR(CoveredRows(result.image.get(), x), test.widthPixels, 0.15);
  }
}

// (184, 70) tells the kinds of cap apart. Its nearest corner is 4 pixels across and 4 up from the
// line's end, about 5.7 away and so outside a radius of 5, but a square cap would cover it. (183,
// 74) and (16, 74) would be white if the line simply stopped at its ends.
TEST(RenderTest, LineEndsAreRound) {
  const RenderResult result = Render(RecordMovie(kFrame, [](MovieWriter& writer) {
    StyleTable styles;
    styles.lineCount = 1;
    styles.lines[0] = {kBlack, 200};
    WriteShape(writer, 1, {400, 3600, 1500, 1500}, styles,
               {{Straight(400, 1500, 3600, 1500), 1, 0, 0}}, 16383);
  }));
  // The line ends at x = 180 with a cap of radius 5.
  ExpectPixels(result.image.get(),
               {{183, 74, kBlack}, {187, 75, kWhite}, {184, 70, kWhite}, {16, 74, kBlack}});
}

// Colours are given row by row from the top left and start again when there are fewer than pixels.
// The list must not be empty, because the index is taken modulo its size.
void WriteArgbBitmap(MovieWriter& writer, std::int32_t id, std::int32_t width, std::int32_t height,
                     const std::vector<Rgba>& colours) {
  BitmapBuffer buffer;
  ASSERT_TRUE(buffer.Init(PixelFormat::Argb32, width, height, nullptr));
  for (std::int32_t i = 0; i < width * height; ++i) {
    // The row offset goes by rowBytes, not by width * 4, so that it holds for whatever row length
    // the buffer uses. With a width of 2, i = 3 is row 1, column 1.
    std::uint8_t* pixel = buffer.pixels.get() + (i / width) * buffer.rowBytes + (i % width) * 4;
    const Rgba& colour = colours[static_cast<std::size_t>(i) % colours.size()];
    // A pixel's bytes lie in the order blue, green, red, alpha.
    pixel[0] = colour.blue;
    pixel[1] = colour.green;
    pixel[2] = colour.red;
    pixel[3] = colour.alpha;
  }
  writer.WriteLosslessBitmap(id, buffer, true);
}

// A rectangle of twips (400, 200) to (1200, 600) filled with bitmap 1 at 10 pixels per
// bitmap pixel from (20, 10): the bitmap's two columns cover x 20..40, the rest of the
// rectangle (x 40..60) shows what lies beyond it.
void WriteBitmapRectangle(MovieWriter& writer, std::int32_t variant) {
  StyleTable styles;
  styles.fillCount = 1;
  FillStyle& fill = styles.fills[0];
  fill.kind = BitmapFill;
  // The callers write bitmap 1 before this shape, which takes id 2 for that reason.
  fill.bitmapId = 1;
  fill.bitmapVariant = variant;
  // The matrix works in bitmap pixels, unlike a gradient's: a factor of 200 makes one bitmap pixel
  // 200 twips, or 10 image pixels, wide.
  fill.bitmapMatrix = {200 * kFixedOne, 0, 0, 200 * kFixedOne, 400, 200};
  std::vector<StyledEdge> edges;
  for (const QuadCurve& edge : RectangleEdges({400, 1200, 200, 600}))
    edges.push_back({edge, 0, 1, 0});
  WriteShape(writer, 2, {400, 1200, 200, 600}, styles, edges, 16383);
}

// The table shows how a variant is made up: the odd ones clip, continuing the border, and the even
// ones repeat; 2 and 3 are unsmoothed, 0 and 1 smoothed. At x 45 the fill is in the third column
// of a bitmap with two, so repeating gives red again and clipping holds on to green.
TEST(RenderTest, LosslessBitmapFillShowsItsPixels) {
  struct Case {
    std::int32_t variant;
    std::int32_t tolerance;  // smoothing blends a little of the neighbours in
    Rgba beyondFirstRow;     // x 40..60 in row 0: repeated or continued border
  };
  const Case cases[] = {
      {3, 0, kGreen},  // clipped, unsmoothed
      {2, 0, kRed},    // repeated, unsmoothed
      {1, 40, kGreen},
      {0, 40, kRed},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.variant);
    const RenderResult result = Render(RecordMovie(kFrame, [&](MovieWriter& writer) {
      WriteArgbBitmap(writer, 1, 2, 2, {kRed, kGreen, kBlue, kYellow});
      WriteBitmapRectangle(writer, test.variant);
    }));
    // The samples sit close to the middle of the 10 pixel blocks, where smoothing mixes in the
    // least of the neighbours.
    ExpectPixels(result.image.get(),
                 {{25, 15, kRed},
                  {35, 15, kGreen},
                  {25, 25, kBlue},
                  {35, 25, kYellow},
                  {45, 14, test.beyondFirstRow}},
                 test.tolerance);
    // Outside the rectangle the background must be untouched even for the smoothed variants, hence
    // no tolerance here.
    ExpectPixels(result.image.get(), {{65, 15, kWhite}, {25, 35, kWhite}, {15, 15, kWhite}});
  }
}

TEST(RenderTest, BitmapTransparencyShowsTheBackground) {
  const RenderResult result = Render(RecordMovie(kFrame, [](MovieWriter& writer) {
    Palette palette;
    palette.count = 2;
    palette.entries[0] = 0xFFFF0000;  // opaque red
    // Alpha 0x80 is 128 of 255, so over white the red and green channels keep 255 - 128 = 127
    // while blue stays 255. The tolerance of 1 below allows for rounding.
    palette.entries[1] = 0x800000FF;  // half transparent blue
    BitmapBuffer buffer;
    // A failed ASSERT leaves just this lambda, so the code after the Render call still runs.
    ASSERT_TRUE(buffer.Init(PixelFormat::Indexed8, 2, 2, &palette));
    for (std::int32_t y = 0; y < 2; ++y) {
      // An indexed buffer has one byte per pixel: column 0 takes the opaque entry, column 1 the
      // half transparent one.
      buffer.pixels[static_cast<std::size_t>(y * buffer.rowBytes)] = 0;
      buffer.pixels[static_cast<std::size_t>(y * buffer.rowBytes + 1)] = 1;
    }
    writer.WriteLosslessBitmap(1, buffer, true);
    WriteBitmapRectangle(writer, 3);
  }));
  ExpectPixels(result.image.get(), {{25, 15, kRed}, {35, 15, {127, 127, 255, 255}}}, 1);
}

// JPEG loses detail, so the bitmap has one flat colour and the check allows 10 per channel.
TEST(RenderTest, JpegBitmapFillShowsItsColour) {
  const Rgba orange{240, 128, 16, 255};
  const RenderResult result = Render(RecordMovie(kFrame, [&](MovieWriter& writer) {
    BitmapBuffer buffer;
    ASSERT_TRUE(buffer.Init(PixelFormat::Argb32, 2, 2, nullptr));
    for (std::int32_t i = 0; i < 4; ++i) {
      // Treats the four pixels as one run of 16 bytes, which holds as long as a row of two takes
      // exactly 8.
      std::uint8_t* pixel = buffer.pixels.get() + i * 4;
      pixel[0] = orange.blue;
      pixel[1] = orange.green;
      pixel[2] = orange.red;
      pixel[3] = 255;
    }
    writer.WriteJpegBitmap(1, buffer, 90, false);
    WriteBitmapRectangle(writer, 1);
  }));
  ExpectPixels(result.image.get(), {{30, 20, orange}}, 10);
}

// Both outlines carry the same fill on the same side. Were overlapping outlines of one direction
// simply added up, the hole would fill in the first case and stay open in the second; it has to
// stay open in both. The hole spans pixels x 40..80, y 30..70.
TEST(RenderTest, CompoundPathHolesStayOpenWhateverTheirDirection) {
  for (const bool innerReversed : {false, true}) {
    SCOPED_TRACE(innerReversed);
    const RenderResult result = Render(RecordMovie(kFrame, [&](MovieWriter& writer) {
      std::vector<StyledEdge> edges;
      for (const QuadCurve& edge : RectangleEdges({400, 2000, 200, 1800}))
        edges.push_back({edge, 0, 1, 0});
      std::vector<QuadCurve> inner = RectangleEdges({800, 1600, 600, 1400});
      if (innerReversed) {
        // The same square walked the other way round: down, right, up and back left.
        inner = {Straight(800, 600, 800, 1400), Straight(800, 1400, 1600, 1400),
                 Straight(1600, 1400, 1600, 600), Straight(1600, 600, 800, 600)};
      }
      for (const QuadCurve& edge : inner) edges.push_back({edge, 0, 1, 0});
      WriteShape(writer, 1, {400, 2000, 200, 1800}, SolidFillStyles(kRed), edges, 16383);
    }));
    ExpectPixels(result.image.get(), {{60, 50, kWhite}, {30, 50, kRed}, {60, 80, kRed}});
  }
}

// The right square has three edges of its own. Its fourth side is the shared curve walked
// backwards, so without the second fill on that curve its outline would stay open.
TEST(RenderTest, EdgesCarryFillsOnBothSides) {
  // Two squares side by side; the edge between them bulges into the right one and
  // carries the left square's fill on its first side, the right square's on its second.
  const RenderResult result = Render(RecordMovie(kFrame, [](MovieWriter& writer) {
    StyleTable styles;
    styles.fillCount = 2;
    styles.fills[0].colour = kRed;
    styles.fills[1].colour = kBlue;
    const std::vector<StyledEdge> edges = {
        {Straight(400, 400, 2000, 400), 0, 1, 0},
        {Curved(2000, 400, 2800, 1200, 2000, 2000), 0, 1, 2},
        {Straight(2000, 2000, 400, 2000), 0, 1, 0},
        {Straight(400, 2000, 400, 400), 0, 1, 0},
        {Straight(2000, 400, 3600, 400), 0, 2, 0},
        {Straight(3600, 400, 3600, 2000), 0, 2, 0},
        {Straight(3600, 2000, 2000, 2000), 0, 2, 0},
    };
    WriteShape(writer, 1, {400, 3600, 400, 2000}, styles, edges, 16383);
  }));
  // The bulge reaches x = 120 at y = 60.
  ExpectPixels(result.image.get(), {{50, 60, kRed},
                                    {110, 60, kRed},
                                    {130, 60, kBlue},
                                    {170, 60, kBlue},
                                    {110, 25, kBlue},
                                    {100, 110, kWhite}});
}

// A matrix {a, b, c, d, tx, ty} takes (x, y) to (a x + c y + tx, b x + d y + ty). The shape is 20
// by 10 pixels, unequal on purpose of the test: after the quarter turn it must be 10 wide and 20
// high.
TEST(RenderTest, PlacementMatrixMovesTheShape) {
  struct Case {
    const char* name;
    FixedMatrix matrix;
    std::vector<PixelExpectation> pixels;
  };
  const Case cases[] = {
      // Twice the size, moved to (400, 200): pixels (20, 10) to (60, 30).
      {"scale",
       {2 * kFixedOne, 0, 0, 2 * kFixedOne, 400, 200},
       {{30, 20, kRed}, {21, 11, kRed}, {59, 29, kRed}, {62, 20, kWhite}, {30, 32, kWhite}}},
      // A quarter turn: (x, y) to (1000 - y, 200 + x), pixels (40, 10) to (50, 30).
      {"quarter turn",
       {0, kFixedOne, -kFixedOne, 0, 1000, 200},
       {{45, 20, kRed}, {45, 29, kRed}, {37, 20, kWhite}, {52, 20, kWhite}, {45, 32, kWhite}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const RenderResult result = Render(RecordMovie(kFrame, [&](MovieWriter& writer) {
      std::vector<StyledEdge> edges;
      for (const QuadCurve& edge : RectangleEdges({0, 400, 0, 200}))
        edges.push_back({edge, 0, 1, 0});
      // The bounds are those of the shape's own coordinates, before the matrix is applied.
      WriteShape(writer, 1, {0, 400, 0, 200}, SolidFillStyles(kRed), edges, 16383, 0, &test.matrix);
    }));
    ExpectPixels(result.image.get(), test.pixels);
  }
}

TEST(RenderTest, BackdropIsTheMovieColourUnlessReplaced) {
  const Bytes movie = RecordMovie(kFrame, [](MovieWriter& writer) {
    // RecordMovie has already written a white background, so this is the second one in the file.
    writer.WriteBackground({10, 20, 30, 255}, false);  // the last one before the frame counts
  });
  const Rgba grey{204, 204, 204, 255};
  // The temporary result owns the image and lives until the end of this statement, long enough for
  // PixelAt to copy the colour out. The parentheses around Rgba keep the macro from splitting its
  // commas into arguments.
  EXPECT_EQ(PixelAt(Render(movie).image.get(), 0, 0), (Rgba{10, 20, 30, 255}));
  EXPECT_EQ(PixelAt(Render(movie, 1.0, Backdrop::White).image.get(), 5, 5), kWhite);
  const RenderResult checker = Render(movie, 1.0, Backdrop::Checker);
  // The squares are 8 pixels wide and white where x / 8 + y / 8, in whole numbers, is even: (24,
  // 0) gives 3 and is grey, (199, 149) gives 24 + 18 = 42 and is white.
  ExpectPixels(checker.image.get(), {{0, 0, kWhite},
                                     {7, 7, kWhite},
                                     {8, 0, grey},
                                     {0, 8, grey},
                                     {8, 8, kWhite},
                                     {24, 0, grey},
                                     {199, 149, kWhite}});
}

}  // namespace
}  // namespace zelta::preview::testing
