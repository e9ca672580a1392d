// Movies that are damaged, degenerate or far out of scale, and the program's exit status.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "plugin/writer/bitmap_buffer.h"
#include "tests/support/device_node.h"
#include "tests/preview/preview_movies.h"
#include "tools/zmv-dump/movie_reader.h"

namespace zelta::preview::testing {
namespace {

// In twips, 20 to a pixel: at scale 1 the image is 200 by 150, so column 199 and row 149 in the
// tests below are the last ones.
constexpr MovieRect kFrame{0, 4000, 0, 3000};

// A bit of everything: a bitmap fill, a gradient, a line, a clip group.
Bytes RichMovie() {
  // The records depend on one another: shape 2 refers to bitmap 1, and shape 4 clips shape 3 by
  // depth. Damage to one can therefore leave another with a reference that leads nowhere.
  return RecordMovie(kFrame, [](MovieWriter& writer) {
    BitmapBuffer buffer;
    ASSERT_TRUE(buffer.Init(PixelFormat::Argb32, 3, 2, nullptr));
    // Fills the alpha bytes too, so the bitmap has partly transparent pixels. The product is cut
    // to 8 bits: byte 7, the second pixel's alpha, is 259 - 256 = 3.
    for (std::size_t i = 0; i < buffer.PixelByteCount(); ++i) {
      buffer.pixels[i] = static_cast<std::uint8_t>(i * 37);
    }
    writer.WriteLosslessBitmap(1, buffer, true);
    StyleTable styles;
    styles.fillCount = 2;
    styles.fills[0].kind = BitmapFill;
    styles.fills[0].bitmapId = 1;
    styles.fills[0].bitmapVariant = 1;
    styles.fills[0].bitmapMatrix = {20 * kFixedOne, 0, 0, 20 * kFixedOne, 100, 100};
    styles.fills[1].kind = GradientFill;
    styles.fills[1].isLinear = 0;
    styles.fills[1].gradientCount = 2;
    styles.fills[1].gradientColours[0] = kRed;
    styles.fills[1].gradientColours[1] = kBlue;
    styles.fills[1].gradientRatios[1] = 255;
    styles.fills[1].gradientMatrix = {4000, 0, 0, 4000, 2000, 1500};
    styles.lineCount = 1;
    styles.lines[0] = {kBlack, 40};
    std::vector<StyledEdge> edges;
    for (const QuadCurve& edge : RectangleEdges({100, 1500, 100, 900}))
      edges.push_back({edge, 1, 1, 0});
    edges.push_back({Curved(2000, 1000, 3500, 1500, 2000, 2500), 1, 2, 0});
    // Closes the gradient's outline without a line, so of its two edges just the curve is stroked.
    edges.push_back({Straight(2000, 2500, 2000, 1000), 0, 2, 0});
    WriteShape(writer, 2, kFrame, styles, edges, 16383);
    WriteFilledRectangle(writer, 3, {0, 4000, 0, 3000}, kGreen, 16382);
    // Clips depth 16382, the green rectangle; shape 2 at 16383 lies above the clip depth and is
    // drawn whole.
    WriteFilledRectangle(writer, 4, {500, 3500, 500, 2500}, kRed, 16381, 16382);
  });
}

// A crash or a hang would end the run, so reaching the end is itself part of the test. Each round
// may end in two ways: no image and a reason, or an image that cairo reports as good.
TEST(RobustnessTest, DamagedMoviesAreDrawnOrRefusedButNeverCrash) {
  const Bytes original = RichMovie();
  // The undamaged movie has to draw, or the rounds below would not get as far as the drawing code.
  ASSERT_NE(Render(original).image, nullptr);
  // The seed is fixed and the standard defines the generator's sequence, so a round that fails can
  // be repeated.
  std::mt19937 random(20240611u);
  zmv::ParseOptions options;
  // Keeps the decoded pixels, so that damaged bitmaps reach the drawing too.
  options.keepPixels = true;
  for (int round = 0; round < 400; ++round) {
    Bytes damaged = original;
    const int flips = 1 + static_cast<int>(random() % 4);
    // Flips one to four single bits. Two of them may hit the same bit and cancel out, which does
    // no harm to the test.
    for (int i = 0; i < flips; ++i) {
      damaged[random() % damaged.size()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
    }
    // Every fifth round also cuts the movie off, to anything from no bytes at all to one less than
    // its full length.
    if (round % 5 == 0) damaged.resize(random() % damaged.size());
    // ParseSound would fail the test on the first fault, so the reader is called directly here.
    const zmv::ParseResult parsed = zmv::ParseMovie(damaged, options);
    // Drawn even when the reader found faults: the drawing must cope with what is left.
    const RenderResult result = RenderMovie(parsed.movie, {});
    if (result.image == nullptr) {
      EXPECT_FALSE(result.error.empty());
    } else {
      EXPECT_EQ(cairo_surface_status(result.image.get()), CAIRO_STATUS_SUCCESS);
    }
  }
}

// Cairo holds path coordinates in 24.8 fixed point, which reaches about 8.4 million pixels either
// way. These shapes go to 26 million, so their coordinates do not fit as they stand.
TEST(RobustnessTest, GeometryFarBeyondTheImageStillCoversIt) {
  constexpr std::int32_t kFar = 1 << 29;  // twips: 26 million pixels away at scale 1
  const RenderResult result = Render(RecordMovie(kFrame, [](MovieWriter& writer) {
    // Just the lower edge, y 1000 or pixel row 50, crosses the image. The width of 2 * kFar is 1
    // << 30 and still fits 32 bits.
    WriteFilledRectangle(writer, 1, {-kFar, kFar, -kFar, 1000}, kRed, 16383);
    StyleTable styles;
    styles.lineCount = 1;
    styles.lines[0] = {kBlue, 200};
    // A horizontal line along y 100, 10 pixels wide, so it covers rows 95 to 105 across the whole
    // image.
    WriteShape(writer, 2, {-kFar, kFar, 2000, 2000}, styles,
               {{Straight(-kFar, 2000, kFar, 2000), 1, 0, 0}}, 16382);
  }));
  // Both upper corners and the last red row: a rectangle cut off too early would leave one of them
  // white.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {199, 0}, {100, 49}}) {
    EXPECT_EQ(PixelAt(result.image.get(), x, y), kRed);
  }
  EXPECT_EQ(PixelAt(result.image.get(), 100, 51), kWhite);
  EXPECT_EQ(PixelAt(result.image.get(), 0, 100), kBlue);
  EXPECT_EQ(PixelAt(result.image.get(), 199, 104), kBlue);
  EXPECT_EQ(PixelAt(result.image.get(), 100, 107), kWhite);
}

// Neither matrix can be inverted, so a point of the image cannot be traced back to a point of the
// shape or gradient. The two sit in separate halves of the frame: the squeezed shape would show on
// the left, the gradient fills the right.
TEST(RobustnessTest, DegenerateMatricesDrawNothingOrAFlatColour) {
  const RenderResult result = Render(RecordMovie(kFrame, [](MovieWriter& writer) {
    // A placement that squeezes the shape onto a line shows nothing of it.
    const FixedMatrix flat{kFixedOne, kFixedOne, kFixedOne, kFixedOne, 0, 0};
    std::vector<StyledEdge> edges;
    // The edges have a line as well as a fill, so the black outline must vanish too, not just the
    // red.
    for (const QuadCurve& edge : RectangleEdges({0, 2000, 0, 1500}))
      edges.push_back({edge, 1, 1, 0});
    StyleTable styles = SolidFillStyles(kRed);
    styles.lineCount = 1;
    styles.lines[0] = {kBlack, 100};
    WriteShape(writer, 1, {0, 2000, 0, 1500}, styles, edges, 16383, 0, &flat);
    // A gradient squeezed the same way takes its last stop's colour.
    StyleTable gradient;
    gradient.fillCount = 1;
    FillStyle& fill = gradient.fills[0];
    fill.kind = GradientFill;
    fill.isLinear = 1;
    fill.gradientCount = 2;
    fill.gradientColours[0] = kRed;
    fill.gradientColours[1] = kGreen;
    fill.gradientRatios[1] = 255;
    // With four zeros the whole gradient falls on the one point (3000, 1500), which is pixel (150,
    // 75), the very place sampled below.
    fill.gradientMatrix = {0, 0, 0, 0, 3000, 1500};
    std::vector<StyledEdge> right;
    for (const QuadCurve& edge : RectangleEdges({2000, 4000, 0, 3000}))
      right.push_back({edge, 0, 1, 0});
    WriteShape(writer, 2, {2000, 4000, 0, 3000}, gradient, right, 16382);
  }));
  // The flat matrix takes (x, y) to (x + y, x + y), so whatever were left of the shape would lie
  // on the diagonal. That is where these two samples are.
  EXPECT_EQ(PixelAt(result.image.get(), 20, 20), kWhite);
  EXPECT_EQ(PixelAt(result.image.get(), 50, 50), kWhite);
  EXPECT_EQ(PixelAt(result.image.get(), 150, 75), kGreen);
}

// An undefined bitmap costs one fill and not the whole picture. As the reader reports an error
// here, the test takes the movie from ParseMovie and renders it itself, much as the damage test
// does.
TEST(RobustnessTest, MissingBitmapIsNotedAndTheRestDrawn) {
  // Bitmap 9 is never defined: the reader calls that an error, the drawing notes it.
  const Bytes bytes = RecordMovie(kFrame, [](MovieWriter& writer) {
    StyleTable styles;
    styles.fillCount = 1;
    styles.fills[0].kind = BitmapFill;
    styles.fills[0].bitmapId = 9;
    styles.fills[0].bitmapVariant = 1;
    std::vector<StyledEdge> edges;
    for (const QuadCurve& edge : RectangleEdges({0, 2000, 0, 3000}))
      edges.push_back({edge, 0, 1, 0});
    // The shape with the missing bitmap is above and comes first, so the red rectangle shows that
    // drawing went on after it.
    WriteShape(writer, 1, {0, 2000, 0, 3000}, styles, edges, 16383);
    WriteFilledRectangle(writer, 2, {2000, 4000, 0, 3000}, kRed, 16382);
  });
  zmv::ParseOptions options;
  options.keepPixels = true;
  const zmv::ParseResult parsed = zmv::ParseMovie(bytes, options);
  EXPECT_TRUE(parsed.HasErrors());
  const RenderResult result = RenderMovie(parsed.movie, {});
  ASSERT_NE(result.image, nullptr);
  EXPECT_EQ(PixelAt(result.image.get(), 50, 75), kWhite);
  EXPECT_EQ(PixelAt(result.image.get(), 150, 75), kRed);
  // The size is asserted first because the next line reads notes[0].
  ASSERT_EQ(result.notes.size(), 1u);
  EXPECT_EQ(result.notes[0], "shape 1: bitmap 9 is not defined, so its fill is not drawn");
}

// 20000 by 100 pixels is just 2 million in all, so it is the length of one side that is refused.
// Cairo would allow up to 32767, which makes this the renderer's own limit.
TEST(RobustnessTest, OversizedFrameIsRefused) {
  const Bytes bytes = RecordMovie({0, 20 * 20000, 0, 20 * 100}, [](MovieWriter&) {});
  // ParseSound accepts the movie: the file is well formed, and the refusal comes from the drawing.
  const RenderResult result = RenderMovie(ParseSound(bytes), {});
  EXPECT_EQ(result.image, nullptr);
  EXPECT_NE(result.error.find("larger than"), std::string::npos) << result.error;
}

// Red, green and blue at ratios 0, 128 and 255. The colour thus tells which part of the gradient
// is seen: a linear one is green at its centre, a radial one red at its centre, and both are blue
// past their end.
StyleTable GradientStyles(bool linear, const FixedMatrix& matrix) {
  StyleTable styles;
  styles.fillCount = 1;
  FillStyle& fill = styles.fills[0];
  fill.kind = GradientFill;
  fill.isLinear = linear ? 1 : 0;
  fill.gradientCount = 3;
  fill.gradientColours[0] = kRed;
  fill.gradientColours[1] = kGreen;
  fill.gradientRatios[1] = 128;
  fill.gradientColours[2] = kBlue;
  fill.gradientRatios[2] = 255;
  fill.gradientMatrix = matrix;
  return styles;
}

// In each case the whole image falls on a single colour of the gradient, so three spread samples
// must agree. The matrices run from the smallest step, 1 / 65536, to nearly the largest scale,
// which strains the precision at both ends.
TEST(RobustnessTest, GradientsFarOutOfScaleShowTheColoursTheyReach) {
  struct Case {
    const char* name;
    bool linear;
    FixedMatrix matrix;
    Rgba everywhere;
  };
  // The largest values the matrix record holds.
  constexpr std::int32_t kFar = (1 << 30) - 1;
  // As a 16.16 factor this is just under 16384. A half width of 16384 units becomes about 268
  // million twips, beside which the frame's 4000 are next to nothing.
  constexpr Fixed kHuge = (1 << 30) - 1;
  const Case cases[] = {
      // The square's +-16384 units shrunk to a few twips, far left of the frame: the
      // whole image lies beyond the gradient's end.
      {"linear far left", true, {1, 0, 0, 1, -kFar, 1500}, kBlue},
      {"linear far right", true, {1, 0, 0, 1, kFar, 1500}, kRed},
      {"radial far away", false, {100, 0, 0, 100, kFar, kFar}, kBlue},
      // Blown up 16000 times: the image sees the gradient's middle only.
      {"linear huge", true, {kHuge, 0, 0, kHuge, 2000, 1500}, kGreen},
      {"radial huge", false, {kHuge, 0, 0, kHuge, 2000, 1500}, kRed},
      // Smaller than a pixel in the middle of the frame: its outer colour.
      {"radial tiny", false, {1, 0, 0, 1, 2000, 1500}, kBlue},
  };
  // The tiny radial case has a radius of 16384 / 65536 = 0.25 twips around the corner of pixel
  // (100, 75). That pixel's centre is about 14 twips away, so even the middle sample is blue.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const RenderResult result = Render(RecordMovie(kFrame, [&](MovieWriter& writer) {
      std::vector<StyledEdge> edges;
      for (const QuadCurve& edge : RectangleEdges(kFrame)) edges.push_back({edge, 0, 1, 0});
      WriteShape(writer, 1, kFrame, GradientStyles(test.linear, test.matrix), edges, 16383);
    }));
    ASSERT_NE(result.image, nullptr);
    EXPECT_TRUE(result.notes.empty());
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {100, 75}, {199, 149}}) {
      // The tolerance is for the huge linear case: the centre is ratio 127.5, not the green stop's
      // 128, so a trace of red remains and green comes to about 254.
      EXPECT_TRUE(Near(PixelAt(result.image.get(), x, y), test.everywhere, 2))
          << "(" << x << ", " << y << ") "
          << ::testing::PrintToString(PixelAt(result.image.get(), x, y));
    }
  }
}

// Both variants clip, 1 with smoothing and 3 without. The offset of 50000 pixels is more than the
// 32767 that the whole part of a 16.16 number can hold, the format pixman uses for its transforms.
TEST(RobustnessTest, BitmapFarFromWhatItFillsContinuesItsBorder) {
  // A 2 x 2 bitmap 50000 pixels left of the frame, one pixel per bitmap pixel, its top
  // row at y 10: the clipped fill over the whole frame shows the right-hand column,
  // green above y 11 and yellow below.
  for (const std::int32_t variant : {1, 3}) {
    SCOPED_TRACE(variant);
    const RenderResult result = Render(RecordMovie(kFrame, [&](MovieWriter& writer) {
      BitmapBuffer buffer;
      ASSERT_TRUE(buffer.Init(PixelFormat::Argb32, 2, 2, nullptr));
      const Rgba colours[] = {kRed, kGreen, kBlue, kYellow};
      for (std::int32_t i = 0; i < 4; ++i) {
        std::uint8_t* pixel = buffer.pixels.get() + (i / 2) * buffer.rowBytes + (i % 2) * 4;
        pixel[0] = colours[i].blue;
        pixel[1] = colours[i].green;
        pixel[2] = colours[i].red;
        pixel[3] = 255;
      }
      writer.WriteLosslessBitmap(1, buffer, true);
      StyleTable styles;
      styles.fillCount = 1;
      styles.fills[0].kind = BitmapFill;
      styles.fills[0].bitmapId = 1;
      styles.fills[0].bitmapVariant = variant;
      // -1000000 twips is 50000 pixels to the left, and y 200 is pixel row 10. The bitmap is two
      // pixels high, so its lower row begins at 11.
      styles.fills[0].bitmapMatrix = {20 * kFixedOne, 0, 0, 20 * kFixedOne, -1000000, 200};
      std::vector<StyledEdge> edges;
      for (const QuadCurve& edge : RectangleEdges(kFrame)) edges.push_back({edge, 0, 1, 0});
      WriteShape(writer, 2, kFrame, styles, edges, 16383);
    }));
    ASSERT_NE(result.image, nullptr);
    EXPECT_TRUE(result.notes.empty());
    for (const std::int32_t x : {0, 100, 199}) {
      // Exact even with smoothing, because past the border there is just one colour to blend. Row
      // 5 is above the bitmap and continues its top row, row 100 is below and continues the bottom
      // one.
      EXPECT_EQ(PixelAt(result.image.get(), x, 5), kGreen);
      EXPECT_EQ(PixelAt(result.image.get(), x, 100), kYellow);
    }
  }
}

// The program itself, run on files in a fresh folder.
class PreviewProgramTest : public ::testing::Test {
 protected:
  // The random number keeps test runs that go on at the same time out of each other's folders.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("zmv_preview_test_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_);
  }
  // Takes the outputs, links and device nodes with it; remove_all deletes a symbolic link itself
  // and not what it points to.
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The stream closes when the function returns, so the bytes are on disk before the program is
  // started on them.
  std::filesystem::path WriteFile(const std::string& name, const Bytes& bytes) {
    const std::filesystem::path path = folder_ / name;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  // Exit status of the program with arguments; its error output lands in errors_.
  int Run(const std::string& arguments) {
    // The shell empties this file at each run, so errors_ tells of the latest run alone.
    const std::filesystem::path errors = folder_ / "errors.txt";
    // The arguments go to the shell as they are: callers must put paths through Quoted. Standard
    // output is thrown away.
    const std::string command = std::string("'") + ZMV_PREVIEW_PATH + "' " + arguments + " 2>'" +
                                errors.string() + "' >/dev/null";
    const int status = std::system(command.c_str());
    std::ifstream file(errors);
    errors_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // std::system returns a wait status, not the exit code: exit code 2 comes back as 512 on
    // Linux. A shell that did not exit normally gives -1, which matches none of the expected
    // statuses.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Quotes for the shell without escaping, so the path must not contain a single quote.
  std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

  std::filesystem::path folder_;
  std::string errors_;
};

TEST_F(PreviewProgramTest, WritesThePreviewAtTheRequestedScale) {
  const auto movie =
      WriteFile("movie.zmv", RecordMovie(kFrame, [](MovieWriter& writer) {
                  WriteFilledRectangle(writer, 1, {400, 1400, 200, 1000}, kRed, 16383);
                }));
  const auto png = folder_ / "preview.png";
  // Asserted, since without a successful run there is no image to open.
  ASSERT_EQ(Run(Quoted(movie) + " -o " + Quoted(png) + " --scale 2"), 0) << errors_;
  // A successful run is expected to be silent on the error output.
  EXPECT_TRUE(errors_.empty()) << errors_;
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.string().c_str());
  // On failure cairo hands back a surface in an error state rather than null, so the status has to
  // be checked before the size and pixels are read.
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 400);
  EXPECT_EQ(cairo_image_surface_get_height(image), 300);
  EXPECT_EQ(PixelAt(image, 90, 60), kRed);
  EXPECT_EQ(PixelAt(image, 10, 10), kWhite);
  // The caller owns the surface that was read from the file and has to release it.
  cairo_surface_destroy(image);
}

// Status 1 is for a movie that was read but cannot be drawn, status 2 for wrong arguments and for
// files that cannot be read or written.
TEST_F(PreviewProgramTest, FailuresExplainThemselvesAndWriteNothing) {
  const Bytes good = RecordMovie(kFrame, [](MovieWriter& writer) {
    WriteFilledRectangle(writer, 1, {400, 1400, 200, 1000}, kRed, 16383);
  });
  // The first 30 bytes of a good movie: a sound beginning with the rest cut off.
  const auto truncated = WriteFile("truncated.zmv", Bytes(good.begin(), good.begin() + 30));
  const auto garbage = WriteFile("garbage.zmv", Bytes(100, 0xAB));
  const auto huge =
      WriteFile("huge.zmv", RecordMovie({0, 20 * 30000, 0, 20 * 30000}, [](MovieWriter&) {}));
  const auto goodMovie = WriteFile("good.zmv", good);
  const auto png = folder_ / "out.png";
  struct Case {
    std::string arguments;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {Quoted(truncated) + " -o " + Quoted(png), 1, "malformed"},
      {Quoted(garbage) + " -o " + Quoted(png), 1, "malformed"},
      {Quoted(huge) + " -o " + Quoted(png), 1, "larger than"},
      {Quoted(folder_ / "absent.zmv") + " -o " + Quoted(png), 2, "cannot read"},
      {Quoted(goodMovie) + " -o " + Quoted(folder_ / "no" / "such" / "folder.png"), 2,
       "cannot write"},
      {Quoted(folder_) + " -o " + Quoted(png), 2, "cannot read"},
      {Quoted(goodMovie), 2, "usage"},
      {Quoted(goodMovie) + " -o " + Quoted(png) + " --background pink", 2, "usage"},
  };
  // The cases share one output path and none may succeed. A file left by one of them would also
  // fail the checks of those after it.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.arguments);
    EXPECT_EQ(Run(test.arguments), test.status);
    EXPECT_NE(errors_.find(test.message), std::string::npos) << errors_;
    EXPECT_FALSE(std::filesystem::exists(png));
  }
  // Never over the movie itself, however the path is spelt.
  const std::string sameFile = Quoted(folder_ / "." / "good.zmv");
  EXPECT_EQ(Run(Quoted(goodMovie) + " -o " + sameFile), 2);
  EXPECT_NE(errors_.find("overwrite"), std::string::npos) << errors_;
  std::ifstream kept(goodMovie, std::ios::binary);
  // The bytes are compared too: an error message would be little use if the movie had already been
  // emptied.
  EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), good);
}

// What is at the target after a run, for every kind of target.
TEST_F(PreviewProgramTest, TargetsOfEveryKind) {
  const auto movie = WriteFile("movie.zmv", RecordMovie(kFrame, [](MovieWriter& writer) {
                                 WriteFilledRectangle(writer, 1, {400, 1400, 200, 1000}, kRed, 16383);
                               }));
  const auto malformed = WriteFile("malformed.zmv", Bytes(100, 0xAB));
  // Not a PNG, so IsPreview cannot mistake the old contents for a new image.
  const std::string oldImage = "an older preview";
  const auto Read = [](const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  };
  // The status is tested first and ends the expression on failure, so an unreadable file gives
  // false without its pixels being read. Width 200 means scale 1, and (45, 30) is the middle of
  // the red square.
  const auto IsPreview = [&](const std::filesystem::path& path) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    const bool shown = cairo_surface_status(image) == CAIRO_STATUS_SUCCESS &&
                       cairo_image_surface_get_width(image) == 200 && PixelAt(image, 45, 30) == kRed;
    cairo_surface_destroy(image);
    return shown;
  };
  // A folder of its own, apart from the movies and errors.txt, so the search for leftovers at the
  // end meets just the targets.
  const std::filesystem::path targets = folder_ / "targets";
  std::filesystem::create_directories(targets / "real");
  std::filesystem::create_directories(targets / "folder.png" / "inside");

  // An existing preview is replaced; a failed run leaves it as it was.
  std::ofstream(targets / "old.png", std::ios::binary) << oldImage;
  // The failing run has to come first, while the old text is still there to be kept.
  EXPECT_EQ(Run(Quoted(malformed) + " -o " + Quoted(targets / "old.png")), 1);
  EXPECT_EQ(Read(targets / "old.png"), oldImage);
  ASSERT_EQ(Run(Quoted(movie) + " -o " + Quoted(targets / "old.png")), 0) << errors_;
  EXPECT_TRUE(IsPreview(targets / "old.png"));

  // A missing one is created.
  ASSERT_EQ(Run(Quoted(movie) + " -o " + Quoted(targets / "new.png")), 0) << errors_;
  EXPECT_TRUE(IsPreview(targets / "new.png"));

  // A folder is refused and kept.
  EXPECT_EQ(Run(Quoted(movie) + " -o " + Quoted(targets / "folder.png")), 2);
  EXPECT_NE(errors_.find("it is a folder"), std::string::npos) << errors_;
  EXPECT_TRUE(std::filesystem::is_directory(targets / "folder.png" / "inside"));

  // A symbolic link is followed: its target gets the preview, the link stays.
  std::ofstream(targets / "real" / "linked.png", std::ios::binary) << oldImage;
  // A relative link is resolved from the folder it is in, so this one leads to
  // targets/real/linked.png.
  std::filesystem::create_symlink("real/linked.png", targets / "link.png");
  ASSERT_EQ(Run(Quoted(movie) + " -o " + Quoted(targets / "link.png")), 0) << errors_;
  EXPECT_TRUE(std::filesystem::is_symlink(targets / "link.png"));
  EXPECT_TRUE(IsPreview(targets / "real" / "linked.png"));

  // A device is written into and stays the device.
  const auto null = zelta::testing::DeviceNode(targets, "null");
  const auto full = zelta::testing::DeviceNode(targets, "full");
  // The device checks are left out when either node could not be had.
  if (null && full) {
    EXPECT_EQ(Run(Quoted(movie) + " -o " + Quoted(*null)), 0) << errors_;
    // Writing to the full device fails with the system's "no space" error, so this run shows that
    // a late write failure is reported and gives status 2.
    EXPECT_EQ(Run(Quoted(movie) + " -o " + Quoted(*full)), 2);
    EXPECT_NE(errors_.find("cannot write " + full->string() + ": No space left on device"),
              std::string::npos)
        << errors_;
    // Replacing the target by a finished file, as suits an ordinary preview, would have turned the
    // device into a regular file.
    EXPECT_EQ(std::filesystem::status(*null).type(), std::filesystem::file_type::character);
    EXPECT_EQ(std::filesystem::status(*full).type(), std::filesystem::file_type::character);
  }

  // No temporary file stays behind anywhere.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(targets)) {
    // Comes after successful, refused and failed runs alike, so a leftover from any of them is
    // found.
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
  // Nor is the movie ever the target, through a link either.
  std::filesystem::create_symlink(movie, targets / "movie-link.png");
  // Links are followed, as shown above, so writing here would land on the movie.
  EXPECT_EQ(Run(Quoted(movie) + " -o " + Quoted(targets / "movie-link.png")), 2);
  EXPECT_NE(errors_.find("overwrite"), std::string::npos) << errors_;
}

}  // namespace
}  // namespace zelta::preview::testing
