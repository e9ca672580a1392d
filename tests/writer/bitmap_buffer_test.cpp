/*
 * Checks how a bitmap buffer is set up, owned, read and byte-swapped. Init settles the format, the
 * row size, the alpha flag and a private copy of the palette, and takes pixel memory from an
 * allocator that also gets it back. GetPixel decodes single pixels, and ReadRgbRow must agree with
 * it on whole rows. Pixels can be read from an empty or refused buffer too, giving a zero value.
 */
#include "plugin/writer/bitmap_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "tests/writer/writer_test_support.h"

namespace zelta {
namespace {

using testing::Bytes;
using testing::HexOf;

// Index 5 becomes 0xFF050607. The channels differ from one another, so a mixed-up channel order
// shows in the result; at index 255 green and blue wrap to 0 and 1. The count must not exceed the
// room in the palette's entries.
Palette Greys(std::int32_t count) {
  Palette palette;
  palette.count = count;
  for (std::int32_t index = 0; index < count; ++index) {
    const auto v = static_cast<std::uint32_t>(index);
    palette.entries[index] = 0xFF000000u | (v << 16) | (((v + 1) & 0xFF) << 8) | ((v + 2) & 0xFF);
  }
  return palette;
}

TEST(BitmapBufferTest, RowBytes) {
  // Rows are padded to a multiple of 4 bytes: 33 one-bit pixels need 5 bytes and take 8, and three
  // Rgb555 pixels need 6 and take 8. A result of 0 covers both empty and unusable input, including
  // 0x40000000 pixels of 4 bytes, which make 2^32 bytes.
  const struct {
    PixelFormat format;
    std::int32_t width;
    std::int32_t bytes;
  } cases[] = {
      {PixelFormat::Indexed1, 1, 4},        {PixelFormat::Indexed1, 32, 4},
      {PixelFormat::Indexed1, 33, 8},       {PixelFormat::Indexed2, 16, 4},
      {PixelFormat::Indexed2, 17, 8},       {PixelFormat::Indexed4, 8, 4},
      {PixelFormat::Indexed4, 9, 8},        {PixelFormat::Indexed8, 1, 4},
      {PixelFormat::Indexed8, 5, 8},        {PixelFormat::Rgb555, 1, 4},
      {PixelFormat::Rgb555, 2, 4},          {PixelFormat::Rgb555, 3, 8},
      {PixelFormat::Argb32, 3, 12},         {PixelFormat::Argb32, 0, 0},
      {PixelFormat::Indexed8, -4, 0},       {static_cast<PixelFormat>(6), 10, 0},
      {PixelFormat::Argb32, 0x40000000, 0},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(RowBytes(entry.format, entry.width), entry.bytes)
        << static_cast<int>(entry.format) << " width " << entry.width;
  }
}

TEST(BitmapBufferTest, PaletteAlphaAndInit) {
  Palette opaque = Greys(4);
  EXPECT_FALSE(PaletteHasAlpha(nullptr));
  EXPECT_FALSE(PaletteHasAlpha(&opaque));
  Palette translucent = opaque;
  // One entry whose alpha is below 0xFF is enough to make the palette translucent.
  translucent.entries[3] = 0x80112233u;
  EXPECT_TRUE(PaletteHasAlpha(&translucent));
  translucent.count = 3;
  EXPECT_FALSE(PaletteHasAlpha(&translucent)) << "entries past the count do not count";

  BitmapBuffer indexed;
  translucent.count = 4;
  ASSERT_TRUE(indexed.Init(PixelFormat::Indexed2, 5, 3, &translucent));
  EXPECT_TRUE(indexed.hasAlpha);
  EXPECT_EQ(indexed.rowBytes, 4);
  ASSERT_NE(indexed.palette, nullptr);
  EXPECT_EQ(indexed.palette->count, 4);
  EXPECT_EQ(indexed.palette->entries[3], 0x80112233u);
  // Alpha 0 still counts as not opaque, so this palette goes on serving as the translucent one in
  // the direct formats below.
  translucent.entries[3] = 0;
  EXPECT_EQ(indexed.palette->entries[3], 0x80112233u) << "an owned copy";

  // Direct formats keep no palette, but take their alpha flag from the one given; without
  // one they have no alpha.
  for (const PixelFormat direct : {PixelFormat::Rgb555, PixelFormat::Argb32}) {
    BitmapBuffer buffer;
    ASSERT_TRUE(buffer.Init(direct, 2, 2, &translucent));
    EXPECT_TRUE(buffer.hasAlpha);
    EXPECT_EQ(buffer.palette, nullptr);
    // Reuses the buffer whose flag was just true, so the flag has to be set afresh by Init and not
    // merely switched on.
    ASSERT_TRUE(buffer.Init(direct, 2, 2, &opaque));
    EXPECT_FALSE(buffer.hasAlpha);
    ASSERT_TRUE(buffer.Init(direct, 2, 2, nullptr));
    EXPECT_FALSE(buffer.hasAlpha);
  }

  // A buffer without width or height holds no pixel bytes and reads as zeros.
  for (const auto& [width, height] : {std::pair{0, 2}, {2, 0}, {0, 0}}) {
    BitmapBuffer buffer;
    ASSERT_TRUE(buffer.Init(PixelFormat::Indexed8, width, height, &opaque)) << width << " x " << height;
    // The pointer is set even though there are no bytes, which tells an empty buffer from a
    // refused one, whose pointer is null.
    EXPECT_NE(buffer.pixels, nullptr);
    EXPECT_EQ(buffer.PixelByteCount(), 0u);
    EXPECT_EQ(buffer.GetPixel(0, 0), PixelValue{});
  }

  const Palette empty = Greys(0);
  // Zero width gives 0 row bytes just as an unknown format does, so Init has to reject the format
  // on its own account. The last entry needs 2^18 bytes a row for 2^16 rows, 2^34 in total.
  const struct {
    const char* name;
    PixelFormat format;
    std::int32_t width, height;
    const Palette* palette;
  } unusable[] = {
      {"indexed without palette", PixelFormat::Indexed8, 2, 2, nullptr},
      {"empty palette", PixelFormat::Indexed8, 2, 2, &empty},
      {"negative width", PixelFormat::Argb32, -1, 2, nullptr},
      {"negative height", PixelFormat::Argb32, 2, -1, nullptr},
      {"unknown format", static_cast<PixelFormat>(9), 2, 2, nullptr},
      {"unknown format, no width", static_cast<PixelFormat>(9), 0, 2, nullptr},
      {"beyond 2^31 bytes", PixelFormat::Argb32, 0x10000, 0x10000, nullptr},
  };
  for (const auto& entry : unusable) {
    BitmapBuffer buffer;
    EXPECT_FALSE(buffer.Init(entry.format, entry.width, entry.height, entry.palette)) << entry.name;
    EXPECT_EQ(buffer.pixels, nullptr) << entry.name;
    EXPECT_EQ(buffer.GetPixel(0, 0), PixelValue{}) << entry.name;
  }
}

// Counts what an allocator hands out and takes back; refuses everything once `refuse` is set.
struct CountingAllocator {
  // Successful allocations; a refused request is not counted.
  int allocations = 0;
  int releases = 0;
  std::size_t lastBytes = 0;
  bool refuse = false;
  // Hands out this object's own address as the context. A copy would still report to the original,
  // and the object must outlive the buffers that use it.
  PixelAllocator allocator{Allocate, Release, this};

  // Static, so that its address fits a plain function pointer; the context argument leads back to
  // the counters.
  static std::uint8_t* Allocate(std::size_t bytes, void* context) {
    auto& self = *static_cast<CountingAllocator*>(context);
    if (self.refuse) return nullptr;
    ++self.allocations;
    self.lastBytes = bytes;
    return new std::uint8_t[bytes];
  }
  // Pairs delete[] with the new[] in Allocate. The test expects one call for each block handed
  // out.
  static void Release(std::uint8_t* pixels, void* context) {
    ++static_cast<CountingAllocator*>(context)->releases;
    delete[] pixels;
  }
};

TEST(BitmapBufferTest, PixelsComeFromTheAllocatorAndGoBackToIt) {
  CountingAllocator counting;
  {
    // The inner scope ends the buffer's life before the final release count is read.
    BitmapBuffer buffer;
    ASSERT_TRUE(buffer.Init(PixelFormat::Argb32, 3, 2, nullptr, counting.allocator));
    EXPECT_EQ(counting.allocations, 1);
    // 3 pixels of 4 bytes in 2 rows.
    EXPECT_EQ(counting.lastBytes, 24u);
    ASSERT_TRUE(buffer.Init(PixelFormat::Argb32, 1, 1, nullptr, counting.allocator));
    EXPECT_EQ(counting.releases, 1) << "a new Init gives the old pixels back";
  }
  EXPECT_EQ(counting.releases, 2) << "the buffer's end gives its pixels back";

  counting.refuse = true;
  const Palette palette = Greys(2);
  BitmapBuffer refused;
  // An indexed format with a valid palette is used so that the palette copy would exist if the
  // failure left it behind.
  EXPECT_FALSE(refused.Init(PixelFormat::Indexed8, 4, 4, &palette, counting.allocator));
  EXPECT_EQ(refused.pixels, nullptr);
  EXPECT_EQ(refused.palette, nullptr) << "nothing is kept of a buffer that could not be made";
}

TEST(BitmapBufferTest, GetPixelDecodesEveryFormat) {
  const Palette palette = Greys(256);
  // Palette entries hold alpha in the top byte, then red, green and blue, while PixelValue lists
  // blue first and alpha last.
  const auto fromPalette = [&](std::uint32_t index) {
    const std::uint32_t entry = palette.entries[index];
    return PixelValue{static_cast<std::uint16_t>(entry & 0xFF),
                      static_cast<std::uint16_t>((entry >> 8) & 0xFF),
                      static_cast<std::uint16_t>((entry >> 16) & 0xFF), 255};
  };
  // Packed pixels start at the high bits: 0x1B is 00 01 10 11, so its four pixels are 0, 1, 2 and
  // 3, and 0xA5 gives 10, then 5. Rgb555 is stored low byte first, so 00 7C is 0x7C00, pure red.
  // In 0x0421 each channel is 1 of 31 and is expected as 15, not the 8 of a plain shift.
  const struct {
    PixelFormat format;
    Bytes row;
    std::int32_t x;
    PixelValue expected;
  } cases[] = {
      {PixelFormat::Indexed1, {0x40, 0, 0, 0}, 1, fromPalette(1)},
      {PixelFormat::Indexed1, {0x40, 0, 0, 0}, 2, fromPalette(0)},
      {PixelFormat::Indexed2, {0x1B, 0, 0, 0}, 0, fromPalette(0)},
      {PixelFormat::Indexed2, {0x1B, 0, 0, 0}, 2, fromPalette(2)},
      {PixelFormat::Indexed2, {0x1B, 0, 0, 0}, 3, fromPalette(3)},
      {PixelFormat::Indexed4, {0xA5, 0, 0, 0}, 0, fromPalette(10)},
      {PixelFormat::Indexed4, {0xA5, 0, 0, 0}, 1, fromPalette(5)},
      {PixelFormat::Indexed8, {0, 200, 0, 0}, 1, fromPalette(200)},
      {PixelFormat::Rgb555, {0x00, 0x7C, 0, 0}, 0, PixelValue{0, 0, 255, 255}},
      {PixelFormat::Rgb555, {0x21, 0x04, 0, 0}, 0, PixelValue{15, 15, 15, 255}},
      {PixelFormat::Rgb555, {0x00, 0x00, 0xFF, 0x7F}, 1, PixelValue{255, 255, 255, 255}},
      {PixelFormat::Argb32,
       {0x30, 0x20, 0x10, 0xFF, 0x60, 0x50, 0x40, 0x80},
       1,
       PixelValue{0x60, 0x50, 0x40, 0x80}},
  };
  for (const auto& entry : cases) {
    BitmapBuffer buffer;
    const std::int32_t width =
        entry.format == PixelFormat::Argb32 || entry.format == PixelFormat::Rgb555 ? 2 : 4;
    ASSERT_TRUE(buffer.Init(entry.format, width, 1, &palette));
    // Guards the copy below: the sample row must fill the padded row exactly.
    ASSERT_EQ(static_cast<std::size_t>(buffer.rowBytes), entry.row.size());
    std::memcpy(buffer.pixels.get(), entry.row.data(), entry.row.size());
    EXPECT_EQ(buffer.GetPixel(entry.x, 0), entry.expected)
        << static_cast<int>(entry.format) << " x " << entry.x;
  }
}

TEST(BitmapBufferTest, GetPixelClampsAndRgbRowsMatchIt) {
  const Palette palette = Greys(256);
  for (std::int32_t format = 0; format <= 5; ++format) {
    // The widths fall on and beside the byte and 4-byte boundaries of the packed formats.
    for (const std::int32_t width : {1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 33}) {
      BitmapBuffer buffer;
      ASSERT_TRUE(buffer.Init(static_cast<PixelFormat>(format), width, 5, &palette));
      for (std::size_t byte = 0; byte < buffer.PixelByteCount(); ++byte) {
        // An odd factor makes the pattern run through all 256 byte values before it repeats, and
        // the 256-entry palette has an entry for any index that results.
        buffer.pixels[byte] = static_cast<std::uint8_t>(byte * 37 + 11);
      }
      // Coordinates outside the image take the nearest edge: with 5 rows, (-5, 8) reads (0, 4).
      EXPECT_EQ(buffer.GetPixel(-5, 5 + 3), buffer.GetPixel(0, 4)) << format;
      EXPECT_EQ(buffer.GetPixel(100, -1), buffer.GetPixel(width - 1, 0)) << format;
      // Includes one row above and one below the image, so the row reader has to clamp y as
      // GetPixel does.
      for (std::int32_t y = -1; y <= 5; ++y) {
        // Guard bytes after the row catch writes past its end.
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * 3 + 16, 0xA5);
        buffer.ReadRgbRow(y, rgb.data());
        for (std::int32_t x = 0; x < width; ++x) {
          const PixelValue pixel = buffer.GetPixel(x, y);
          // The row holds red, green, blue, three bytes to a pixel and without padding.
          ASSERT_EQ(rgb[3 * x], pixel.red)
              << format << " width " << width << " at " << x << "," << y;
          ASSERT_EQ(rgb[3 * x + 1], pixel.green);
          ASSERT_EQ(rgb[3 * x + 2], pixel.blue);
        }
        for (std::size_t guard = static_cast<std::size_t>(width) * 3; guard < rgb.size(); ++guard) {
          ASSERT_EQ(rgb[guard], 0xA5) << format << " width " << width;
        }
      }
    }
  }
}

TEST(BitmapBufferTest, SwapPixelBytesGivesTheTagOrderAndUndoesItself) {
  // Argb32 reverses each group of four bytes, Rgb555 swaps pairs, and Indexed8 is left alone. The
  // Rgb555 sample has five bytes to show that an odd last byte stays where it is.
  const struct {
    PixelFormat format;
    const char* before;
    const char* after;
  } cases[] = {
      {PixelFormat::Argb32, "30 20 10 FF 60 50 40 80", "FF 10 20 30 80 40 50 60"},
      {PixelFormat::Rgb555, "00 7C 12 34 56", "7C 00 34 12 56"},
      {PixelFormat::Indexed8, "01 02 03 04", "01 02 03 04"},
  };
  for (const auto& entry : cases) {
    Bytes bytes = testing::Hex(entry.before);
    SwapPixelBytes(bytes.data(), bytes.size(), entry.format);
    EXPECT_EQ(HexOf(bytes), entry.after);
    SwapPixelBytes(bytes.data(), bytes.size(), entry.format);
    EXPECT_EQ(HexOf(bytes), entry.before);
  }
}

}  // namespace
}  // namespace zelta
