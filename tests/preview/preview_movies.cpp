/*
 * Records small movies in memory through the plug-in's MovieWriter and turns them back into pixels
 * for the preview tests to check. RecordMovie gives the writer a sink over a shared byte buffer
 * and lets a callback add the shapes, for which WriteFilledRectangle and WriteShape supply styles,
 * edges and placement in the order the writer is driven. Render sends the bytes through ParseSound
 * and RenderMovie, and PixelAt reads colours from the resulting surface for comparison with Near
 * or Brightness. Several helpers contain gtest checks, so they belong inside a running test.
 */
#include "tests/preview/preview_movies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "plugin/writer/file_sink.h"
#include "tools/zmv-dump/movie_reader.h"

namespace zelta {
// Stands in the namespace of Rgba, where gtest finds it by argument-dependent lookup. The channels
// are widened to int because a stream would print bytes as characters.
void PrintTo(const Rgba& colour, std::ostream* out) {
  *out << "rgba(" << int{colour.red} << ", " << int{colour.green} << ", " << int{colour.blue}
       << ", " << int{colour.alpha} << ")";
}
}  // namespace zelta

namespace zelta::preview::testing {

namespace {

// A file held in memory. The buffer is shared with RecordMovie, so the bytes outlive the sink,
// which belongs to the writer.
class MemorySink final : public FileSink {
 public:
  explicit MemorySink(std::shared_ptr<Bytes> bytes) : bytes_(std::move(bytes)) {}
  bool WriteAt(std::int64_t offset, const std::uint8_t* data, std::size_t count) override {
    const std::size_t start = static_cast<std::size_t>(offset);
    // Grows the buffer only when the write passes its end, filling any gap with zeros. A write at
    // an earlier offset replaces bytes in place and keeps the length.
    if (bytes_->size() < start + count) bytes_->resize(start + count);
    std::copy(data, data + count, bytes_->begin() + static_cast<std::ptrdiff_t>(start));
    return true;
  }
  std::int64_t ReadAt(std::int64_t offset, std::uint8_t* data, std::size_t count) override {
    const std::size_t start = static_cast<std::size_t>(offset);
    // Must come before the subtraction below, which is unsigned and would wrap for a start beyond
    // the end. A read that crosses the end returns just the bytes there are.
    if (start >= bytes_->size()) return 0;
    const std::size_t available = std::min(count, bytes_->size() - start);
    std::memcpy(data, bytes_->data() + start, available);
    return static_cast<std::int64_t>(available);
  }
  std::int64_t Length() override { return static_cast<std::int64_t>(bytes_->size()); }
  bool Flush() override { return true; }
  bool Close() override { return true; }

 private:
  std::shared_ptr<Bytes> bytes_;
};

}  // namespace

Bytes RecordMovie(const MovieRect& frame, const std::function<void(MovieWriter&)>& body,
                  bool endFrame) {
  auto bytes = std::make_shared<Bytes>();
  MovieWriter writer([bytes](const char*, const char*) -> std::unique_ptr<FileSink> {
    // Opening starts from an empty file.
    bytes->clear();
    return std::make_unique<MemorySink>(bytes);
  });
  EXPECT_EQ(writer.Open("movie.zmv"), 0);
  writer.WriteHeader(3, 15, frame);
  writer.WriteBackground(kWhite, false);
  body(writer);
  if (endFrame) writer.EndFrame();
  writer.WriteEnd();
  writer.Finish();
  writer.Close();
  // Copied only after Finish and Close, so that whatever the writer still puts out or changes at
  // the end is included.
  return *bytes;
}

QuadCurve Straight(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  // The control point is the middle of the line, and the closing 1 marks the curve as straight;
  // Curved passes 0 there.
  return QuadCurve{{x0, y0}, {(x0 + x1) / 2, (y0 + y1) / 2}, {x1, y1}, 1};
}

QuadCurve Curved(std::int32_t x0, std::int32_t y0, std::int32_t cx, std::int32_t cy,
                 std::int32_t x1, std::int32_t y1) {
  return QuadCurve{{x0, y0}, {cx, cy}, {x1, y1}, 0};
}

// Each edge starts where the one before it ended, and the last returns to the first corner, so the
// outline is closed.
std::vector<QuadCurve> RectangleEdges(const MovieRect& r) {
  return {Straight(r.xmin, r.ymin, r.xmax, r.ymin), Straight(r.xmax, r.ymin, r.xmax, r.ymax),
          Straight(r.xmax, r.ymax, r.xmin, r.ymax), Straight(r.xmin, r.ymax, r.xmin, r.ymin)};
}

StyleTable SolidFillStyles(const Rgba& colour) {
  StyleTable styles;
  styles.fillCount = 1;
  styles.fills[0].kind = SolidFill;
  styles.fills[0].colour = colour;
  return styles;
}

void WriteShape(MovieWriter& writer, std::int32_t id, const MovieRect& bounds,
                const StyleTable& styles, const std::vector<StyledEdge>& edges, std::int32_t depth,
                std::int32_t clipDepth, const FixedMatrix* matrix) {
  writer.WriteShapeMarker();
  writer.BeginShapeDefinition(id, bounds, styles);
  // On failure this leaves WriteShape alone, before any edge or placement is written; the calling
  // test runs on.
  ASSERT_EQ(writer.BeginShapeRecords(styles.fillCount, styles.lineCount, true), 0);
  for (std::size_t i = 0; i < edges.size(); ++i) {
    // The last argument is true for the final edge only.
    writer.AddEdge(&edges[i].edge, edges[i].line, edges[i].fill0, edges[i].fill1,
                   i + 1 == edges.size());
  }
  // A shape without edges still needs one call that carries the final flag, here with no edge.
  if (edges.empty()) writer.AddEdge(nullptr, 0, 0, 0, true);
  writer.EndSubPath(true);
  writer.Place(id, depth, clipDepth, matrix);
}

void WriteFilledRectangle(MovieWriter& writer, std::int32_t id, const MovieRect& rectangle,
                          const Rgba& colour, std::int32_t depth, std::int32_t clipDepth) {
  std::vector<StyledEdge> edges;
  // The 1 selects the only fill of SolidFillStyles: edges count fills from 1, while the table
  // keeps it at index 0.
  for (const QuadCurve& edge : RectangleEdges(rectangle)) edges.push_back({edge, 0, 1, 0});
  WriteShape(writer, id, rectangle, SolidFillStyles(colour), edges, depth, clipDepth);
}

// Any diagnostic of severity Error fails the test with its text; lesser ones are let through.
zmv::Movie ParseSound(const Bytes& bytes) {
  zmv::ParseOptions options;
  options.keepPixels = true;
  zmv::ParseResult result = zmv::ParseMovie(bytes, options);
  for (const zmv::Diagnostic& diagnostic : result.diagnostics) {
    EXPECT_NE(diagnostic.severity(), zmv::Severity::Error) << zmv::DescribeDiagnostic(diagnostic);
  }
  // The movie is a member of the result, which a return would copy without the explicit move.
  return std::move(result.movie);
}

RenderResult Render(const Bytes& bytes, double scale, Backdrop backdrop) {
  const zmv::Movie movie = ParseSound(bytes);
  RenderSettings settings;
  settings.scale = scale;
  settings.backdrop = backdrop;
  RenderResult result = RenderMovie(movie, settings);
  // A failed render is recorded but the result is still returned, so the image may be null;
  // PixelAt allows for that.
  EXPECT_TRUE(result.error.empty()) << result.error;
  return result;
}

Rgba PixelAt(cairo_surface_t* image, std::int32_t x, std::int32_t y) {
  EXPECT_NE(image, nullptr);
  if (image == nullptr) return {};
  EXPECT_GE(x, 0);
  EXPECT_GE(y, 0);
  EXPECT_LT(x, cairo_image_surface_get_width(image));
  EXPECT_LT(y, cairo_image_surface_get_height(image));
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  std::uint32_t word = 0;
  // Cairo stores each pixel as a 32-bit word in the machine's own byte order, so it is copied
  // whole and split by shifts. Rows are stepped by the stride, which can be larger than four bytes
  // per column.
  std::memcpy(&word, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, sizeof word);
  const std::uint32_t alpha = word >> 24;
  const auto undo = [alpha](std::uint32_t channel) {
    // Cairo's channels are multiplied by alpha, and this divides it out again, rounding to
    // nearest. A channel of 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 has no colour
    // to recover and would divide by zero, so it gives 0.
    return static_cast<std::uint8_t>(alpha == 0 ? 0 : (channel * 255 + alpha / 2) / alpha);
  };
  return Rgba{undo((word >> 16) & 0xFF), undo((word >> 8) & 0xFF), undo(word & 0xFF),
              static_cast<std::uint8_t>(alpha)};
}

// The bytes are added as int, so white gives 765 without wrapping.
std::int32_t Brightness(const Rgba& colour) { return colour.red + colour.green + colour.blue; }

// The tolerance is inclusive and applies to each channel by itself, alpha too, not to their sum.
bool Near(const Rgba& actual, const Rgba& expected, std::int32_t tolerance) {
  return std::abs(actual.red - expected.red) <= tolerance &&
         std::abs(actual.green - expected.green) <= tolerance &&
         std::abs(actual.blue - expected.blue) <= tolerance &&
         std::abs(actual.alpha - expected.alpha) <= tolerance;
}

}  // namespace zelta::preview::testing
