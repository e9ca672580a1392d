// Randomised shapes, placements and bitmaps written by the movie writer and read back by the
// independent reader: what was written must decode to the same styles, edges and pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "plugin/vector/quadratic.h"
#include "plugin/writer/bitmap_buffer.h"
#include "plugin/writer/movie_writer.h"
#include "tools/zmv-dump/movie_reader.h"

namespace zelta {
namespace {

// Holds one writer, one temporary file and one random generator for each test. A test calls Begin,
// writes its tags while keeping a copy of what it wrote, then calls Finish once and compares the
// decoded movie with that copy.
class RoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random part of the name keeps test processes that run at the same time from writing to
    // one another's file.
    path_ = std::filesystem::temp_directory_path() /
            ("zelta_roundtrip_" + std::to_string(std::random_device{}()) + ".zmv");
  }
  void TearDown() override { std::filesystem::remove(path_); }

  // Opens the writer with the header and background; the test writes its tags.
  void Begin() {
    ASSERT_EQ(writer_.Open(path_.string().c_str()), 0);
    writer_.WriteHeader(4, 15, MovieRect{0, 20000, 0, 20000});
    writer_.WriteBackground(Rgba{255, 255, 255, 255}, false);
  }

  // Completes the movie, reads the file back and parses it. The writer must be closed before the
  // file is opened, so that all its output has reached the disk. After this call the writer takes
  // no more tags in these tests.
  zmv::Movie Finish() {
    writer_.EndFrame();
    writer_.WriteEnd();
    writer_.Finish();
    writer_.Close();
    std::ifstream file(path_, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    zmv::ParseOptions options;
    // Asks the reader to keep decoded pixels, which the bitmap test compares.
    options.keepPixels = true;
    zmv::ParseResult result = zmv::ParseMovie(bytes, options);
    // Diagnostics of any severity fail the test, not errors alone. ADD_FAILURE is used because the
    // fatal assertions of gtest cannot return from a function that yields a value.
    for (const zmv::Diagnostic& diagnostic : result.diagnostics) {
      ADD_FAILURE() << zmv::DescribeDiagnostic(diagnostic);
    }
    return result.movie;
  }

  // Both ends are included. The standard leaves the algorithm of this distribution open, so one
  // seed can give different values with different standard libraries.
  std::int32_t Uniform(std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(random_);
  }
  // Alpha is fixed at 255, and ExpectColour does not compare it.
  Rgba Colour() {
    return Rgba{static_cast<std::uint8_t>(Uniform(0, 255)), static_cast<std::uint8_t>(Uniform(0, 255)),
                static_cast<std::uint8_t>(Uniform(0, 255)), 255};
  }
  FixedMatrix Matrix() {
    // Mixes large and small values of both signs. The second one is multiplied by 0 about half the
    // time, so that zero turns up often instead of once in some two thousand draws.
    return FixedMatrix{Uniform(-(1 << 29), 1 << 29), Uniform(-1000, 1000) * (Uniform(0, 1) ? 1 : 0),
                       Uniform(-(1 << 20), 1 << 20), Uniform(-(1 << 29), 1 << 29),
                       Uniform(-(1 << 24), 1 << 24), Uniform(-(1 << 24), 1 << 24)};
  }

  std::filesystem::path path_;
  MovieWriter writer_;
  // The seed is fixed and gtest builds a new fixture for each test, so a test draws the same
  // values whether it runs alone or after the others.
  std::mt19937 random_{20261218};
};

void ExpectColour(const zmv::Colour& decoded, const Rgba& written) {
  EXPECT_EQ(decoded.red, written.red);
  EXPECT_EQ(decoded.green, written.green);
  EXPECT_EQ(decoded.blue, written.blue);
}

// Compares for exact equality: the fixed-point values must survive the trip without rounding.
void ExpectMatrix(const zmv::Matrix& decoded, const FixedMatrix& written) {
  EXPECT_EQ(decoded.a, written.a);
  EXPECT_EQ(decoded.b, written.b);
  EXPECT_EQ(decoded.c, written.c);
  EXPECT_EQ(decoded.d, written.d);
  EXPECT_EQ(decoded.tx, written.tx);
  EXPECT_EQ(decoded.ty, written.ty);
}

// What one shape was given, kept for comparison after reading. The three vectors run in parallel:
// entry e of fill0 and line belongs to edge e. Style numbers start at 1, and 0 stands for no
// style.
struct WrittenShape {
  StyleTable styles;
  std::vector<QuadCurve> edges;  // each with its fill 0 and line index below
  std::vector<std::int32_t> fill0;
  std::vector<std::int32_t> line;
};

// Writes 40 shapes with random style tables and edges, then checks each against its decoded form.
// The counts include 0 and the maximum, so empty and full style tables can both occur.
TEST_F(RoundTripTest, RandomShapesDecodeToTheirStylesAndEdges) {
  Begin();
  // A bitmap for the bitmap fills to name.
  BitmapBuffer bitmap;
  ASSERT_TRUE(bitmap.Init(PixelFormat::Argb32, 2, 2, nullptr));
  std::fill(bitmap.pixels.get(), bitmap.pixels.get() + bitmap.PixelByteCount(), std::uint8_t{0x80});
  // Takes id 1, which is why the shapes below start at 2. Its pixels are not compared here.
  writer_.WriteLosslessBitmap(1, bitmap, false);

  std::vector<WrittenShape> written;
  for (std::int32_t id = 2; id <= 41; ++id) {
    WrittenShape shape;
    StyleTable& styles = shape.styles;
    styles.fillCount = Uniform(0, kMaxFillStyles);
    for (std::int32_t f = 0; f < styles.fillCount; ++f) {
      FillStyle& fill = styles.fills[f];
      switch (Uniform(0, 2)) {
        case 0:
          fill.kind = SolidFill;
          fill.colour = Colour();
          break;
        case 1:
          fill.kind = GradientFill;
          fill.isLinear = Uniform(0, 1);
          fill.gradientCount = Uniform(1, kMaxGradientStops);
          for (std::int32_t s = 0; s < fill.gradientCount; ++s) {
            fill.gradientRatios[s] = static_cast<std::uint8_t>(Uniform(0, 255));
            fill.gradientColours[s] = Colour();
          }
          // Puts the ratios in ascending order, with repeats possible. The colours stay where they
          // are; that is harmless, as they are random and the sorted table is what gets both
          // written and compared.
          std::sort(fill.gradientRatios, fill.gradientRatios + fill.gradientCount);
          fill.gradientMatrix = Matrix();
          break;
        default:
          fill.kind = BitmapFill;
          fill.bitmapId = 1;
          fill.bitmapVariant = Uniform(0, 3);
          fill.bitmapMatrix = Matrix();
          break;
      }
    }
    styles.lineCount = Uniform(0, kMaxLineStyles);
    for (std::int32_t l = 0; l < styles.lineCount; ++l) {
      styles.lines[l].colour = Colour();
      // Covers the full range of an unsigned 16-bit width, 0 included.
      styles.lines[l].width = Uniform(0, 65535);
    }

    // Sub-paths of straight and clearly curved edges, deltas below 2^15 (no halving).
    IntPoint pen{Uniform(-100000, 100000), Uniform(-100000, 100000)};
    const std::int32_t count = Uniform(1, 30);
    for (std::int32_t e = 0; e < count; ++e) {
      // About one edge in six starts at a new place instead of the end of the one before, so the
      // writer has to move its pen within the shape.
      if (Uniform(0, 5) == 0) pen = {Uniform(-100000, 100000), Uniform(-100000, 100000)};
      QuadCurve edge;
      edge.p0 = pen;
      edge.p1 = {pen.x + Uniform(-30000, 30000), pen.y + Uniform(-30000, 30000)};
      if (Uniform(0, 1) == 0) {
        edge.isLine = 1;
        // The shift rounds down for negative sums too: ends at -5 and 2 give -3 >> 1 = -2, where
        // division would give -1. The control point of a line is not compared later.
        edge.control = {(edge.p0.x + edge.p1.x) >> 1, (edge.p0.y + edge.p1.y) >> 1};
      } else {
        edge.control = {pen.x + Uniform(-15000, 15000), pen.y + Uniform(-15000, 15000)};
        // Skipping before the edge is recorded keeps the copy in step with what is written; a flat
        // curve would come back as a line and fail the form check. The pen stays where it is, so
        // count is only an upper limit and a shape can end up with no edges at all.
        if (QuadIsFlat(edge, 2)) continue;  // written straight by design; covered elsewhere
      }
      shape.edges.push_back(edge);
      // The upper end is the count itself, as style numbers start at 1. With an empty table only 0
      // can be drawn.
      shape.fill0.push_back(Uniform(0, styles.fillCount));
      shape.line.push_back(Uniform(0, styles.lineCount));
      pen = edge.p1;
    }

    // The order of these calls matters: marker, definition with the styles, start of the records,
    // edges, then the end of the sub-path.
    writer_.WriteShapeMarker();
    writer_.BeginShapeDefinition(id, MovieRect{-1000, 1000, -2000, 2000}, styles);
    ASSERT_EQ(writer_.BeginShapeRecords(styles.fillCount, styles.lineCount, true), 0);
    for (std::size_t e = 0; e < shape.edges.size(); ++e) {
      // The line number comes before the fill number, the reverse of their order in the checks
      // below. The fourth argument stays 0, so a single fill is tested.
      writer_.AddEdge(&shape.edges[e], shape.line[e], shape.fill0[e], 0, false);
    }
    // A null edge with the last flag set ends the run without adding an edge, so it also serves a
    // shape whose edges were all skipped.
    writer_.AddEdge(nullptr, 0, 0, 0, true);
    writer_.EndSubPath(true);
    written.push_back(shape);
  }
  const zmv::Movie movie = Finish();

  // Shapes are matched by position, so a differing count must stop the test before the loop
  // indexes either list.
  ASSERT_EQ(movie.shapes.size(), written.size());
  for (std::size_t s = 0; s < written.size(); ++s) {
    // Shape ids start at 2, so index 0 is reported as shape 2.
    SCOPED_TRACE(testing::Message() << "shape " << s + 2);
    const zmv::ShapeDefinition& decoded = movie.shapes[s];
    const WrittenShape& shape = written[s];
    EXPECT_TRUE(decoded.complete);
    ASSERT_EQ(decoded.fills.size(), static_cast<std::size_t>(shape.styles.fillCount));
    for (std::size_t f = 0; f < decoded.fills.size(); ++f) {
      // Only the fields that belong to the fill's kind are compared; the others were never set for
      // this shape.
      const FillStyle& fill = shape.styles.fills[f];
      const zmv::FillStyle& read = decoded.fills[f];
      if (fill.kind == SolidFill) {
        EXPECT_EQ(read.kind, zmv::FillKind::Solid);
        ExpectColour(read.colour, fill.colour);
      } else if (fill.kind == GradientFill) {
        EXPECT_EQ(read.kind, fill.isLinear ? zmv::FillKind::LinearGradient : zmv::FillKind::RadialGradient);
        ExpectMatrix(read.matrix, fill.gradientMatrix);
        ASSERT_EQ(read.stops.size(), static_cast<std::size_t>(fill.gradientCount));
        for (std::size_t i = 0; i < read.stops.size(); ++i) {
          EXPECT_EQ(read.stops[i].ratio, fill.gradientRatios[i]);
          ExpectColour(read.stops[i].colour, fill.gradientColours[i]);
        }
      } else {
        EXPECT_EQ(read.kind, zmv::FillKind::Bitmap);
        EXPECT_EQ(read.bitmapId, fill.bitmapId);
        EXPECT_EQ(read.bitmapVariant, fill.bitmapVariant);
        ExpectMatrix(read.matrix, fill.bitmapMatrix);
      }
    }
    ASSERT_EQ(decoded.lines.size(), static_cast<std::size_t>(shape.styles.lineCount));
    for (std::size_t l = 0; l < decoded.lines.size(); ++l) {
      EXPECT_EQ(decoded.lines[l].width, shape.styles.lines[l].width);
      ExpectColour(decoded.lines[l].colour, shape.styles.lines[l].colour);
    }
    ASSERT_EQ(decoded.edges.size(), shape.edges.size());
    for (std::size_t e = 0; e < decoded.edges.size(); ++e) {
      const QuadCurve& edge = shape.edges[e];
      const zmv::Edge& read = decoded.edges[e];
      EXPECT_EQ(read.from, (zmv::Point{edge.p0.x, edge.p0.y}));
      EXPECT_EQ(read.to, (zmv::Point{edge.p1.x, edge.p1.y}));
      // An edge must keep its form: a line read back as a curve fails, and so does the opposite,
      // even if the end points agree.
      EXPECT_EQ(read.form == zmv::EdgeForm::Curved, edge.isLine == 0);
      if (edge.isLine == 0) {
        EXPECT_EQ(read.control, (zmv::Point{edge.control.x, edge.control.y}));
      }
      EXPECT_EQ(read.fill0, static_cast<std::uint32_t>(shape.fill0[e]));
      EXPECT_EQ(read.line, static_cast<std::uint32_t>(shape.line[e]));
    }
  }
}

// Places one empty shape 100 times with random clip depths and matrices, and checks that optional
// fields are present exactly when they were given.
TEST_F(RoundTripTest, RandomPlacementsDecodeToTheirFields) {
  Begin();
  // One shape to place.
  StyleTable styles;
  writer_.WriteShapeMarker();
  writer_.BeginShapeDefinition(1, MovieRect{}, styles);
  writer_.BeginShapeRecords(0, 0, true);
  writer_.AddEdge(nullptr, 0, 0, 0, true);
  writer_.EndSubPath(true);
  struct Written {
    std::int32_t depth;
    std::int32_t clipDepth;
    bool hasMatrix;
    FixedMatrix matrix;
  };
  std::vector<Written> written;
  // Runs from 16383 down to 16284, which gives 100 placements at distinct depths.
  for (std::int32_t depth = 16383; depth > 16283; --depth) {
    // A clip depth of 0 means none. Otherwise it lies between the placement's own depth and 16383,
    // so a real one can never be mistaken for 0.
    Written placement{depth, Uniform(0, 1) ? Uniform(depth, 16383) : 0, Uniform(0, 1) == 1, Matrix()};
    // A null pointer leaves the matrix out, even though one was drawn for the record.
    writer_.Place(1, depth, placement.clipDepth, placement.hasMatrix ? &placement.matrix : nullptr);
    written.push_back(placement);
  }
  const zmv::Movie movie = Finish();
  ASSERT_EQ(movie.placements.size(), written.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    const zmv::Placement& read = movie.placements[i];
    EXPECT_EQ(read.depth, written[i].depth);
    EXPECT_EQ(read.characterId, std::optional<std::uint16_t>(1));
    EXPECT_EQ(read.clipDepth.has_value(), written[i].clipDepth != 0);
    if (read.clipDepth) {
      EXPECT_EQ(*read.clipDepth, written[i].clipDepth);
    }
    // Stops the test if presence differs, so the matrix is compared only where one was written.
    ASSERT_EQ(read.matrix.has_value(), written[i].hasMatrix);
    if (read.matrix) ExpectMatrix(*read.matrix, written[i].matrix);
  }
}

// Writes each pixel format losslessly and Argb32 as JPEG too, three rounds of 7 bitmaps, 21 in
// all, and compares the decoded colours with those of the source buffers.
TEST_F(RoundTripTest, RandomBitmapsDecodeToTheirPixels) {
  Begin();
  struct Written {
    std::vector<PixelValue> pixels;  // what GetPixel reads, row by row
    bool jpeg;
    std::int32_t width;
    std::int32_t height;
  };
  std::vector<Written> written;
  const PixelFormat formats[] = {PixelFormat::Indexed1, PixelFormat::Indexed2, PixelFormat::Indexed4,
                                 PixelFormat::Indexed8, PixelFormat::Rgb555, PixelFormat::Argb32};
  std::int32_t id = 0;
  for (int round = 0; round < 3; ++round) {
    for (PixelFormat format : formats) {
      for (bool jpeg : {false, true}) {
        if (jpeg && format != PixelFormat::Argb32) continue;
        const std::int32_t width = Uniform(1, 70);
        const std::int32_t height = Uniform(1, 40);
        Palette palette;
        // Can be smaller than the format's index range, so the pixel bytes below have to be
        // limited to indexes the palette holds.
        palette.count = Uniform(1, 256);
        for (std::int32_t i = 0; i < palette.count; ++i) {
          palette.entries[i] = 0xFF000000u | static_cast<std::uint32_t>(Uniform(0, 0xFFFFFF));
        }
        BitmapBuffer buffer;
        ASSERT_TRUE(buffer.Init(format, width, height, IsIndexedFormat(format) ? &palette : nullptr));
        // Smooth pictures for JPEG (its loss stays small), noise for the lossless formats.
        const std::int32_t bits = format == PixelFormat::Indexed1 ? 1 : format == PixelFormat::Indexed2 ? 2
                                  : format == PixelFormat::Indexed4 ? 4 : 8;
        for (std::int32_t y = 0; y < height; ++y) {
          // Here x counts bytes of the row, not pixels; a byte holds several pixels in the narrow
          // formats and a part of one in Rgb555 and Argb32.
          for (std::int32_t x = 0; x < buffer.rowBytes; ++x) {
            std::uint8_t value = static_cast<std::uint8_t>(Uniform(0, 255));
            // Keeps an 8-bit index inside the palette: with 100 entries, 230 becomes 30.
            if (IsIndexedFormat(format) && bits == 8 && value >= palette.count) value %= palette.count;
            if (IsIndexedFormat(format) && bits < 8) {
              // Every index in range: pack indices below the palette count.
              std::uint8_t packed = 0;
              // Builds one byte from 8 / bits pixels, the first in the highest bits. With 2 bits
              // and 3 entries, the draws 3, 1, 2, 0 become 0, 1, 2, 0 and pack to 0x18.
              for (std::int32_t k = 0; k < 8 / bits; ++k) {
                packed = static_cast<std::uint8_t>((packed << bits) | (Uniform(0, (1 << bits) - 1) % palette.count));
              }
              value = packed;
            }
            // x / 4 is the pixel column, so the four bytes of a pixel are equal and the picture is
            // a grey ramp. The terms stay below 200 and 50, so the sum fits a byte: column 35 of
            // 70 in row 20 of 40 gives 100 + 25 = 125.
            if (jpeg) value = static_cast<std::uint8_t>((x / 4) * 200 / width + y * 50 / height);
            buffer.pixels[static_cast<std::size_t>(y) * buffer.rowBytes + x] = value;
          }
        }
        Written bitmap{{}, jpeg, width, height};
        for (std::int32_t y = 0; y < height; ++y) {
          // Takes colours, not raw bytes, as the expected result, since the reader returns colours
          // for indexed and 15-bit bitmaps as well.
          for (std::int32_t x = 0; x < width; ++x) bitmap.pixels.push_back(buffer.GetPixel(x, y));
        }
        ++id;
        if (jpeg) {
          writer_.WriteJpegBitmap(id, buffer, 90, false);
        } else {
          writer_.WriteLosslessBitmap(id, buffer, false);
        }
        written.push_back(bitmap);
      }
    }
  }
  const zmv::Movie movie = Finish();
  ASSERT_EQ(movie.bitmaps.size(), written.size());
  for (std::size_t b = 0; b < written.size(); ++b) {
    SCOPED_TRACE(testing::Message() << "bitmap " << b + 1);
    const zmv::Bitmap& read = movie.bitmaps[b];
    ASSERT_TRUE(read.decoded);
    ASSERT_EQ(read.width, static_cast<std::uint32_t>(written[b].width));
    ASSERT_EQ(read.height, static_cast<std::uint32_t>(written[b].height));
    // The reader returns four bytes for each pixel; this must hold before the loop indexes them.
    ASSERT_EQ(read.pixels.size(), written[b].pixels.size() * 4);
    std::int64_t worst = 0;
    for (std::size_t i = 0; i < written[b].pixels.size(); ++i) {
      const PixelValue& pixel = written[b].pixels[i];
      const std::int64_t channels[3][2] = {{read.pixels[4 * i], pixel.red},
                                           {read.pixels[4 * i + 1], pixel.green},
                                           {read.pixels[4 * i + 2], pixel.blue}};
      // Keeps the largest difference of any colour channel, so each bitmap yields one result
      // instead of one per pixel.
      for (const auto& channel : channels) worst = std::max(worst, std::abs(channel[0] - channel[1]));
      if (!written[b].jpeg) {
        // The Argb32 buffer holds random alpha bytes, yet a lossless bitmap written with false
        // must read back opaque.
        EXPECT_EQ(read.pixels[4 * i + 3], 255);
      }
    }
    // JPEG may differ by up to 24 steps in a channel; lossless bitmaps may not differ at all.
    EXPECT_LE(worst, written[b].jpeg ? 24 : 0);
  }
}

}  // namespace
}  // namespace zelta
