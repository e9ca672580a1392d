/*
 * Checks shape, style and placement tags by decoding or comparing the bytes the writer produced.
 * ShapeRecords is the main path: it writes one shape through BeginShapeDefinition,
 * BeginShapeRecords, AddEdge and EndSubPath, computes the size of what precedes the record bits,
 * and lets ReadRecords turn those bits back into Record values. Styles and pen position persist
 * from edge to edge, so what one edge writes depends on the edge before it. Other tests interrupt,
 * repeat or starve that sequence to see when the shape builder exists and when it is released.
 */
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "plugin/writer/movie_writer.h"
#include "plugin/writer/shape_definition.h"
#include "tests/writer/writer_test_support.h"

namespace zelta {
namespace {

using testing::BitReader;
using testing::Bytes;
using testing::HexOf;
using testing::MemoryOpener;
using testing::SinkLog;

constexpr Rgba kRed{255, 0, 0, 255};

// The control point is the midpoint, rounded down by the shift: 0 and 65538 give 32769, -5 and 0
// give -3. The last field marks the edge as a line.
QuadCurve Line(IntPoint from, IntPoint to) {
  return QuadCurve{from, IntPoint{(from.x + to.x) >> 1, (from.y + to.y) >> 1}, to, 1};
}

QuadCurve Curve(IntPoint from, IntPoint control, IntPoint to) {
  return QuadCurve{from, control, to, 0};
}

// One shape record read back from the bits.
struct Record {
  enum Kind { StyleChange, Straight, Curved, End } kind = End;
  std::uint32_t flags = 0;
  std::int32_t moveBits = 0;
  IntPoint move;
  // -1 means the record carried no such index, which differs from a written index of 0.
  std::int32_t fill0 = -1;
  std::int32_t fill1 = -1;
  std::int32_t line = -1;
  std::int32_t bits = 0;
  bool general = false;
  bool vertical = false;
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  // For a curve the control point is relative to the pen, and dx and dy are relative to the
  // control point. For a straight edge dx and dy run from start to end.
  std::int32_t controlDx = 0;
  std::int32_t controlDy = 0;
};

std::vector<Record> ReadRecords(BitReader& bits, std::int32_t fillBits, std::int32_t lineBits) {
  std::vector<Record> records;
  for (;;) {
    Record record;
    // The first bit is 0 for a style change or the end, 1 for an edge. The else-if below consumes
    // a further bit, 1 for straight and 0 for curved, so it may run only once the first bit has
    // said edge.
    if (bits.Unsigned(1) == 0) {
      record.flags = bits.Unsigned(5);
      if (record.flags == 0) {
        records.push_back(record);
        return records;
      }
      record.kind = Record::StyleChange;
      // The flags are 1 for a move, 2 for fill0, 4 for fill1 and 8 for the line. The fields follow
      // in that order without separators, so each one present has to be read before the next can
      // be found.
      if ((record.flags & 1) != 0) {
        record.moveBits = static_cast<std::int32_t>(bits.Unsigned(5));
        record.move.x = bits.Signed(record.moveBits);
        record.move.y = bits.Signed(record.moveBits);
      }
      if ((record.flags & 2) != 0)
        record.fill0 = static_cast<std::int32_t>(bits.Unsigned(fillBits));
      if ((record.flags & 4) != 0)
        record.fill1 = static_cast<std::int32_t>(bits.Unsigned(fillBits));
      if ((record.flags & 8) != 0) record.line = static_cast<std::int32_t>(bits.Unsigned(lineBits));
    } else if (bits.Unsigned(1) == 1) {
      record.kind = Record::Straight;
      // Edge widths are stored less two in four bits, which covers 2 to 17. Since 17 signed bits
      // reach 65535, a longer component does not fit in one record.
      record.bits = static_cast<std::int32_t>(bits.Unsigned(4)) + 2;
      record.general = bits.Unsigned(1) == 1;
      if (record.general) {
        record.dx = bits.Signed(record.bits);
        record.dy = bits.Signed(record.bits);
      } else {
        record.vertical = bits.Unsigned(1) == 1;
        (record.vertical ? record.dy : record.dx) = bits.Signed(record.bits);
      }
    } else {
      record.kind = Record::Curved;
      record.bits = static_cast<std::int32_t>(bits.Unsigned(4)) + 2;
      record.controlDx = bits.Signed(record.bits);
      record.controlDy = bits.Signed(record.bits);
      record.dx = bits.Signed(record.bits);
      record.dy = bits.Signed(record.bits);
    }
    records.push_back(record);
    if (records.size() > 1000) {
      ADD_FAILURE() << "no end-of-shape record";
      return records;
    }
  }
}

StyleTable SolidStyles(std::int32_t fillCount, std::int32_t lineCount) {
  StyleTable styles;
  styles.fillCount = fillCount;
  for (auto& fill : styles.fills) fill.colour = kRed;
  styles.lineCount = lineCount;
  for (auto& line : styles.lines) line.width = 20;
  return styles;
}

// Index 0 for line and fills is the state a shape starts in, so a first edge given as a curve
// alone causes no style change record.
struct Edge {
  QuadCurve curve;
  std::int32_t line = 0;
  std::int32_t fill0 = 0;
  std::int32_t fill1 = 0;
};

// Writes one shape with the given styles and edges (the last one ends the shape) and reads
// its records back; the tag must be framed exactly around them.
std::vector<Record> ShapeRecords(std::int32_t fillCount, std::int32_t lineCount,
                                 const std::vector<Edge>& edges) {
  auto log = std::make_shared<SinkLog>();
  MovieWriter writer(MemoryOpener(log));
  EXPECT_EQ(writer.Open("m"), 0);
  writer.BeginShapeDefinition(1, MovieRect{}, SolidStyles(fillCount, lineCount));
  EXPECT_EQ(writer.BeginShapeRecords(fillCount, lineCount, true), 0);
  for (std::size_t index = 0; index < edges.size(); ++index) {
    const Edge& edge = edges[index];
    writer.AddEdge(&edge.curve, edge.line, edge.fill0, edge.fill1, index + 1 == edges.size());
  }
  writer.EndSubPath(true);
  writer.Finish();
  writer.Close();
  const auto tags = testing::ParseTags(log->bytes, 0);
  EXPECT_EQ(tags.size(), 1u);
  // Sum of the parts before the records: 6 for the long tag header, 2 for the id, 2 for the empty
  // rectangle, a fill count with 4 bytes per fill and a line count with 5 per line. Three fills
  // and two lines give 34.
  const std::size_t offset = 6 + 2 + 2 + 1 + 4 * static_cast<std::size_t>(fillCount) + 1 +
                             5 * static_cast<std::size_t>(lineCount);
  BitReader bits(log->bytes, offset);
  const auto fillBits = static_cast<std::int32_t>(bits.Unsigned(4));
  const auto lineBits = static_cast<std::int32_t>(bits.Unsigned(4));
  auto records = ReadRecords(bits, fillBits, lineBits);
  // The last record may stop inside a byte; the bit position rounded up to bytes must hit the end
  // of the file exactly, so a missing or extra byte shows up.
  EXPECT_EQ((bits.BitPosition() + 7) / 8, log->bytes.size()) << "records end the tag";
  return records;
}

TEST(ShapeDefinitionTest, RedSquareIs32Bytes) {
  auto log = std::make_shared<SinkLog>();
  MovieWriter writer(MemoryOpener(log));
  ASSERT_EQ(writer.Open("m"), 0);
  StyleTable styles;
  styles.fillCount = 1;
  styles.fills[0].kind = SolidFill;
  styles.fills[0].colour = kRed;
  writer.BeginShapeDefinition(1, MovieRect{0, 200, 0, 200}, styles);
  ASSERT_EQ(writer.BeginShapeRecords(1, 0, true), 0);
  const IntPoint corners[] = {{0, 0}, {200, 0}, {200, 200}, {0, 200}, {0, 0}};
  for (int side = 0; side < 4; ++side) {
    const QuadCurve edge = Line(corners[side], corners[side + 1]);
    writer.AddEdge(&edge, 0, 1, 0, side == 3);
  }
  writer.EndSubPath(true);
  writer.Finish();
  writer.Close();
  // BF 00 announces code 2 with a 4-byte length, here 26. After the index widths in 10 (1 bit for
  // fills, 0 for lines) come 7 bits of style change, four edges of 17 bits and the 6-bit end: 81
  // bits, padded to 11 bytes.
  EXPECT_EQ(HexOf(log->bytes),
            "BF 00 1A 00 00 00 01 00 48 01 90 00 64 00 01 00 FF 00 00 00 10 0B B8 C8 DD 64 6E "
            "4E 37 67 00 00");
}

TEST(ShapeRecordTest, ZeroLengthEdgeIsVerticalWithTwoBits) {
  // Both differences are 0: the edge is still written, takes the vertical form and uses the
  // smallest width an edge record can express.
  const auto records = ShapeRecords(0, 0, {{Line({0, 0}, {0, 0})}});
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].kind, Record::Straight);
  EXPECT_FALSE(records[0].general);
  EXPECT_TRUE(records[0].vertical);
  EXPECT_EQ(records[0].bits, 2);
  EXPECT_EQ(records[0].dy, 0);
  EXPECT_EQ(records[1].kind, Record::End);
}

TEST(ShapeRecordTest, EdgeOf2To16Plus2TwipsIsHalved) {
  // 65538 is past the 65535 that 17 signed bits hold. The control point is 32769, the halves get
  // control points 16384 and 49153, and the midpoint of those rounds down to 32768.
  const auto records = ShapeRecords(0, 0, {{Line({0, 0}, {65538, 0})}});
  ASSERT_EQ(records.size(), 3u);
  // The halves meet at SplitQuadHalf's floored midpoint: 32768 + 32770, both within 17 bits.
  const std::int32_t lengths[] = {32768, 32770};
  for (int half = 0; half < 2; ++half) {
    EXPECT_EQ(records[half].kind, Record::Straight);
    EXPECT_EQ(records[half].bits, 17);
    EXPECT_FALSE(records[half].general);
    EXPECT_FALSE(records[half].vertical);
    EXPECT_EQ(records[half].dx, lengths[half]);
  }
}

TEST(ShapeRecordTest, LongCurveIsHalvedAndThePenMovesAlong) {
  // Steps of 70000 exceed 65535. One split leaves steps of at most 35000, which fit, and the
  // halves meet at (70000, 35000).
  const auto records = ShapeRecords(0, 0, {{Curve({0, 0}, {70000, 70000}, {140000, 0})}});
  ASSERT_EQ(records.size(), 3u);
  IntPoint pen;
  for (int half = 0; half < 2; ++half) {
    EXPECT_EQ(records[half].kind, Record::Curved);
    EXPECT_LE(records[half].bits, 17);
    pen.x += records[half].controlDx + records[half].dx;
    pen.y += records[half].controlDy + records[half].dy;
  }
  EXPECT_EQ(pen, (IntPoint{140000, 0}));
}

TEST(ShapeRecordTest, RecordFormFollowsFlatnessNotIsLine) {
  // The components of a record share one signed width set by the largest: 2000 needs 12 bits, 1000
  // needs 11, 300 needs 10 and 6 needs 4. The first case is not marked as a line, yet it bends so
  // little that it is written as one from start to end.
  const struct {
    const char* name;
    QuadCurve edge;
    Record::Kind kind;
    std::int32_t bits;
    std::int32_t dx, dy, controlDx, controlDy;
    bool general;
  } cases[] = {
      {"nearly straight curve", Curve({0, 0}, {1000, 1}, {2000, 0}), Record::Straight, 12, 2000, 0,
       0, 0, false},
      {"curve", Curve({0, 0}, {1000, 400}, {2000, 0}), Record::Curved, 11, 1000, -400, 1000, 400,
       false},
      {"diagonal line", Line({0, 0}, {300, -100}), Record::Straight, 10, 300, -100, 0, 0, true},
      {"short curve", Curve({0, 0}, {2, 6}, {4, 0}), Record::Curved, 4, 2, -6, 2, 6, false},
  };
  for (const auto& entry : cases) {
    const auto records = ShapeRecords(0, 0, {{entry.edge}});
    ASSERT_EQ(records.size(), 2u) << entry.name;
    const Record& record = records[0];
    EXPECT_EQ(record.kind, entry.kind) << entry.name;
    EXPECT_EQ(record.bits, entry.bits) << entry.name;
    EXPECT_EQ(record.dx, entry.dx) << entry.name;
    EXPECT_EQ(record.dy, entry.dy) << entry.name;
    EXPECT_EQ(record.controlDx, entry.controlDx) << entry.name;
    EXPECT_EQ(record.controlDy, entry.controlDy) << entry.name;
    if (entry.kind == Record::Straight) {
      EXPECT_EQ(record.general, entry.general) << entry.name;
    }
  }
}

TEST(ShapeRecordTest, EdgesAwayFromThePenStartWithAbsoluteMoves) {
  const auto records = ShapeRecords(0, 0,
                                    {{Line({0, 0}, {10, 0})},
                                     {Line({0, 0}, {0, 10})},
                                     {Line({-5, 7}, {0, 0})},
                                     {Line({0, 0}, {3, 3})}});
  ASSERT_EQ(records.size(), 7u);
  EXPECT_EQ(records[0].kind, Record::Straight) << "the pen starts at (0, 0)";
  EXPECT_EQ(records[1].kind, Record::StyleChange);
  EXPECT_EQ(records[1].flags, 0x01u);
  // A move width is stored as it is, without the offset of 2 that edges use, so (0, 0) takes a
  // single bit. The move names the target itself; relative to the pen at (10, 0) it would be (-10,
  // 0).
  EXPECT_EQ(records[1].moveBits, 1);
  EXPECT_EQ(records[1].move, (IntPoint{0, 0}));
  EXPECT_EQ(records[2].dy, 10);
  EXPECT_EQ(records[3].moveBits, 4);
  EXPECT_EQ(records[3].move, (IntPoint{-5, 7}));
  EXPECT_EQ(records[4].dx, 5);
  EXPECT_EQ(records[4].dy, -7);
  EXPECT_EQ(records[5].kind, Record::Straight) << "(0, 0) is where the pen is";
}

TEST(ShapeRecordTest, StyleChangesCarryOnlyTheChangedIndices) {
  // The numbers after each curve are line, fill0 and fill1. The first edge sets all three, 2 + 4 +
  // 8 = 0x0E; the third changes the line alone, 8. The edges join end to end, so no move bit
  // appears.
  const auto records = ShapeRecords(3, 2,
                                    {{Line({0, 0}, {10, 0}), 2, 3, 1},
                                     {Line({10, 0}, {10, 10}), 2, 3, 1},
                                     {Line({10, 10}, {0, 0}), 1, 3, 1}});
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[0].flags, 0x0Eu);
  EXPECT_EQ(records[0].fill0, 3);
  EXPECT_EQ(records[0].fill1, 1);
  EXPECT_EQ(records[0].line, 2);
  EXPECT_EQ(records[2].kind, Record::Straight) << "no change, no record";
  EXPECT_EQ(records[3].flags, 0x08u);
  EXPECT_EQ(records[3].line, 1);
}

// The second member of a compound path continues the shape: only a move, no style indices.
TEST(ShapeRecordTest, CompoundPathSecondMemberOnlyMoves) {
  auto log = std::make_shared<SinkLog>();
  MovieWriter writer(MemoryOpener(log));
  ASSERT_EQ(writer.Open("m"), 0);
  writer.BeginShapeDefinition(1, MovieRect{}, SolidStyles(1, 0));
  ASSERT_EQ(writer.BeginShapeRecords(1, 0, true), 0);
  const QuadCurve first = Line({0, 0}, {100, 0});
  writer.AddEdge(&first, 0, 1, 0, false);
  // False keeps the builder alive with its pen and styles; the next BeginShapeRecords passes false
  // as well and so continues with it instead of starting a new one.
  writer.EndSubPath(false);
  ASSERT_EQ(writer.BeginShapeRecords(1, 0, false), 0);
  const QuadCurve second = Line({500, 500}, {600, 500});
  writer.AddEdge(&second, 0, 1, 0, false);
  writer.AddEdge(nullptr, 0, 1, 0, true);
  writer.EndSubPath(true);
  EXPECT_EQ(writer.BeginShapeRecords(1, 0, false), 1) << "released";
  writer.Place(1, 16383, 0, nullptr);
  writer.Finish();
  writer.Close();
  const auto tags = testing::ParseTags(log->bytes, 0);
  ASSERT_EQ(tags.size(), 2u);
  BitReader bits(log->bytes, 6 + 2 + 2 + 1 + 4 + 1);
  EXPECT_EQ(bits.Unsigned(4), 1u);
  EXPECT_EQ(bits.Unsigned(4), 0u);
  const auto records = ReadRecords(bits, 1, 0);
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0].flags, 0x02u);
  EXPECT_EQ(records[2].flags, 0x01u);
  EXPECT_EQ(records[2].move, (IntPoint{500, 500}));
  EXPECT_EQ(records[4].kind, Record::End);
  EXPECT_EQ(tags[1].code, 26u);
}

TEST(ShapeRecordTest, WithoutABuilderNothingIsWritten) {
  auto log = std::make_shared<SinkLog>();
  MovieWriter writer(MemoryOpener(log));
  ASSERT_EQ(writer.Open("m"), 0);
  EXPECT_EQ(writer.BeginShapeRecords(1, 1, false), 1);
  const QuadCurve edge = Line({0, 0}, {100, 0});
  EXPECT_EQ(writer.AddEdge(&edge, 0, 1, 0, true), 0);
  writer.EndSubPath(true);
  writer.Finish();
  writer.Close();
  EXPECT_TRUE(log->bytes.empty());
}

// A converter that stops in the middle of a shape leaves it open; the writer ends it with the
// same bytes as an explicit end, once, and then leaves the stream alone.
TEST(ShapeRecordTest, EndOpenShapeCompletesALeftOpenShapeOnce) {
  auto write = [](bool endByItself) {
    auto log = std::make_shared<SinkLog>();
    MovieWriter writer(MemoryOpener(log));
    EXPECT_EQ(writer.Open("m"), 0);
    writer.BeginShapeDefinition(1, MovieRect{}, SolidStyles(1, 0));
    EXPECT_EQ(writer.BeginShapeRecords(1, 0, true), 0);
    const QuadCurve edge = Line({0, 0}, {100, 0});
    writer.AddEdge(&edge, 0, 1, 0, false);
    writer.EndSubPath(false);
    if (endByItself) {
      EXPECT_EQ(writer.EndOpenShape(), 0);
    } else {
      writer.AddEdge(nullptr, 0, 0, 0, true);
      writer.EndSubPath(true);
    }
    EXPECT_EQ(writer.BeginShapeRecords(1, 0, false), 1) << "the builder is released";
    // The shape is already complete; a second end must add no bytes, or the marker would not be
    // the second tag.
    EXPECT_EQ(writer.EndOpenShape(), 0);
    writer.WriteShapeMarker();
    writer.Finish();
    writer.Close();
    return log->bytes;
  };
  const Bytes ended = write(true);
  EXPECT_EQ(HexOf(ended), HexOf(write(false)));
  const auto tags = testing::ParseTags(ended, 0);
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_EQ(tags[0].code, 2u);
  EXPECT_EQ(tags[1].code, 25u) << "the marker lands after the shape";
}

// Without memory for a builder the shape can never be completed: the writer says so until
// the next file opens, and never completes the tag itself.
TEST(ShapeRecordTest, ABuilderThatCannotBeMadeMarksTheFileUntilTheNextOpen) {
  auto log = std::make_shared<SinkLog>();
  std::int32_t refusals = 1;
  MovieWriter writer(MemoryOpener(log),
                     [&refusals](TagStream& stream, std::int32_t fills,
                                 std::int32_t lines) -> std::unique_ptr<ShapeBuilder> {
                       // The counter is 1 at the first request, which is refused, and 0 or less
                       // afterwards, so later requests are granted. It is declared before the
                       // writer whose callback refers to it and thus outlives it.
                       if (refusals-- > 0) return nullptr;
                       return AllocateShapeBuilder(stream, fills, lines);
                     });
  ASSERT_EQ(writer.Open("first"), 0);
  EXPECT_EQ(writer.BeginShapeRecords(1, 0, false), 1);
  EXPECT_FALSE(writer.OutOfMemory()) << "no builder was asked for";
  writer.BeginShapeDefinition(1, MovieRect{}, SolidStyles(1, 0));
  EXPECT_EQ(writer.BeginShapeRecords(1, 0, true), 1);
  EXPECT_TRUE(writer.OutOfMemory());
  const QuadCurve edge = Line({0, 0}, {100, 0});
  EXPECT_EQ(writer.AddEdge(&edge, 0, 1, 0, true), 0);
  writer.EndSubPath(true);
  writer.EndOpenShape();
  writer.Finish();
  writer.Close();
  EXPECT_TRUE(writer.OutOfMemory()) << "still known after Close";
  // Six bytes print as 17 characters. They are reserved as zeros for the long tag header and
  // filled in when the shape is ended, which cannot happen without a builder.
  EXPECT_EQ(HexOf(log->bytes).substr(0, 17), "00 00 00 00 00 00") << "the tag header stays zero";

  ASSERT_EQ(writer.Open("second"), 0);
  EXPECT_FALSE(writer.OutOfMemory());
  writer.BeginShapeDefinition(1, MovieRect{}, SolidStyles(1, 0));
  EXPECT_EQ(writer.BeginShapeRecords(1, 0, true), 0);
  EXPECT_FALSE(writer.OutOfMemory());
}

TEST(ShapeStyleTest, FillAndLineStyleEntries) {
  FillStyle radial;
  radial.kind = GradientFill;
  radial.isLinear = 0;
  radial.gradientCount = 3;
  // The identity scale is left out, and 100 and -200 need 9 signed bits each. Two zero flags, a
  // 5-bit width of 9 and 18 bits of values make 25 bits, stored in 4 bytes as 12 64 9C 00.
  radial.gradientMatrix = FixedMatrix{kFixedOne, 0, 0, kFixedOne, 100, -200};
  for (int stop = 0; stop < 3; ++stop) {
    radial.gradientRatios[stop] = static_cast<std::uint8_t>(stop * 100);
    radial.gradientColours[stop] = Rgba{static_cast<std::uint8_t>(stop + 1), 0x20, 0x30, 0x40};
  }
  FillStyle linear = radial;
  linear.isLinear = 1;
  linear.gradientCount = 1;
  linear.gradientMatrix = FixedMatrix{};
  FillStyle bitmap;
  bitmap.kind = BitmapFill;
  bitmap.bitmapVariant = 1;
  // Only the low 16 bits of the id are written, as 03 02.
  bitmap.bitmapId = 0x10203;
  FillStyle solid;
  solid.colour = Rgba{9, 8, 7, 6};
  FillStyle unknown = solid;
  unknown.kind = 0x33;
  const struct {
    const char* name;
    FillStyle fill;
    const char* bytes;
  } cases[] = {
      {"radial", radial, "12 12 64 9C 00 03 00 01 20 30 64 02 20 30 C8 03 20 30"},
      {"linear", linear, "10 00 01 00 01 20 30"},
      {"bitmap", bitmap, "41 03 02 00"},
      {"solid", solid, "00 09 08 07"},
      {"unknown kind", unknown, "00 09 08 07"},
  };
  for (const auto& entry : cases) {
    testing::StreamCapture capture;
    WriteFillStyle(capture.stream(), entry.fill);
    EXPECT_EQ(HexOf(capture.Written()), entry.bytes) << entry.name;
  }
  testing::StreamCapture capture;
  // The width is cut to its low 16 bits, 0x2345, and written ahead of the colour, which loses its
  // alpha.
  WriteLineStyle(capture.stream(), LineStyle{Rgba{1, 2, 3, 4}, 0x12345});
  EXPECT_EQ(HexOf(capture.Written()), "45 23 01 02 03");
}

TEST(PlacementTest, PlacementTagBytes) {
  const FixedMatrix identity;
  // The flag byte after the tag header announces the optional parts: 02 an id, 04 a matrix, 40 a
  // clip depth. The depth comes next, then id, matrix and clip depth as present. An id of 0 is
  // left out, shortening the content from 5 bytes to 3.
  const struct {
    const char* name;
    std::int32_t id, depth, clipDepth;
    const FixedMatrix* matrix;
    const char* bytes;
  } cases[] = {
      {"plain", 1, 16383, 0, nullptr, "85 06 02 FF 3F 01 00"},
      {"clip", 1, 16383, 5, nullptr, "87 06 42 FF 3F 01 00 05 00"},
      {"matrix", 1, 16383, 0, &identity, "86 06 06 FF 3F 01 00 00"},
      {"matrix and clip", 1, 16383, 5, &identity, "88 06 46 FF 3F 01 00 00 05 00"},
      {"no id", 0, 2, 0, nullptr, "83 06 00 02 00"},
  };
  for (const auto& entry : cases) {
    auto log = std::make_shared<SinkLog>();
    MovieWriter writer(MemoryOpener(log));
    ASSERT_EQ(writer.Open("m"), 0);
    EXPECT_EQ(writer.Place(entry.id, entry.depth, entry.clipDepth, entry.matrix), 0);
    writer.Finish();
    writer.Close();
    EXPECT_EQ(HexOf(log->bytes), entry.bytes) << entry.name;
  }
  auto log = std::make_shared<SinkLog>();
  MovieWriter writer(MemoryOpener(log));
  ASSERT_EQ(writer.Open("m"), 0);
  const FixedMatrix translated{kFixedOne, 0, 0, kFixedOne, 100, -200};
  // Unlike Place, this tag has no flag byte, puts the id before the depth and stores a matrix even
  // when none is given: null becomes the single byte 00.
  EXPECT_EQ(writer.PlaceSimple(1, 2, nullptr), 0);
  EXPECT_EQ(writer.PlaceSimple(3, 4, &translated), 0);
  writer.Finish();
  writer.Close();
  EXPECT_EQ(HexOf(log->bytes), "05 01 01 00 02 00 00 08 01 03 00 04 00 12 64 9C 00");
}

}  // namespace
}  // namespace zelta
