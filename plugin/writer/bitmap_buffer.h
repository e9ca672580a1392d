#pragma once
// In-memory pixels of a bitmap character: six pixel formats, rows top first, optional palette.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace zelta {

// The value is also written into the lossless bitmap tag.
enum class PixelFormat : std::int32_t {
  Indexed1 = 0,
  Indexed2 = 1,
  Indexed4 = 2,
  Indexed8 = 3,
  Rgb555 = 4,
  Argb32 = 5,
};

inline constexpr std::int32_t kPaletteCapacity = 256;

// Entries are 0xAARRGGBB words; count is 1..256.
struct Palette {
  std::int32_t count = 0;
  std::uint32_t entries[kPaletteCapacity] = {};
};

// One pixel read back, channels 0..255.
struct PixelValue {
  std::uint16_t blue = 0;
  std::uint16_t green = 0;
  std::uint16_t red = 0;
  std::uint16_t alpha = 0;
  friend constexpr bool operator==(const PixelValue&, const PixelValue&) = default;
};

constexpr bool IsIndexedFormat(PixelFormat format) {
  return format >= PixelFormat::Indexed1 && format <= PixelFormat::Indexed8;
}

// Bytes of one row, padding included; 0 for an unknown format, a width below 1 or a row that
// would not fit 31 bits.
std::int32_t RowBytes(PixelFormat format, std::int32_t width);

// True when an entry's alpha is below 255; false without a palette.
bool PaletteHasAlpha(const Palette* palette);

// The lossless tag's byte order, in place, over byteCount / 4 groups of four bytes: Rgb555
// pixels become high byte first, Argb32 pixels alpha, red, green, blue. Doing it twice restores
// the data.
void SwapPixelBytes(std::uint8_t* pixels, std::size_t byteCount, PixelFormat format);

// Where the pixels of a buffer come from: by default the C++ heap; the raster converter takes
// them from the host's blocks, so that a host low on memory can refuse them.
struct PixelAllocator {
  // Null when the memory cannot be had; bytes may be 0.
  std::uint8_t* (*allocate)(std::size_t bytes, void* context);
  void (*release)(std::uint8_t* pixels, void* context);
  void* context;
};

const PixelAllocator& HeapPixelAllocator();

// Gives pixels back to the allocator they came from.
struct PixelRelease {
  const PixelAllocator* allocator = &HeapPixelAllocator();
  void operator()(std::uint8_t* pixels) const;
};

using PixelMemory = std::unique_ptr<std::uint8_t[], PixelRelease>;

struct BitmapBuffer {
  PixelMemory pixels;
  std::unique_ptr<Palette> palette;
  PixelFormat format = PixelFormat::Argb32;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t rowBytes = 0;
  bool hasAlpha = false;

  // Allocates rowBytes * height uncleared pixel bytes and, for the indexed formats, copies the
  // palette; hasAlpha is PaletteHasAlpha of the palette given, whatever the format (the
  // direct formats keep no palette). A width or height of 0 gives a buffer of no pixel
  // bytes. False (no pixels) when memory runs out or the request is unusable: an unknown
  // format, a negative size, more than 2^31 - 1 bytes, an indexed format without a palette
  // of 1..256 entries. The allocator must outlive the buffer's pixels.
  bool Init(PixelFormat pixelFormat, std::int32_t pixelWidth, std::int32_t pixelHeight,
            const Palette* sourcePalette, const PixelAllocator& allocator = HeapPixelAllocator());
  void Release();

  // Coordinates are clamped into the bitmap; an empty buffer reads as all zeros.
  PixelValue GetPixel(std::int32_t x, std::int32_t y) const;
  // Row y (clamped) as width red, green, blue triples, the bytes GetPixel gives.
  void ReadRgbRow(std::int32_t y, std::uint8_t* rgb) const;
  // rowBytes * height, 0 without pixels.
  std::size_t PixelByteCount() const;
};

}  // namespace zelta
