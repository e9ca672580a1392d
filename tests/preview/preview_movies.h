#pragma once
// Small movies written with the plug-in's own writer into memory, and helpers to draw
// them and read the pixels back.
#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "plugin/vector/geometry_types.h"
#include "plugin/writer/movie_writer.h"
#include "plugin/writer/rgba.h"
#include "plugin/writer/shape_styles.h"
#include "tools/zmv-dump/movie_model.h"
#include "tools/zmv-preview/movie_renderer.h"

namespace zelta {
// Readable colours in test failures.
void PrintTo(const Rgba& colour, std::ostream* out);
}  // namespace zelta

namespace zelta::preview::testing {

using Bytes = std::vector<std::uint8_t>;

inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kBlack{0, 0, 0, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kYellow{255, 255, 0, 255};

// A whole movie: header with frame, a white background, whatever body writes, one
// frame tag (unless endFrame is false), the end tag.
Bytes RecordMovie(const MovieRect& frame, const std::function<void(MovieWriter&)>& body,
                  bool endFrame = true);

QuadCurve Straight(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
QuadCurve Curved(std::int32_t x0, std::int32_t y0, std::int32_t cx, std::int32_t cy,
                 std::int32_t x1, std::int32_t y1);
// Clockwise on screen (y down): top left, top right, bottom right, bottom left.
std::vector<QuadCurve> RectangleEdges(const MovieRect& rectangle);

StyleTable SolidFillStyles(const Rgba& colour);

struct StyledEdge {
  QuadCurve edge;
  std::int32_t line = 0;
  std::int32_t fill0 = 0;
  std::int32_t fill1 = 0;
};

// Shape marker, definition and records, then the placement (a null matrix is none).
void WriteShape(MovieWriter& writer, std::int32_t id, const MovieRect& bounds,
                const StyleTable& styles, const std::vector<StyledEdge>& edges, std::int32_t depth,
                std::int32_t clipDepth = 0, const FixedMatrix* matrix = nullptr);
// A rectangle filled with colour through fill style 0 of its edges.
void WriteFilledRectangle(MovieWriter& writer, std::int32_t id, const MovieRect& rectangle,
                          const Rgba& colour, std::int32_t depth, std::int32_t clipDepth = 0);

// Parses with decoded pixels kept; the test fails if the reader finds errors.
zmv::Movie ParseSound(const Bytes& bytes);

RenderResult Render(const Bytes& bytes, double scale = 1.0,
                    Backdrop backdrop = Backdrop::MovieColour);

// The colour of an image pixel, alpha undone.
Rgba PixelAt(cairo_surface_t* image, std::int32_t x, std::int32_t y);
// Sum of the red, green and blue channels.
std::int32_t Brightness(const Rgba& colour);
bool Near(const Rgba& actual, const Rgba& expected, std::int32_t tolerance);

}  // namespace zelta::preview::testing
