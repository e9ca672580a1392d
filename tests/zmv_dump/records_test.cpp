// Bit fields, rectangle and matrix records.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/zmv_dump/movie_bytes.h"
#include "tools/zmv-dump/record_reader.h"
#include "tools/zmv-dump/records.h"

namespace zelta::zmv {
namespace {

using testing::Bytes;
using testing::FromHex;

// The highest of the count bits is the sign: 0x100 in 9 bits is 256 - 512 = -256, while 0xFF in 9
// bits stays 255. Counts of 0 and 32 are the limits, and 0xF0 in 4 bits shows that higher bits are
// ignored.
TEST(SignExtend, KeepsTheLowBitsAsTwosComplement) {
  struct Case {
    std::uint32_t value;
    std::uint32_t count;
    std::int32_t expected;
  };
  const Case cases[] = {
      {0, 0, 0},          {1, 1, -1},          {0b01, 2, 1},         {0b10, 2, -2},
      {0x1FF, 9, -1},     {0x100, 9, -256},    {0xFF, 9, 255},       {0x7FFFFFFF, 31, -1},
      {0xFFFFFFFF, 32, -1}, {0x80000000, 32, INT32_MIN}, {0xF0, 4, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SignExtend(c.value, c.count), c.expected) << c.value << " in " << c.count << " bits";
  }
}

// The third field runs over the byte boundary: 1000 from the first byte and 11 from the second
// make 35, and 35 - 64 = -29.
TEST(RecordReader, ReadsBitsMostSignificantFirstAcrossBytes) {
  const Bytes bytes = FromHex("B8 C0");  // 1 011 1000 11 000000
  RecordReader reader(bytes, 0, bytes.size(), "test");
  EXPECT_EQ(reader.Bits(1, "a"), 1u);
  EXPECT_EQ(reader.Bits(3, "b"), 0b011u);
  EXPECT_EQ(reader.SignedBits(6, "c"), -29);  // 100011
  // Ten bits are read, so the position lies within the second byte. A read of no bits leaves it
  // there, and the six zero bits left count as clean padding.
  EXPECT_EQ(reader.Offset(), 1u);
  EXPECT_EQ(reader.Bits(0, "empty"), 0u);
  EXPECT_TRUE(reader.SkipPadding());
  EXPECT_EQ(reader.BytesLeft(), 0u);
}

// The padding is skipped even when it is wrong, so a caller can report it and read on from the
// next byte.
TEST(RecordReader, PaddingWithASetBitIsReported) {
  const Bytes bytes = FromHex("81");
  RecordReader reader(bytes, 0, bytes.size(), "test");
  reader.Bits(1, "first");
  EXPECT_FALSE(reader.SkipPadding());
  EXPECT_TRUE(reader.AtByteBoundary());
  EXPECT_EQ(reader.BytesLeft(), 0u);
}

// The region is bytes 2 and 3, with 4 as its exclusive end, though the vector goes on behind it.
// Offsets count from the start of the vector: after one byte the failing field starts at 3, not at
// 1.
TEST(RecordReader, NeverReadsPastItsRegionAndNamesTheOffset) {
  const Bytes bytes = FromHex("01 02 03 04 05 06");
  RecordReader reader(bytes, 2, 4, "region");
  EXPECT_EQ(reader.U8("first"), 3);
  try {
    reader.U16("wide field");
    FAIL() << "read past the region";
  } catch (const FormatError& error) {
    EXPECT_EQ(error.kind, DiagnosticKind::RecordOverrunsTag);
    EXPECT_EQ(error.offset, 3u);
    EXPECT_NE(std::string(error.what()).find("wide field"), std::string::npos);
  }
  RecordReader bits(bytes, 2, 4, "region");
  EXPECT_THROW(bits.Bits(17, "too many"), FormatError);
  RecordReader bytesReader(bytes, 2, 4, "region");
  EXPECT_THROW(bytesReader.Bytes(3, "run"), FormatError);
  // The failed request for three bytes took nothing, so both bytes of the region are still there.
  EXPECT_EQ(bytesReader.Bytes(2, "run").size(), 2u);
}

// The caller passes the diagnostics in and judges them. The bytes must be used up exactly, padding
// included.
Rectangle DecodeRectangle(const Bytes& bytes, Diagnostics& diagnostics) {
  RecordReader reader(bytes, 0, bytes.size(), "test");
  Rectangle rectangle = ReadRectangle(reader, diagnostics, "rectangle");
  EXPECT_EQ(reader.BytesLeft(), 0u);
  return rectangle;
}

TEST(RectangleRecord, DecodesTheFormatExamples) {
  struct Case {
    const char* hex;
    std::int32_t xmin, xmax, ymin, ymax;
    std::uint32_t bits;
  };
  // Five bits give the width of the four numbers that follow. In the last case they are 01011, so
  // 11, and the next 11 bits are 1648, which as a signed number is 1648 - 2048 = -400.
  const Case cases[] = {
      {"08 00", 0, 0, 0, 0, 1},
      {"58 00 64 00 01 2C 00", 0, 800, 0, 600, 11},
      {"5E 70 64 00 01 2C 00", -400, 800, 0, 600, 11},
  };
  for (const Case& c : cases) {
    Diagnostics diagnostics;
    const Rectangle rectangle = DecodeRectangle(FromHex(c.hex), diagnostics);
    EXPECT_EQ(rectangle.xmin, c.xmin) << c.hex;
    EXPECT_EQ(rectangle.xmax, c.xmax) << c.hex;
    EXPECT_EQ(rectangle.ymin, c.ymin) << c.hex;
    EXPECT_EQ(rectangle.ymax, c.ymax) << c.hex;
    EXPECT_EQ(rectangle.bits, c.bits) << c.hex;
    EXPECT_TRUE(diagnostics.items.empty()) << c.hex;
  }
}

// Both faults are reported through the diagnostics and do not throw. In the first, 5 + 4 * 1 = 9
// bits are used, so the set bit lies in the padding of byte 1.
TEST(RectangleRecord, ReportsSetPaddingAndInvertedBounds) {
  Diagnostics padding;
  DecodeRectangle(FromHex("08 01"), padding);
  ASSERT_EQ(padding.items.size(), 1u);
  EXPECT_EQ(padding.items[0].kind, DiagnosticKind::NonZeroPadding);
  EXPECT_EQ(padding.items[0].offset, 1u);

  Diagnostics inverted;  // n = 11, xmin 800, xmax 0
  DecodeRectangle(FromHex("5B 20 00 00 01 2C 00"), inverted);
  ASSERT_FALSE(inverted.items.empty());
  EXPECT_EQ(inverted.items[0].kind, DiagnosticKind::InvertedRectangle);
}

// For sound matrices only: any diagnostic or byte left over fails the test.
Matrix DecodeMatrix(const Bytes& bytes) {
  Diagnostics diagnostics;
  RecordReader reader(bytes, 0, bytes.size(), "test");
  Matrix matrix = ReadMatrix(reader, diagnostics, "matrix");
  EXPECT_TRUE(diagnostics.items.empty());
  EXPECT_EQ(reader.BytesLeft(), 0u);
  return matrix;
}

// Two clear flags and a five-bit count of zero make seven bits, and one bit of padding fills the
// byte. Scale then defaults to 1.0, which is 0x10000 with 16 fraction bits.
TEST(MatrixRecord, NoMatrixIsTheSingleZeroByte) {
  const Matrix matrix = DecodeMatrix(FromHex("00"));
  EXPECT_FALSE(matrix.hasScale);
  EXPECT_FALSE(matrix.hasRotate);
  EXPECT_EQ(matrix.a, 0x10000);
  EXPECT_EQ(matrix.d, 0x10000);
  EXPECT_EQ(matrix.b, 0);
  EXPECT_EQ(matrix.c, 0);
  EXPECT_EQ(matrix.translateBits, 0u);
  EXPECT_EQ(matrix.tx, 0);
  EXPECT_EQ(matrix.size, 1u);
}

// After the two flags 01001 gives 9 bits for each number: 001100100 is 100, and 100111000 is 312 -
// 512 = -200. The 7 + 18 = 25 bits fill four bytes.
TEST(MatrixRecord, TranslationOnly) {
  const Matrix matrix = DecodeMatrix(FromHex("12 64 9C 00"));
  EXPECT_FALSE(matrix.hasScale);
  EXPECT_FALSE(matrix.hasRotate);
  EXPECT_EQ(matrix.translateBits, 9u);
  EXPECT_EQ(matrix.tx, 100);
  EXPECT_EQ(matrix.ty, -200);
  EXPECT_EQ(matrix.size, 4u);
}

// The widths leave room for the sign: 0x20000 needs 18 bits and one more, so 19, and 0x8000 needs
// 17. In all 44 + 40 + 9 = 93 bits are used, which three bits of padding round up to the 12 bytes.
TEST(MatrixRecord, ScaleRotateAndTranslateInRecordOrder) {
  // a = 2.0, d = -1.0 (nScale 19), b = 0.5, c = -0.5 (nRotate 17), tx -1, ty 1 (nTranslate 2)
  const Matrix matrix = DecodeMatrix(FromHex("CD 00 00 70 00 0C 50 00 18 00 01 68"));
  EXPECT_TRUE(matrix.hasScale);
  EXPECT_EQ(matrix.scaleBits, 19u);
  EXPECT_EQ(matrix.a, 0x20000);
  EXPECT_EQ(matrix.d, -0x10000);
  EXPECT_TRUE(matrix.hasRotate);
  EXPECT_EQ(matrix.rotateBits, 17u);
  EXPECT_EQ(matrix.b, 0x8000);
  EXPECT_EQ(matrix.c, -0x8000);
  EXPECT_EQ(matrix.translateBits, 2u);
  EXPECT_EQ(matrix.tx, -1);
  EXPECT_EQ(matrix.ty, 1);
}

TEST(MatrixRecord, BitCountsBeyondTheRegionFail) {
  // hasScale 1, nScale 0, hasRotate 0, then nTranslate needs 5 bits where 1 is left.
  const Bytes bytes = FromHex("80");
  Diagnostics diagnostics;
  RecordReader reader(bytes, 0, bytes.size(), "test");
  try {
    ReadMatrix(reader, diagnostics, "matrix");
    FAIL() << "matrix read beyond its byte";
  } catch (const FormatError& error) {
    EXPECT_EQ(error.kind, DiagnosticKind::RecordOverrunsTag);
    // Seven bits are read by then, so the failing field still starts in byte 0.
    EXPECT_EQ(error.offset, 0u);
    EXPECT_NE(std::string(error.what()).find("nTranslate"), std::string::npos);
  }
}

}  // namespace
}  // namespace zelta::zmv
