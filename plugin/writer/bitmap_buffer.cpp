/*
 * Owns the pixels of one bitmap and reads them back as separate colour channels whatever the
 * storage format. Init checks the request, copies the palette and takes the memory from an
 * allocator that the owning pointer remembers, so Release returns it to the same place. RowBytes
 * fixes the row stride that allocation and reads both rely on. GetPixel and ReadRgbRow expect the
 * order in which Rgb555 has its low byte first and Argb32 its blue byte first, so they must run
 * before SwapPixelBytes or after it has been undone.
 */
#include "plugin/writer/bitmap_buffer.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

namespace zelta {
namespace {

constexpr std::int64_t kLargestByteCount = std::numeric_limits<std::int32_t>::max();

std::int64_t RoundUpToFour(std::int64_t bytes) { return (bytes + 3) / 4 * 4; }

PixelValue FromPaletteEntry(std::uint32_t entry) {
  return PixelValue{
      static_cast<std::uint16_t>(entry & 0xFF), static_cast<std::uint16_t>((entry >> 8) & 0xFF),
      static_cast<std::uint16_t>((entry >> 16) & 0xFF), static_cast<std::uint16_t>(entry >> 24)};
}

std::uint8_t* AllocateFromHeap(std::size_t bytes, void*) {
  // A request for 0 bytes still yields a non-null pointer, which lets Init tell an empty bitmap
  // from a failed allocation.
  return new (std::nothrow) std::uint8_t[bytes];
}

void ReleaseToHeap(std::uint8_t* pixels, void*) { delete[] pixels; }

constexpr PixelAllocator kHeapPixelAllocator{AllocateFromHeap, ReleaseToHeap, nullptr};

bool IsKnownFormat(PixelFormat format) {
  return format >= PixelFormat::Indexed1 && format <= PixelFormat::Argb32;
}

// A 5-bit channel spread over 0..255: 0 stays 0, 1..31 become 8v + 7.
std::uint16_t ExpandFiveBits(std::uint32_t value) {
  return static_cast<std::uint16_t>(value == 0 ? 0 : 8 * value + 7);
}

}  // namespace

std::int32_t RowBytes(PixelFormat format, std::int32_t width) {
  if (width < 1) return 0;
  // In 64 bits neither the rounding nor the multiplication can overflow, so an oversized row is
  // caught by the check at the end.
  const std::int64_t w = width;
  std::int64_t bytes = 0;
  switch (format) {
    case PixelFormat::Indexed1:
      // Rows are padded to whole 32-bit words: width 33 gives 4 * ((33 + 31) / 32) = 8 bytes.
      bytes = 4 * ((w + 31) / 32);
      break;
    case PixelFormat::Indexed2:
      bytes = 4 * ((w + 15) / 16);
      break;
    case PixelFormat::Indexed4:
      bytes = 4 * ((w + 7) / 8);
      break;
    case PixelFormat::Indexed8:
      bytes = RoundUpToFour(w);
      break;
    case PixelFormat::Rgb555:
      // Width 3 takes 6 bytes, padded to 8.
      bytes = RoundUpToFour(2 * w);
      break;
    case PixelFormat::Argb32:
      bytes = 4 * w;
      break;
    default:
      return 0;
  }
  return bytes > kLargestByteCount ? 0 : static_cast<std::int32_t>(bytes);
}

bool PaletteHasAlpha(const Palette* palette) {
  if (palette == nullptr) return false;
  // Init calls this before it has checked the count, so the clamp keeps the scan inside the array.
  const std::int32_t count = std::clamp(palette->count, 0, kPaletteCapacity);
  return std::any_of(palette->entries, palette->entries + count,
                     [](std::uint32_t entry) { return (entry >> 24) < 255; });
}

void SwapPixelBytes(std::uint8_t* pixels, std::size_t byteCount, PixelFormat format) {
  if (pixels == nullptr) return;
  // A tail shorter than four bytes is left alone. Rows are multiples of four bytes, so a whole
  // buffer has no tail.
  const std::size_t groups = byteCount / 4;
  if (format == PixelFormat::Rgb555) {
    for (std::size_t group = 0; group < groups; ++group) {
      std::uint8_t* bytes = pixels + 4 * group;
      // Each group holds two 16-bit pixels, and each swaps its own two bytes.
      std::swap(bytes[0], bytes[1]);
      std::swap(bytes[2], bytes[3]);
    }
  } else if (format == PixelFormat::Argb32) {
    for (std::size_t group = 0; group < groups; ++group) {
      std::uint8_t* bytes = pixels + 4 * group;
      std::swap(bytes[0], bytes[3]);
      std::swap(bytes[1], bytes[2]);
    }
  }
}

const PixelAllocator& HeapPixelAllocator() { return kHeapPixelAllocator; }

void PixelRelease::operator()(std::uint8_t* memory) const {
  if (memory != nullptr) allocator->release(memory, allocator->context);
}

bool BitmapBuffer::Init(PixelFormat pixelFormat, std::int32_t pixelWidth, std::int32_t pixelHeight,
                        const Palette* sourcePalette, const PixelAllocator& allocator) {
  // Old contents go first, so they are lost even when the new request is refused. This also frees
  // the buffer's own palette, so sourcePalette must not point to it.
  Release();
  // The fields are set before the checks and keep these values after a failure. Null pixels, not
  // the sizes, mark a failed buffer.
  format = pixelFormat;
  width = pixelWidth;
  height = pixelHeight;
  rowBytes = RowBytes(pixelFormat, pixelWidth);
  const bool indexed = IsIndexedFormat(pixelFormat);
  hasAlpha = PaletteHasAlpha(sourcePalette);
  // RowBytes answers 0 for a width of 0 as well as for what no row can be.
  const bool rowsUsable = rowBytes > 0 || (pixelWidth == 0 && IsKnownFormat(pixelFormat));
  // The product is formed in 64 bits, as two 31-bit factors can exceed the limit.
  if (!rowsUsable || pixelWidth < 0 || height < 0 ||
      static_cast<std::int64_t>(rowBytes) * height > kLargestByteCount) {
    return false;
  }
  if (indexed) {
    if (sourcePalette == nullptr || sourcePalette->count < 1 ||
        sourcePalette->count > kPaletteCapacity) {
      return false;
    }
    palette.reset(new (std::nothrow) Palette);
    if (palette == nullptr) return false;
    palette->count = sourcePalette->count;
    std::copy_n(sourcePalette->entries, sourcePalette->count, palette->entries);
  }
  const std::size_t byteCount = static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height);
  // The deleter keeps the allocator's address, not a copy of it.
  pixels = PixelMemory(allocator.allocate(byteCount, allocator.context), PixelRelease{&allocator});
  if (pixels == nullptr) {
    // Drops the palette copied above, so that a failed Init holds no memory.
    palette.reset();
    return false;
  }
  return true;
}

// Format, sizes and hasAlpha keep their old values, which is why the readers test pixels first.
void BitmapBuffer::Release() {
  palette.reset();
  pixels.reset();
}

std::size_t BitmapBuffer::PixelByteCount() const {
  if (pixels == nullptr || rowBytes < 1 || height < 1) return 0;
  return static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height);
}

PixelValue BitmapBuffer::GetPixel(std::int32_t x, std::int32_t y) const {
  if (pixels == nullptr || width < 1 || height < 1) return PixelValue{};
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const std::uint8_t* row =
      pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rowBytes);
  const auto column = static_cast<std::size_t>(x);
  // The largest index is 255, within the fixed capacity, so no check against count is needed.
  // Entries past count were zeroed on creation and read as all zeros.
  const auto entry = [this](std::uint32_t index) {
    return FromPaletteEntry(palette != nullptr ? palette->entries[index] : 0u);
  };
  switch (format) {
    case PixelFormat::Indexed1:
      // The leftmost pixel sits in the highest bits: column 10 is in byte 1, shifted right by 7 -
      // 2 = 5.
      return entry((row[column / 8] >> (7 - column % 8)) & 1u);
    case PixelFormat::Indexed2:
      // Column 5 is in byte 1, shifted right by 6 - 2 = 4.
      return entry((row[column / 4] >> (6 - 2 * (column % 4))) & 3u);
    case PixelFormat::Indexed4:
      return entry((row[column / 2] >> (4 - 4 * (column % 2))) & 15u);
    case PixelFormat::Indexed8:
      return entry(row[column]);
    case PixelFormat::Rgb555: {
      // Joined byte by byte, so the result does not depend on the machine's byte order. The word
      // 0x7C00 has only the red bits set and gives red 255, green and blue 0.
      const std::uint32_t word =
          row[2 * column] | (static_cast<std::uint32_t>(row[2 * column + 1]) << 8);
      return PixelValue{ExpandFiveBits(word & 31), ExpandFiveBits((word >> 5) & 31),
                        ExpandFiveBits((word >> 10) & 31), 255};
    }
    case PixelFormat::Argb32: {
      const std::uint8_t* bytes = row + 4 * column;
      return PixelValue{bytes[0], bytes[1], bytes[2], bytes[3]};
    }
  }
  return PixelValue{};
}

// The caller provides room for 3 * width bytes. With a positive width but no pixels, the row is
// filled with zeros through GetPixel.
void BitmapBuffer::ReadRgbRow(std::int32_t y, std::uint8_t* rgb) const {
  if (format == PixelFormat::Argb32 && pixels != nullptr && width > 0 && height > 0) {
    // Straight from the blue, green, red, alpha bytes: the bytes GetPixel would give.
    y = std::clamp(y, 0, height - 1);
    const std::uint8_t* bgra =
        pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rowBytes);
    for (std::int32_t x = 0; x < width; ++x, bgra += 4, rgb += 3) {
      rgb[0] = bgra[2];
      rgb[1] = bgra[1];
      rgb[2] = bgra[0];
    }
    return;
  }
  for (std::int32_t x = 0; x < width; ++x, rgb += 3) {
    const PixelValue pixel = GetPixel(x, y);
    // The channels are at most 255, so narrowing them to bytes loses nothing.
    rgb[0] = static_cast<std::uint8_t>(pixel.red);
    rgb[1] = static_cast<std::uint8_t>(pixel.green);
    rgb[2] = static_cast<std::uint8_t>(pixel.blue);
  }
}

}  // namespace zelta
