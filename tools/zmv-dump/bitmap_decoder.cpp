/*
 * Turns the payload of a bitmap tag into RGBA pixels, four bytes each, and records sizes and a
 * checksum in the Bitmap. The lossless path reads a small header, works out how many bytes palette
 * and rows must take, inflates that many and converts row by row. The JPEG path hands the image to
 * DecodeJpegData and merges in a separately inflated alpha plane where the tag has one. Both read
 * fields from the RecordReader in stream order and end in Finish; a FormatError on the way leaves
 * the fields filled so far.
 */
#include "tools/zmv-dump/bitmap_decoder.h"

#include <string>
#include <vector>

#include "tools/zmv-dump/inflate.h"
#include "tools/zmv-dump/jpeg_decoder.h"
#include "tools/zmv-dump/pixel_checksum.h"

namespace zelta::zmv {
namespace {

constexpr std::uint8_t kIndexed1 = 0;
constexpr std::uint8_t kIndexed2 = 1;
constexpr std::uint8_t kIndexed4 = 2;
constexpr std::uint8_t kIndexed8 = 3;
constexpr std::uint8_t kRgb555 = 4;
constexpr std::uint8_t kArgb32 = 5;

// Relies on the four indexed formats having the lowest numbers, 0 to 3.
bool IsIndexed(std::uint8_t format) { return format <= kIndexed8; }

// Pixels are packed from the high bits down. In kIndexed2, x = 5 lies in byte 1 and is shifted
// right by 6 - 2 * 1 = 4, which picks bits 5 and 4.
std::uint32_t PaletteIndexAt(const std::uint8_t* row, std::uint8_t format, std::uint32_t x) {
  switch (format) {
    case kIndexed1: return (row[x / 8] >> (7 - x % 8)) & 1u;
    case kIndexed2: return (row[x / 4] >> (6 - 2 * (x % 4))) & 3u;
    case kIndexed4: return (row[x / 2] >> (4 - 4 * (x % 2))) & 15u;
    default: return row[x];
  }
}

// The checksum is taken before the pixels are moved away, so it is there even when
// options.keepPixels is off and both buffers are dropped.
void Finish(Bitmap& bitmap, std::vector<std::uint8_t> pixels, std::vector<std::uint8_t> inflated,
            const ParseOptions& options) {
  bitmap.pixelChecksum = PixelChecksum(pixels);
  bitmap.decoded = true;
  if (options.keepPixels) {
    bitmap.pixels = std::move(pixels);
    bitmap.inflated = std::move(inflated);
  }
}

// Decodes the rows of an inflated lossless bitmap (palette already read) into RGBA.
std::vector<std::uint8_t> LosslessPixels(const Bitmap& bitmap, const std::uint8_t* rows,
                                         std::uint64_t dataOffset, Diagnostics& diagnostics) {
  std::vector<std::uint8_t> pixels(std::size_t{bitmap.width} * bitmap.height * 4);
  // Bad indexes are counted and only the first is described, so a damaged bitmap adds one
  // diagnostic rather than one per pixel.
  std::uint64_t badIndexCount = 0;
  std::string firstBadIndex;
  for (std::uint32_t y = 0; y < bitmap.height; ++y) {
    const std::uint8_t* row = rows + std::size_t{y} * bitmap.rowBytes;
    for (std::uint32_t x = 0; x < bitmap.width; ++x) {
      Colour colour;
      if (IsIndexed(bitmap.format)) {
        const std::uint32_t index = PaletteIndexAt(row, bitmap.format, x);
        if (index < bitmap.palette.size()) {
          colour = bitmap.palette[index];
        } else {
          // A bad index gives transparent black, even in a bitmap without alpha.
          colour = Colour{0, 0, 0, 0};
          if (badIndexCount++ == 0) {
            firstBadIndex = "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") uses palette index " + std::to_string(index);
          }
        }
      } else if (bitmap.format == kRgb555) {
        // The word is stored high byte first. ExpandFiveBits masks off the higher channels and the
        // top bit: 0x7C00 gives red 31, hence 255, with green and blue 0.
        const std::uint32_t word = (std::uint32_t{row[2 * x]} << 8) | row[2 * x + 1];
        colour = Colour{ExpandFiveBits(word >> 10), ExpandFiveBits(word >> 5), ExpandFiveBits(word),
                        255};
      } else {
        // The four bytes are alpha, red, green, blue; without alpha the first one is ignored.
        const std::uint8_t* pixel = row + std::size_t{x} * 4;
        colour = Colour{pixel[1], pixel[2], pixel[3], bitmap.hasAlpha ? pixel[0] : std::uint8_t{255}};
      }
      std::uint8_t* out = pixels.data() + (std::size_t{y} * bitmap.width + x) * 4;
      out[0] = colour.red;
      out[1] = colour.green;
      out[2] = colour.blue;
      out[3] = colour.alpha;
    }
  }
  if (badIndexCount != 0) {
    diagnostics.Add(DiagnosticKind::PaletteIndexOutOfRange, dataOffset,
                    firstBadIndex + " beyond the " + std::to_string(bitmap.palette.size()) +
                        " palette entries (" + std::to_string(badIndexCount) + " pixels)");
  }
  return pixels;
}

// The product is formed in 64 bits so that it cannot wrap below the limit. Callers must check
// before they inflate or allocate by these sizes.
void CheckPixelLimit(const Bitmap& bitmap, std::uint64_t offset, const ParseOptions& options) {
  const std::uint64_t pixels = std::uint64_t{bitmap.width} * bitmap.height;
  if (pixels <= options.maxBitmapPixels) return;
  throw FormatError(DiagnosticKind::BitmapTooLarge, offset,
                    "bitmap of " + std::to_string(bitmap.width) + " x " +
                        std::to_string(bitmap.height) + " pixels exceeds the limit of " +
                        std::to_string(options.maxBitmapPixels) + " pixels");
}

}  // namespace

// Rows are padded to a multiple of four bytes: 33 pixels of kIndexed1 take 4 * (64 / 32) = 8
// bytes, and 3 pixels of kRgb555 take (6 + 3) & ~3 = 8.
std::uint32_t LosslessRowBytes(std::uint8_t format, std::uint32_t width) {
  switch (format) {
    case kIndexed1: return 4 * ((width + 31) / 32);
    case kIndexed2: return 4 * ((width + 15) / 16);
    case kIndexed4: return 4 * ((width + 7) / 8);
    case kIndexed8: return (width + 3) & ~3u;
    case kRgb555: return (2 * width + 3) & ~3u;
    case kArgb32: return 4 * width;
    default: return 0;
  }
}

// The mask lets callers pass a shifted word as it is; the largest value, 31, gives 255 and still
// fits the byte.
std::uint8_t ExpandFiveBits(std::uint32_t value) {
  value &= 31u;
  return static_cast<std::uint8_t>(value == 0 ? 0 : 8 * value + 7);
}

void DecodeLosslessBitmap(RecordReader& reader, std::uint16_t code, const ParseOptions& options,
                          Diagnostics& diagnostics, Bitmap& bitmap) {
  bitmap.code = code;
  bitmap.encoding = BitmapEncoding::Lossless;
  bitmap.hasAlpha = code == 36;
  bitmap.id = reader.U16("bitmap id");
  // Taken before the format byte is read, so that the diagnostics below point at that byte.
  const std::uint64_t formatOffset = reader.Offset();
  bitmap.format = reader.U8("bitmap format");
  bitmap.width = reader.U16("bitmap width");
  bitmap.height = reader.U16("bitmap height");
  // Must come before the format is used: LosslessRowBytes would give 0 and LosslessPixels would
  // treat the unknown format as 32-bit.
  if (bitmap.format > kLastPixelFormat) {
    throw FormatError(DiagnosticKind::UnknownPixelFormat, formatOffset,
                      "bitmap format " + std::to_string(bitmap.format) + " is not a pixel format");
  }
  // The byte holds the entry count less one, so 255 means 256 entries.
  if (IsIndexed(bitmap.format)) bitmap.paletteCount = reader.U8("palette size") + 1u;
  bitmap.rowBytes = LosslessRowBytes(bitmap.format, bitmap.width);
  // An empty bitmap is reported but still decoded; its rows take no bytes, so just the palette is
  // expected.
  if (bitmap.width == 0 || bitmap.height == 0) {
    diagnostics.Add(DiagnosticKind::EmptyBitmap, formatOffset,
                    "bitmap of " + std::to_string(bitmap.width) + " x " +
                        std::to_string(bitmap.height) + " pixels");
  }
  CheckPixelLimit(bitmap, formatOffset, options);

  const std::uint64_t entrySize = bitmap.hasAlpha ? 4 : 3;
  const std::uint64_t paletteBytes = bitmap.paletteCount * entrySize;
  // For kIndexed8 at 10 x 4 with 256 opaque entries this is 768 + 12 * 4 = 816 bytes.
  const std::uint64_t expected = paletteBytes + std::uint64_t{bitmap.rowBytes} * bitmap.height;
  const std::uint64_t dataOffset = reader.Offset();
  const std::span<const std::uint8_t> data = reader.Rest();
  bitmap.compressedSize = data.size();
  std::vector<std::uint8_t> inflated =
      InflateExactly(data, dataOffset, expected, "lossless bitmap data", diagnostics);
  bitmap.inflatedSize = inflated.size();
  // InflateExactly returned exactly the expected size, so these entries and the rows after them
  // lie inside the buffer.
  for (std::uint32_t i = 0; i < bitmap.paletteCount; ++i) {
    const std::uint8_t* entry = inflated.data() + i * entrySize;
    bitmap.palette.push_back(
        Colour{entry[0], entry[1], entry[2], bitmap.hasAlpha ? entry[3] : std::uint8_t{255}});
  }
  std::vector<std::uint8_t> pixels =
      LosslessPixels(bitmap, inflated.data() + paletteBytes, dataOffset, diagnostics);
  Finish(bitmap, std::move(pixels), std::move(inflated), options);
}

void DecodeJpegBitmap(RecordReader& reader, std::uint16_t code, const ParseOptions& options,
                      Diagnostics& diagnostics, Bitmap& bitmap) {
  bitmap.code = code;
  bitmap.encoding = BitmapEncoding::Jpeg;
  bitmap.hasAlpha = code == 35;
  bitmap.id = reader.U16("bitmap id");
  std::span<const std::uint8_t> jpeg;
  // With alpha, a byte count separates the JPEG data from the compressed alpha that follows;
  // without it the JPEG data takes the rest of the tag.
  if (bitmap.hasAlpha) {
    const std::uint32_t jpegSize = reader.U32("JPEG byte count");
    jpeg = reader.Bytes(jpegSize, "JPEG data");
  } else {
    jpeg = reader.Rest();
  }
  // Works back from the reader's position after the JPEG bytes to where they start.
  const std::uint64_t jpegOffset = reader.Offset() - jpeg.size();
  bitmap.jpegSize = jpeg.size();
  JpegImage image = DecodeJpegData(jpeg, jpegOffset, options.maxBitmapPixels, diagnostics);
  bitmap.width = image.width;
  bitmap.height = image.height;
  bitmap.jpegComponents = image.components;
  bitmap.jpegFrameMarker = image.frameMarker;
  bitmap.jpegTablesSize = image.tablesSize;
  bitmap.jpegImageSize = image.imageSize;

  // The alpha plane has one byte per pixel and no row padding, so the pixel count is also its
  // exact inflated size. DecodeJpegData has already held this count to the limit.
  const std::size_t pixelCount = std::size_t{image.width} * image.height;
  std::vector<std::uint8_t> alpha;
  if (bitmap.hasAlpha) {
    const std::uint64_t alphaOffset = reader.Offset();
    const std::span<const std::uint8_t> data = reader.Rest();
    bitmap.compressedSize = data.size();
    alpha = InflateExactly(data, alphaOffset, pixelCount, "JPEG alpha plane", diagnostics);
    bitmap.inflatedSize = alpha.size();
  }
  std::vector<std::uint8_t> pixels(pixelCount * 4);
  for (std::size_t i = 0; i < pixelCount; ++i) {
    pixels[4 * i] = image.rgb[3 * i];
    pixels[4 * i + 1] = image.rgb[3 * i + 1];
    pixels[4 * i + 2] = image.rgb[3 * i + 2];
    pixels[4 * i + 3] = bitmap.hasAlpha ? alpha[i] : 255;
  }
  Finish(bitmap, std::move(pixels), std::move(alpha), options);
}

}  // namespace zelta::zmv
