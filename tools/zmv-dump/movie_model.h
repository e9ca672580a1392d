#pragma once
// The decoded form of a movie file. Offsets are absolute byte offsets in the file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zelta::zmv {

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 255;
  friend bool operator==(const Colour&, const Colour&) = default;
};

struct Rectangle {
  std::int32_t xmin = 0;
  std::int32_t xmax = 0;
  std::int32_t ymin = 0;
  std::int32_t ymax = 0;
  std::uint32_t bits = 0;  // the record's n
  std::uint64_t offset = 0;
};

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty); a..d are 16.16, tx and ty twips.
// Absent scale reads as a = d = 1.0, absent rotation as b = c = 0.
struct Matrix {
  bool hasScale = false;
  std::uint32_t scaleBits = 0;
  std::int32_t a = 0x10000;
  std::int32_t d = 0x10000;
  bool hasRotate = false;
  std::uint32_t rotateBits = 0;
  std::int32_t b = 0;
  std::int32_t c = 0;
  std::uint32_t translateBits = 0;
  std::int32_t tx = 0;
  std::int32_t ty = 0;
  std::uint64_t offset = 0;
  std::uint32_t size = 0;  // bytes the record takes
};

// Pen positions are 64-bit: a long run of edge deltas may leave the 32-bit range.
struct Point {
  std::int64_t x = 0;
  std::int64_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

enum class FillKind : std::uint8_t { Solid, LinearGradient, RadialGradient, Bitmap };

struct GradientStop {
  std::uint8_t ratio = 0;
  Colour colour;
};

struct FillStyle {
  std::uint64_t offset = 0;
  std::uint8_t kindByte = 0;  // as written: 0x00, 0x10, 0x12, 0x40 + variant
  FillKind kind = FillKind::Solid;
  Colour colour;                     // solid
  Matrix matrix;                     // gradient or bitmap
  std::vector<GradientStop> stops;   // gradient
  std::uint16_t bitmapId = 0;        // bitmap
  std::uint8_t bitmapVariant = 0;    // bitmap: kindByte - 0x40
};

struct LineStyle {
  std::uint64_t offset = 0;
  std::uint16_t width = 0;
  Colour colour;
};

struct StyleChange {
  std::uint64_t offset = 0;
  std::uint32_t bit = 0;  // 0 = most significant bit of the byte at offset
  std::uint8_t flags = 0;
  bool hasMove = false;
  std::uint32_t moveBits = 0;
  Point moveTo;
  std::optional<std::uint32_t> fill0;
  std::optional<std::uint32_t> fill1;
  std::optional<std::uint32_t> line;
  std::size_t edgeIndex = 0;  // the edge this record precedes (edges.size() at the end)
};

enum class EdgeForm : std::uint8_t { General, Horizontal, Vertical, Curved };

struct Edge {
  std::uint64_t offset = 0;
  std::uint32_t bit = 0;
  EdgeForm form = EdgeForm::General;
  std::uint32_t deltaBits = 0;  // the record's n
  Point from;
  Point control;  // curved edges only; equals `from` for straight ones
  Point to;
  // Style indices in force for this edge.
  std::uint32_t fill0 = 0;
  std::uint32_t fill1 = 0;
  std::uint32_t line = 0;
};

struct ShapeDefinition {
  std::uint64_t offset = 0;  // of the tag
  std::uint16_t id = 0;
  Rectangle bounds;
  std::vector<FillStyle> fills;
  std::vector<LineStyle> lines;
  std::uint32_t fillBits = 0;
  std::uint32_t lineBits = 0;
  std::vector<StyleChange> styleChanges;
  std::vector<Edge> edges;
  bool complete = false;  // the end-of-shape record was read
};

enum class BitmapEncoding : std::uint8_t { Lossless, Jpeg };

struct Bitmap {
  std::uint64_t offset = 0;  // of the tag
  std::uint16_t code = 0;
  std::uint16_t id = 0;
  BitmapEncoding encoding = BitmapEncoding::Lossless;
  bool hasAlpha = false;  // codes 35 and 36
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // lossless
  std::uint8_t format = 0;
  std::uint32_t rowBytes = 0;
  std::uint32_t paletteCount = 0;
  std::vector<Colour> palette;
  std::uint64_t compressedSize = 0;  // zlib bytes: pixel data, or the JPEG tag's alpha plane
  std::uint64_t inflatedSize = 0;
  // JPEG
  std::uint64_t jpegSize = 0;
  std::uint64_t jpegTablesSize = 0;  // the tables-only datastream
  std::uint64_t jpegImageSize = 0;   // the abbreviated image datastream
  std::uint32_t jpegComponents = 0;
  std::uint8_t jpegFrameMarker = 0;  // 0xC0 baseline
  // decoded pixels, RGBA bytes row by row, top row first
  bool decoded = false;
  std::uint32_t pixelChecksum = 0;   // FNV-1a 32 over those bytes
  std::vector<std::uint8_t> pixels;    // kept only when ParseOptions::keepPixels
  std::vector<std::uint8_t> inflated;  // likewise: the inflated lossless data or alpha plane
};

struct Placement {
  std::uint64_t offset = 0;  // of the tag
  std::uint16_t code = 0;    // 26 placement, 4 simple placement
  std::uint8_t flags = 0;    // code 26 only
  std::uint16_t depth = 0;
  std::optional<std::uint16_t> characterId;
  std::optional<Matrix> matrix;
  std::optional<std::uint16_t> clipDepth;
  std::uint32_t frame = 0;  // frame tags before this one
};

struct Background {
  std::uint64_t offset = 0;
  Colour colour;
  bool hasAlpha = false;
};

struct Tag {
  std::uint64_t offset = 0;
  std::uint16_t code = 0;
  bool longForm = false;
  std::uint32_t headerSize = 0;
  std::uint64_t length = 0;  // content bytes after the header
  // Index into the list of the tag's kind (shapes, bitmaps, placements, backgrounds).
  std::int32_t itemIndex = -1;
};

struct Header {
  std::string signature;  // printable ASCII as is, other bytes as \xNN
  std::uint8_t version = 0;
  std::uint32_t fileLength = 0;
  Rectangle frameRect;
  std::uint16_t frameRate = 0;  // 8.8 fixed point
  std::uint16_t frameCount = 0;
  std::uint64_t frameCountOffset = 0;
  std::uint64_t size = 0;  // bytes up to the first tag
};

struct Movie {
  std::uint64_t fileSize = 0;
  Header header;
  std::vector<Tag> tags;
  std::vector<Background> backgrounds;
  std::vector<ShapeDefinition> shapes;
  std::vector<Bitmap> bitmaps;
  std::vector<Placement> placements;
  std::uint32_t frames = 0;  // frame tags seen
  std::uint32_t shapeMarkers = 0;
  std::uint32_t protectMarkers = 0;
  bool endTagSeen = false;
};

// The tag's name for the codes this format defines, or nullptr for unknown codes.
const char* TagName(std::uint16_t code);

const char* FillKindName(FillKind kind);
// Printable ASCII bytes as they are, every other byte as \xNN: always valid UTF-8.
std::string PrintableBytes(std::span<const std::uint8_t> bytes);
const char* EdgeFormName(EdgeForm form);

}  // namespace zelta::zmv
