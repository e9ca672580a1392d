/*
 * Checks the bit-size helpers and the output of TagStream, mostly by comparing exact bytes. A
 * StreamCapture attaches the stream to a file in memory; bytes pass from the bit accumulator into
 * the stream's buffer and from there into the file, and Written() empties that buffer before it
 * copies the result. Tests that call WriteBits finish with FlushBits, so that the last partial
 * byte is padded with zero bits and counted. Expected strings must match HexOf exactly: upper-case
 * digits with single spaces.
 */
#include "plugin/writer/tag_stream.h"

#include <gtest/gtest.h>

#include "plugin/writer/bits_needed.h"
#include "tests/writer/writer_test_support.h"

namespace zelta {
namespace {

using testing::Bytes;
using testing::Hex;
using testing::HexOf;
using testing::StreamCapture;

TEST(BitsNeededTest, CountsSignificantBits) {
  const struct {
    std::uint32_t value;
    std::int32_t bits;
  } cases[] = {{0, 0},   {1, 1},   {2, 2},        {3, 2},
               {255, 8}, {256, 9}, {0x10000, 17}, {0xFFFFFFFFu, 32}};
  for (const auto& entry : cases) EXPECT_EQ(BitsNeeded(entry.value), entry.bits) << entry.value;
  // The magnitude of INT32_MIN has no positive int32 counterpart, so the result has to be
  // unsigned.
  EXPECT_EQ(Magnitude(INT32_MIN), 0x80000000u);
  EXPECT_EQ(Magnitude(-200), 200u);
}

TEST(TagStreamTest, IntegersAreLittleEndianAndColoursRgbThenAlpha) {
  StreamCapture capture;
  TagStream& stream = capture.stream();
  // Values too wide for the field lose their high bits: 0x1AB leaves AB and 0x12345 leaves 45 23.
  stream.WriteU8(0x1AB);
  stream.WriteU16(0x12345);
  stream.WriteU32(0x89ABCDEFu);
  stream.WriteColour(Rgba{1, 2, 3, 4}, false);
  stream.WriteColour(Rgba{5, 6, 7, 8}, true);
  EXPECT_EQ(HexOf(capture.Written()), "AB 45 23 EF CD AB 89 01 02 03 05 06 07 08");
}

TEST(TagStreamTest, BitsPackMostSignificantFirstAndKeepLowBits) {
  StreamCapture capture;
  TagStream& stream = capture.stream();
  stream.ResetBits();
  stream.WriteBits(1, 1);
  stream.WriteBits(0, 1);
  stream.WriteBits(0xFD, 3);  // only the low bits 101
  // Nine ones straddle a byte boundary: three complete 10101 to AF, and the other six join the two
  // bits of the 3 below to make FF. The 20-bit value then gives AB CD E, padded to E0.
  stream.WriteBits(0x1FF, 9);
  stream.WriteBits(7, 0);   // nothing
  stream.WriteBits(7, -3);  // nothing
  stream.WriteBits(3, 2);
  stream.WriteBits(0xABCDE, 20);
  stream.FlushBits();
  EXPECT_EQ(HexOf(capture.Written()), "AF FF AB CD E0");
}

TEST(TagStreamTest, FullByteWaitsForTheNextWriteOrFlush) {
  StreamCapture capture;
  TagStream& stream = capture.stream();
  stream.ResetBits();
  stream.WriteBits(0xA5, 8);
  EXPECT_EQ(stream.BufferedBytes(), 0);
  stream.WriteBits(1, 1);
  EXPECT_EQ(stream.BufferedBytes(), 1);
  stream.FlushBits();
  EXPECT_EQ(HexOf(capture.Written()), "A5 80");
  // Fields wider than 32 bits get zero bits above the value.
  stream.ResetBits();
  // Bit 33 is a leading zero, which shifts the 32 ones by one place: 7F FF FF FF, then 80.
  // Written() returns the whole file, so the earlier A5 80 is still in front.
  stream.WriteBits(0xFFFFFFFFu, 33);
  stream.FlushBits();
  EXPECT_EQ(HexOf(capture.Written()), "A5 80 7F FF FF FF 80");
}

TEST(TagStreamTest, RectangleRecords) {
  // A rectangle is a 5-bit width followed by four signed fields of that width. The width is the
  // largest BitsNeeded of the four magnitudes plus a sign bit: 800 needs 10, so 11 (01011) is
  // stored and 5 + 44 bits fill 7 bytes. All zeros still use width 1, and the last case reaches
  // 31, the most that 5 bits can hold.
  const struct {
    MovieRect rect;
    const char* bytes;
  } cases[] = {
      {{0, 0, 0, 0}, "08 00"},
      {{0, 800, 0, 600}, "58 00 64 00 01 2C 00"},
      {{-400, 400, 0, 0}, "54 E0 C8 00 00 00"},
      {{-(1 << 29), 1, 2, 3}, "FE 00 00 00 00 00 00 00 20 00 00 00 80 00 00 01 80"},
  };
  for (const auto& entry : cases) {
    StreamCapture capture;
    capture.stream().WriteRect(entry.rect);
    EXPECT_EQ(HexOf(capture.Written()), entry.bytes) << entry.rect.xmin << " " << entry.rect.xmax;
  }
}

TEST(TagStreamTest, MatrixRecords) {
  const FixedMatrix identity;
  const FixedMatrix translated{kFixedOne, 0, 0, kFixedOne, 100, -200};
  const FixedMatrix scaled{0x20000, 0, 0, -0x8000, 0, 0};
  const FixedMatrix rotated{kFixedOne, 0x4000, -0x4000, kFixedOne, -3, 5};
  const FixedMatrix zero{0, 0, 0, 0, 0, 0};
  // Scale and rotation each start with a presence bit and are left out at their identity values;
  // translation has just a 5-bit width, which is 0 when there is no offset. For the translation
  // case, -200 needs 8 bits plus sign, so the stream is 0, 0, 01001, then two 9-bit fields: 12 64
  // 9C 00. An all-zero matrix must still store its scale, since zero is not the default.
  const struct {
    const char* name;
    const FixedMatrix* matrix;
    const char* bytes;
  } cases[] = {
      {"none", nullptr, "00"},
      {"identity", &identity, "00"},
      {"translation", &translated, "12 64 9C 00"},
      {"scale", &scaled, "CD 00 00 78 00 00 00"},
      {"rotation", &rotated, "60 80 01 80 00 4D 50"},
      {"all zero", &zero, "84 00"},
  };
  for (const auto& entry : cases) {
    StreamCapture capture;
    capture.stream().WriteMatrix(entry.matrix);
    EXPECT_EQ(HexOf(capture.Written()), entry.bytes) << entry.name;
  }
}

TEST(TagStreamTest, RecordsStartWithAnEmptyAccumulator) {
  StreamCapture capture;
  TagStream& stream = capture.stream();
  stream.ResetBits();
  stream.WriteBits(1, 3);
  stream.FlushBits();
  stream.WriteRect(MovieRect{});
  EXPECT_EQ(HexOf(capture.Written()), "20 08 00");
}

TEST(TagStreamTest, TagHeadersArePatchedWithTheContentLength) {
  StreamCapture capture;
  TagStream& stream = capture.stream();
  stream.BeginTag(25, false);
  stream.EndTag();
  stream.BeginTag(24, false);
  stream.EndTag();
  stream.BeginTag(9, false);
  stream.WriteColour(Rgba{255, 255, 255, 255}, false);
  stream.EndTag();
  stream.BeginTag(2, true);
  const Bytes content(700, 0xEE);
  stream.WriteBytes(content.data(), static_cast<std::int32_t>(content.size()));
  stream.WriteU8(1);
  stream.EndTag();
  stream.WriteU8(0x77);
  stream.EndTag();  // no tag open: must not rewrite anything
  stream.WriteU16(0);
  const Bytes written = capture.Written();
  // The short header is code * 64 + length, low byte first: 9 * 64 + 3 = 0x0243 gives 43 02. The
  // long form puts 63 in the length bits (BF 00) and the real length, 701 = 0x2BD, in four more
  // bytes.
  EXPECT_EQ(HexOf(Bytes(written.begin(), written.begin() + 15)),
            "40 06 00 06 43 02 FF FF FF BF 00 BD 02 00 00");
  // The last three bytes were written outside a tag and would not parse as one.
  const auto tags = testing::ParseTags(Bytes(written.begin(), written.end() - 3), 0);
  ASSERT_EQ(tags.size(), 4u);
  EXPECT_EQ(tags[3].length, 701u);
  EXPECT_TRUE(tags[3].longForm);
  EXPECT_EQ(HexOf(Bytes(written.end() - 4, written.end())), "01 77 00 00");
}

// A run reaching the buffer's end goes straight to the file after the buffer is emptied;
// one byte less is copied into the buffer.
TEST(TagStreamTest, WriteBytesBypassesTheBufferFromExactlyTheRoomLeft) {
  const Bytes run(TagStream::kBufferCapacity, 0x33);
  for (const std::int32_t filled : {0, 1, 100, 511}) {
    const std::int32_t room = TagStream::kBufferCapacity - filled;
    StreamCapture exact;
    for (std::int32_t index = 0; index < filled; ++index) exact.stream().WriteU8(index);
    exact.stream().WriteBytes(run.data(), room);
    EXPECT_EQ(exact.stream().BufferedBytes(), 0) << filled;
    EXPECT_EQ(exact.file().Tell(), TagStream::kBufferCapacity) << filled;

    StreamCapture shorter;
    for (std::int32_t index = 0; index < filled; ++index) shorter.stream().WriteU8(index);
    shorter.stream().WriteBytes(run.data(), room - 1);
    EXPECT_EQ(shorter.stream().BufferedBytes(), TagStream::kBufferCapacity - 1) << filled;
    EXPECT_EQ(shorter.file().Tell(), 0) << filled;
    // Position includes bytes still in the buffer, while the file's Tell does not.
    EXPECT_EQ(shorter.stream().Position(), TagStream::kBufferCapacity - 1);
  }
}

TEST(TagStreamTest, WithoutAFileBytesAreOnlyCounted) {
  TagStream stream;
  stream.WriteU32(1);
  EXPECT_EQ(stream.Position(), 4);
  const Bytes run(600, 0);
  stream.WriteBytes(run.data(), 600);
  EXPECT_EQ(stream.Position(), 604);
  stream.WriteU8(1);
  stream.FlushBuffer();
  EXPECT_EQ(stream.Position(), 605);
}

}  // namespace
}  // namespace zelta
