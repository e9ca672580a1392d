// The preview of a converted raster against the image as the host puts it: at the centre of
// every pixel, carried into the page by the raster's matrix, the preview shows that pixel's
// colour; just outside the pixel rectangle it shows the background.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <utility>

#include "platform/error_codes.h"
#include "tests/raster/raster_fixture.h"
#include "tools/zmv-preview/movie_renderer.h"

namespace zelta::testing {
namespace {

struct Colour {
  int red;
  int green;
  int blue;
};

// 4 x 3 pixels, every one its own colour.
constexpr int kWidth = 4;
constexpr int kHeight = 3;
// Indexed by row, then column. With twelve different colours, a swapped, mirrored or shifted pixel
// cannot pass for its neighbour.
const Colour kPixels[kHeight][kWidth] = {
    {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}},
    {{0, 255, 255}, {255, 0, 255}, {0, 0, 0}, {255, 255, 255}},
    {{255, 128, 0}, {128, 0, 255}, {0, 128, 64}, {128, 128, 128}},
};

// Builds the JSON array of row strings from kPixels, so the document and the expected colours
// cannot drift apart. The first string reads "ff0000 00ff00 0000ff ffff00".
std::string RgbRows() {
  std::string rows = "[";
  for (int y = 0; y < kHeight; ++y) {
    rows += y == 0 ? "\"" : ", \"";
    for (int x = 0; x < kWidth; ++x) {
      // Six hex digits and the terminating zero take seven of the eight bytes.
      char pixel[8];
      std::snprintf(pixel, sizeof pixel, "%02x%02x%02x", kPixels[y][x].red, kPixels[y][x].green, kPixels[y][x].blue);
      rows += (x == 0 ? "" : " ") + std::string(pixel);
    }
    rows += "\"";
  }
  return rows + "]";
}

// Maps pixel space to page points: x' = a*x + c*y + tx and y' = b*x + d*y + ty, in the order the
// JSON "matrix" lists them.
struct Matrix {
  double a, b, c, d, tx, ty;
};

// Reads the preview pixel that contains the point and undoes cairo's premultiplied alpha.
Colour PreviewAt(cairo_surface_t* image, double x, double y) {
  // floor, not a plain cast: a cast would turn -0.3 into column 0 and hide that the point lies
  // outside.
  const int px = static_cast<int>(std::floor(x));
  const int py = static_cast<int>(std::floor(y));
  EXPECT_TRUE(px >= 0 && py >= 0 && px < cairo_image_surface_get_width(image) &&
              py < cairo_image_surface_get_height(image))
      << x << ", " << y << " lies outside the preview";
  // Cairo asks for a flush before the pixel memory is read directly, so that pending drawing has
  // landed in it.
  cairo_surface_flush(image);
  const unsigned char* row = cairo_image_surface_get_data(image) + py * cairo_image_surface_get_stride(image);
  std::uint32_t word = 0;
  // Cairo's 32-bit pixels are native-endian words with alpha in the top byte; copying into an
  // integer keeps the shifts below independent of byte order.
  std::memcpy(&word, row + px * 4, 4);
  const int alpha = static_cast<int>(word >> 24);
  const auto channel = [&](int shift) {
    const int value = static_cast<int>((word >> shift) & 0xFF);
    // Adding alpha / 2 rounds to nearest: value 64 at alpha 128 gives (16320 + 64) / 128 = 128.
    // Alpha 0 is caught first, as it would divide by zero.
    return alpha == 0 ? 0 : (value * 255 + alpha / 2) / alpha;
  };
  return {channel(16), channel(8), channel(0)};
}

::testing::AssertionResult Near(const Colour& actual, const Colour& expected, int tolerance) {
  if (std::abs(actual.red - expected.red) <= tolerance && std::abs(actual.green - expected.green) <= tolerance &&
      std::abs(actual.blue - expected.blue) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "shows (" << actual.red << ", " << actual.green << ", " << actual.blue
                                       << "), the host has (" << expected.red << ", " << expected.green << ", "
                                       << expected.blue << ")";
}

// Adds to the conversion fixture one check that goes the whole way: JSON document, conversion,
// parsed movie, rendered preview, and single pixels compared with the host's colours.
class RasterPreviewTest : public RasterConversionTest {
 protected:
  // Converts a raster of these rows, draws the movie at `scale` pixels per point and checks
  // the pixel centres and the surroundings. colourOf gives the host's colour of pixel (x, y).
  template <typename ColourOf>
  void ExpectPreviewMatchesTheHost(const std::string& colors, const std::string& rows, const Matrix& m,
                                   const ConversionRun& run, ColourOf colourOf,
                                   const ExportSettings& settings = LosslessSettings()) {
    char matrix[200];
    // Nine significant digits keep the sines and cosines of the turned cases far more exact than a
    // preview pixel needs.
    std::snprintf(matrix, sizeof matrix, "[%.9g, %.9g, %.9g, %.9g, %.9g, %.9g]", m.a, m.b, m.c, m.d, m.tx, m.ty);
    // The width is fixed at 4 and the loops below run over kHeight rows, so rows has to describe a
    // 4 x 3 picture.
    Open(DocumentWith(R"({"kind": "raster", "name": "r", "matrix": )" + std::string(matrix) +
                      R"(, "pixels": {"colors": ")" + colors + R"(", "width": 4, "rows": )" + rows + "}}"));
    const Converted converted = Convert("r", settings, run);
    ASSERT_EQ(converted.result, platform::kNoError);
    constexpr double kScale = 2.0;
    preview::RenderResult drawn = preview::RenderMovie(converted.movie, {kScale, preview::Backdrop::White});
    ASSERT_NE(drawn.image, nullptr) << drawn.error;
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(drawn.notes.empty()) << drawn.notes.front();
    // Pixel space to preview pixels: the page, twips from the movie's origin, the frame.
    const auto toPreview = [&](double x, double y) {
      const double pageX = m.a * x + m.c * y + m.tx;
      const double pageY = m.b * x + m.d * y + m.ty;
      // The upright case puts pixel centre (0.5, 0.5) at page (25, 175), which is 500 twips right
      // of the origin and 500 below it, so preview pixel (50, 50). The y term is subtracted
      // because the page runs upwards and the image downwards.
      return std::pair{(20 * pageX - run.originX) * kScale / 20, (run.originY - 20 * pageY) * kScale / 20};
    };
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const auto [px, py] = toPreview(x + 0.5, y + 0.5);
        // The tolerance of 16 leaves room for resampling and JPEG loss, yet stays far below the
        // difference between neighbouring colours in kPixels.
        EXPECT_TRUE(Near(PreviewAt(drawn.image.get(), px, py), colourOf(x, y), 16)) << "pixel " << x << ", " << y;
      }
    }
    const Colour white{255, 255, 255};
    // One point beyond each of the four sides, 0.6 of a raster pixel out. At 10 points a pixel and
    // scale 2 that is 12 preview pixels, enough to stay clear of a softened edge, so white has to
    // match exactly.
    for (const auto& [x, y] : {std::pair{-0.6, 1.5}, {kWidth + 0.6, 1.5}, {2.0, -0.6}, {2.0, kHeight + 0.6}}) {
      const auto [px, py] = toPreview(x, y);
      EXPECT_TRUE(Near(PreviewAt(drawn.image.get(), px, py), white, 0)) << "outside, at " << x << ", " << y;
    }
  }
};

TEST_F(RasterPreviewTest, TurnedScaledAndFlippedRastersShowWhereTheHostPutsThem) {
  // The two values place unit vectors at 30 degrees; multiplied by 10 they keep a raster pixel 10
  // points wide while turning it.
  const double c30 = std::cos(std::numbers::pi / 6);
  const double s30 = std::sin(std::numbers::pi / 6);
  const struct {
    const char* name;
    Matrix m;
    // The last case moves the origin to (400, 3600). Its 400 twips shift the drawing by 400 * 2 /
    // 20 = 40 preview pixels left and up, which a conversion that ignored the origin would miss.
    std::int32_t originX, originY;
  } cases[] = {
      {"upright", {10, 0, 0, -10, 20, 180}, 0, 4000},
      {"scaled unevenly", {12, 0, 0, -7, 20, 180}, 0, 4000},
      {"turned over top to bottom", {10, 0, 0, 10, 20, 100}, 0, 4000},
      {"mirrored left to right", {-10, 0, 0, -10, 120, 180}, 0, 4000},
      {"a quarter turn", {0, 10, 10, 0, 100, 60}, 0, 4000},
      {"turned by 30 degrees", {10 * c30, 10 * s30, 10 * s30, -10 * c30, 60, 120}, 0, 4000},
      {"turned by 135 degrees and mirrored", {-7.0710678, 7.0710678, -7.0710678, -7.0710678, 120, 80}, 0, 4000},
      {"turned, the movie's origin elsewhere", {10 * c30, -10 * s30, -10 * s30, -10 * c30, 90, 150}, 400, 3600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConversionRun run;
    run.originX = c.originX;
    run.originY = c.originY;
    ExpectPreviewMatchesTheHost("rgb", RgbRows(), c.m, run, [](int x, int y) { return kPixels[y][x]; });
  }
}

// Grey and process pixels go through the host's colour conversion; the preview shows what
// the host shows for them.
TEST_F(RasterPreviewTest, GreyAndProcessRastersShowTheirHostColours) {
  // An upright matrix keeps placement out of the question, so a failure here points to colour.
  const Matrix m{10, 0, 0, -10, 20, 180};
  const auto grey = [](int x, int y) {
    static const int kGrey[kHeight][kWidth] = {{0, 0x40, 0x80, 255}, {255, 0x80, 0x40, 0}, {0x10, 0x20, 0x30, 0x40}};
    return Colour{kGrey[y][x], kGrey[y][x], kGrey[y][x]};
  };
  const std::string greyRows = R"(["00 40 80 ff", "ff 80 40 00", "10 20 30 40"])";
  ExpectPreviewMatchesTheHost("grey", greyRows, m, {}, grey);
  // JPEG: without colour, nothing is lost to chroma subsampling at the best quality.
  ExpectPreviewMatchesTheHost("grey", greyRows, m, {}, grey, JpegSettings(100));
  // Cyan, magenta, yellow, black ink: (1 - c)(1 - k) and so on.
  ExpectPreviewMatchesTheHost("process",
                              R"(["ff000000 00ff0000 0000ff00 000000ff", "00000000 ffff0000 80000000 00000080",)"
                              R"( "ff00ff00 00ffff00 80808000 40404040"])",
                              m, {}, [](int x, int y) {
                                // The same twelve pixels as the hex rows above, in bytes:
                                // "80808000" is {128, 128, 128, 0}.
                                static const int kInk[kHeight][kWidth][4] = {
                                    {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}, {0, 0, 0, 255}},
                                    {{0, 0, 0, 0}, {255, 255, 0, 0}, {128, 0, 0, 0}, {0, 0, 0, 128}},
                                    {{255, 0, 255, 0}, {0, 255, 255, 0}, {128, 128, 128, 0}, {64, 64, 64, 64}}};
                                const int* ink = kInk[y][x];
                                const auto channel = [&](int i) {
                                  // The formula above in bytes, rounded to nearest: for ink 64 and
                                  // black 64 it is 191 * 191 / 255 = 143.06, so 143.
                                  return static_cast<int>(std::lround((255 - ink[i]) * (255 - ink[3]) / 255.0));
                                };
                                return Colour{channel(0), channel(1), channel(2)};
                              });
}

}  // namespace
}  // namespace zelta::testing
