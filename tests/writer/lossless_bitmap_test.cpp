/*
 * Tests how a pixel buffer becomes a tag of zlib-compressed pixels, from the byte order of each
 * format to palettes, row padding and failures. WriteLossless sends one buffer through a
 * MovieWriter into a memory log and returns the parsed tag, whose data the tests inflate and
 * compare byte for byte. Several tests also compare the buffer with a copy taken beforehand,
 * because the writer must hand it back unchanged. The last test calls the tag function directly
 * with an allocator that fails on purpose.
 */
#include "plugin/writer/lossless_bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "plugin/writer/movie_writer.h"
#include "tests/writer/writer_test_support.h"

namespace zelta {
namespace {

using testing::Bytes;
using testing::HexOf;
using testing::MemoryOpener;
using testing::SinkLog;

struct WrittenTag {
  Bytes file;
  testing::ParsedTag tag;
  Bytes content;
};

// Writes one lossless tag through a MovieWriter and returns it parsed.
WrittenTag WriteLossless(BitmapBuffer& buffer, bool alphaAllowed) {
  auto log = std::make_shared<SinkLog>();
  MovieWriter writer(MemoryOpener(log));
  EXPECT_EQ(writer.Open("m"), 0);
  EXPECT_EQ(writer.WriteLosslessBitmap(7, buffer, alphaAllowed), 0);
  writer.Finish();
  writer.Close();
  // The log is shared with the opener, so its bytes can still be read after Close.
  WrittenTag written{log->bytes, {}, {}};
  const auto tags = testing::ParseTags(log->bytes, 0);
  EXPECT_EQ(tags.size(), 1u);
  if (!tags.empty()) {
    written.tag = tags[0];
    written.content = testing::Content(log->bytes, tags[0]);
  }
  return written;
}

// Expects exactly PixelByteCount bytes, padding included, and returns them so that the test can
// keep them as the original for later comparison.
Bytes Fill(BitmapBuffer& buffer, const Bytes& bytes) {
  EXPECT_EQ(bytes.size(), buffer.PixelByteCount());
  std::memcpy(buffer.pixels.get(), bytes.data(), bytes.size());
  return bytes;
}

Bytes PixelsOf(const BitmapBuffer& buffer) {
  return Bytes(buffer.pixels.get(), buffer.pixels.get() + buffer.PixelByteCount());
}

TEST(LosslessBitmapTest, Argb32IsCompressedAlphaRedGreenBlueAndTheBufferRestored) {
  BitmapBuffer buffer;
  ASSERT_TRUE(buffer.Init(PixelFormat::Argb32, 2, 1, nullptr));
  const Bytes original = Fill(buffer, testing::Hex("30 20 10 FF 60 50 40 80"));
  const WrittenTag written = WriteLossless(buffer, true);
  // 0x053F is 20 * 64 + 63, so the code is 20 although alpha is allowed and the second pixel has
  // alpha 80.
  EXPECT_EQ(HexOf(Bytes(written.file.begin(), written.file.begin() + 2)), "3F 05");
  // Little-endian id 7, the format byte 05, then width 2 and height 1 as 16-bit values.
  EXPECT_EQ(HexOf(Bytes(written.content.begin(), written.content.begin() + 7)),
            "07 00 05 02 00 01 00");
  std::size_t used = 0;
  const Bytes data =
      testing::Inflate(written.content.data() + 7, written.content.size() - 7, &used);
  EXPECT_EQ(used, written.content.size() - 7) << "the zlib stream ends the tag";
  // Each pixel is reversed from blue, green, red, alpha in memory: 30 20 10 FF becomes FF 10 20
  // 30.
  EXPECT_EQ(HexOf(data), "FF 10 20 30 80 40 50 60");
  // The pixels must be back in memory order once the tag is written.
  EXPECT_EQ(PixelsOf(buffer), original);
}

TEST(LosslessBitmapTest, Rgb555IsHighByteFirstPaddingIncluded) {
  BitmapBuffer buffer;
  ASSERT_TRUE(buffer.Init(PixelFormat::Rgb555, 1, 2, nullptr));
  // One pixel takes two bytes, but a row takes four, so AA BB and CC DD are padding.
  const Bytes original = Fill(buffer, testing::Hex("00 7C AA BB 1F 00 CC DD"));
  const WrittenTag written = WriteLossless(buffer, true);
  EXPECT_EQ(written.tag.code, 20u);
  EXPECT_EQ(HexOf(Bytes(written.content.begin(), written.content.begin() + 7)),
            "07 00 04 01 00 02 00");
  // Every 16-bit unit is swapped, padding too: 00 7C becomes 7C 00, and AA BB becomes BB AA.
  EXPECT_EQ(HexOf(testing::Inflate(written.content.data() + 7, written.content.size() - 7)),
            "7C 00 BB AA 00 1F DD CC");
  EXPECT_EQ(PixelsOf(buffer), original);
  // The value 0x7C00 has its top five colour bits set, and 31 widens to 255; the other two
  // channels are 0.
  EXPECT_EQ(buffer.GetPixel(0, 0), (PixelValue{0, 0, 255, 255}));
}

TEST(LosslessBitmapTest, PaletteComesFirstWithAlphaOnlyInTheAlphaTag) {
  Palette palette;
  palette.count = 256;
  for (std::int32_t index = 0; index < 256; ++index) {
    // The product is reduced before the OR. For index 255 it is 0x10100FD, which would spill into
    // the alpha byte without the remainder.
    palette.entries[index] =
        0xFF000000u | static_cast<std::uint32_t>(index) * 0x010203u % 0x1000000u;
  }
  palette.entries[9] = 0x80102030u;
  for (const bool alphaAllowed : {true, false}) {
    BitmapBuffer buffer;
    ASSERT_TRUE(buffer.Init(PixelFormat::Indexed8, 3, 2, &palette));
    const Bytes original = Fill(buffer, testing::Hex("09 01 02 EE 03 04 05 FF"));
    const WrittenTag written = WriteLossless(buffer, alphaAllowed);
    EXPECT_EQ(HexOf(Bytes(written.file.begin(), written.file.begin() + 2)),
              alphaAllowed ? "3F 09" : "3F 05");
    // Palette formats have an eighth header byte holding the entry count less one, so 256 entries
    // fit as FF.
    EXPECT_EQ(HexOf(Bytes(written.content.begin(), written.content.begin() + 8)),
              "07 00 03 03 00 02 00 FF");
    const Bytes data = testing::Inflate(written.content.data() + 8, written.content.size() - 8);
    // Entries are red, green, blue, plus alpha in the alpha tag. The data is 256 * 4 + 8 = 1032
    // bytes with alpha and 776 without, and entry 9 starts at byte 36 or 27.
    const std::size_t entryBytes = alphaAllowed ? 4 : 3;
    ASSERT_EQ(data.size(), 256 * entryBytes + 8);
    EXPECT_EQ(HexOf(Bytes(data.begin() + 9 * entryBytes, data.begin() + 10 * entryBytes)),
              alphaAllowed ? "10 20 30 80" : "10 20 30");
    EXPECT_EQ(Bytes(data.end() - 8, data.end()), original) << "index bits as stored";
  }
}

TEST(LosslessBitmapTest, Indexed1RowsKeepTheirPadding) {
  Palette palette;
  palette.count = 2;
  palette.entries[0] = 0xFF000000u;
  palette.entries[1] = 0xFFFFFFFFu;
  BitmapBuffer buffer;
  ASSERT_TRUE(buffer.Init(PixelFormat::Indexed1, 33, 1, &palette));
  // 33 pixels need five bytes, and rows are padded to eight. The last pixel is the top bit of the
  // fifth byte; 12 34 56 is padding that must come through unchanged.
  EXPECT_EQ(buffer.rowBytes, 8);
  const Bytes original = Fill(buffer, testing::Hex("80 00 00 01 80 12 34 56"));
  const WrittenTag written = WriteLossless(buffer, true);
  EXPECT_EQ(written.tag.code, 20u);
  const Bytes data = testing::Inflate(written.content.data() + 8, written.content.size() - 8);
  EXPECT_EQ(HexOf(data), "00 00 00 FF FF FF 80 00 00 01 80 12 34 56");
}

TEST(LosslessBitmapTest, BufferWithoutPixelsWritesNothing) {
  BitmapBuffer buffer;
  // A negative width makes Init fail, which leaves the buffer without pixels.
  EXPECT_FALSE(buffer.Init(PixelFormat::Argb32, -1, 4, nullptr));
  auto log = std::make_shared<SinkLog>();
  MovieWriter writer(MemoryOpener(log));
  ASSERT_EQ(writer.Open("m"), 0);
  writer.WriteLosslessBitmap(1, buffer, true);
  writer.Finish();
  writer.Close();
  EXPECT_TRUE(log->bytes.empty());
}

// A buffer of no width still has its (empty) pixels: the tag says 0 x 4 and holds an empty
// zlib stream.
TEST(LosslessBitmapTest, BufferWithoutWidthWritesAnEmptyTag) {
  BitmapBuffer buffer;
  ASSERT_TRUE(buffer.Init(PixelFormat::Argb32, 0, 4, nullptr));
  const WrittenTag written = WriteLossless(buffer, true);
  EXPECT_EQ(HexOf(Bytes(written.content.begin(), written.content.begin() + 7)),
            "07 00 05 00 00 04 00");
  std::size_t used = 0;
  // The data inflates to nothing, yet the stream has to be complete and end the tag.
  EXPECT_TRUE(testing::Inflate(written.content.data() + 7, written.content.size() - 7, &used).empty());
  EXPECT_EQ(used, written.content.size() - 7);
}

// zlib running out of memory at any of its allocations: the tag still closes around what was
// written and the buffer is left as it was.
struct FailingAllocations {
  int allowed = 0;
  int made = 0;
};

voidpf AllocateOrFail(voidpf opaque, uInt items, uInt size) {
  auto* state = static_cast<FailingAllocations*>(opaque);
  // The count goes up on failed requests as well. With allowed at 2, requests one and two succeed
  // and the third, seeing made at 2, fails.
  if (state->made++ >= state->allowed) return Z_NULL;
  return std::calloc(items, size);
}

void ReleaseAllocation(voidpf, voidpf address) { std::free(address); }

TEST(LosslessBitmapTest, ZlibFailureStillClosesTheTag) {
  BitmapBuffer buffer;
  ASSERT_TRUE(buffer.Init(PixelFormat::Argb32, 64, 64, nullptr));
  for (std::size_t byte = 0; byte < buffer.PixelByteCount(); ++byte)
    buffer.pixels[byte] = static_cast<std::uint8_t>(byte);
  const Bytes original = PixelsOf(buffer);
  // Raising the limit moves the failure to a later allocation, so that memory zlib already holds
  // must be released too. Each pass reuses the same buffer, which the comparison at the end keeps
  // at its original bytes.
  for (const int allowed : {0, 2, 4}) {
    FailingAllocations state{allowed, 0};
    testing::StreamCapture capture;
    WriteLosslessBitmapTag(capture.stream(), 3, buffer, false,
                           ZlibAllocator{AllocateOrFail, ReleaseAllocation, &state});
    capture.stream().WriteU16(0);
    const Bytes written = capture.Written();
    const auto tags = testing::ParseTags(written, 0);
    ASSERT_EQ(tags.size(), 2u) << allowed;
    EXPECT_EQ(tags[0].code, 20u);
    // Two bytes of id, one of format and four of size; zlib fails before any compressed byte is
    // written.
    EXPECT_EQ(tags[0].length, 7u) << "header fields only";
    // The zero word written afterwards is found as a tag of its own, so the failed tag was closed
    // with the right length.
    EXPECT_EQ(tags[1].code, 0u);
    EXPECT_EQ(PixelsOf(buffer), original);
  }
}

}  // namespace
}  // namespace zelta
