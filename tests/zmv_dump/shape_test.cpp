// Shape definitions, their styles and records, and placements.
#include <gtest/gtest.h>

#include "tests/zmv_dump/movie_bytes.h"
#include "tools/zmv-dump/movie_json.h"
#include "tools/zmv-dump/movie_reader.h"

namespace zelta::zmv {
namespace {

using namespace testing;

// Builds small movies in memory, parses them and compares the decoded shapes, placements and JSON
// with hand-worked values. Tests with well-formed input go through ParseSound, which also expects
// an empty diagnostics list and prints the description of the result if there is any entry; the
// JSON test calls ParseMovie itself because it feeds broken headers too. ParseSound uses EXPECT
// since gtest's ASSERT macros need a function returning void. In the tests, ASSERT guards a size
// or an optional before it is indexed or dereferenced.
ParseResult ParseSound(const Bytes& movie) {
  ParseResult result = ParseMovie(movie);
  EXPECT_TRUE(result.diagnostics.empty()) << Describe(result);
  return result;
}

TEST(ShapeDefinition, DecodesTheSquareExample) {
  const ParseResult result = ParseSound(SquareMovie());
  ASSERT_EQ(result.movie.shapes.size(), 1u);
  const ShapeDefinition& shape = result.movie.shapes[0];
  EXPECT_EQ(shape.id, 1);
  EXPECT_EQ(shape.bounds.xmin, 0);
  EXPECT_EQ(shape.bounds.xmax, 200);
  EXPECT_EQ(shape.bounds.ymin, 0);
  EXPECT_EQ(shape.bounds.ymax, 200);
  ASSERT_EQ(shape.fills.size(), 1u);
  EXPECT_EQ(shape.fills[0].kind, FillKind::Solid);
  EXPECT_EQ(shape.fills[0].colour, (Colour{255, 0, 0, 255}));
  EXPECT_TRUE(shape.lines.empty());
  EXPECT_EQ(shape.fillBits, 1u);
  EXPECT_EQ(shape.lineBits, 0u);
  EXPECT_TRUE(shape.complete);

  ASSERT_EQ(shape.styleChanges.size(), 1u);
  EXPECT_FALSE(shape.styleChanges[0].hasMove);  // the pen starts at (0, 0)
  // Comparing an optional with 1u holds only if it is set, so this checks presence and value
  // together.
  EXPECT_EQ(shape.styleChanges[0].fill0, 1u);
  EXPECT_FALSE(shape.styleChanges[0].fill1.has_value());
  EXPECT_FALSE(shape.styleChanges[0].line.has_value());
  EXPECT_EQ(shape.styleChanges[0].edgeIndex, 0u);

  // Five points for four edges: edge i runs from corners[i] to corners[i + 1], and the repeated
  // (0, 0) closes the outline.
  const Point corners[] = {{0, 0}, {200, 0}, {200, 200}, {0, 200}, {0, 0}};
  const EdgeForm forms[] = {EdgeForm::Horizontal, EdgeForm::Vertical, EdgeForm::Horizontal,
                            EdgeForm::Vertical};
  ASSERT_EQ(shape.edges.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(shape.edges[i].from, corners[i]) << i;
    EXPECT_EQ(shape.edges[i].to, corners[i + 1]) << i;
    EXPECT_EQ(shape.edges[i].form, forms[i]) << i;
    // A side of 200 needs 9 signed bits, since 8 reach only 127; -200 fits the same width.
    EXPECT_EQ(shape.edges[i].deltaBits, 9u) << i;
    EXPECT_EQ(shape.edges[i].fill0, 1u) << i;
    // The style change left fill1 and line unset, yet each edge reports 0 for them: edges carry
    // the styles in force, not the fields of the last record.
    EXPECT_EQ(shape.edges[i].fill1, 0u) << i;
    EXPECT_EQ(shape.edges[i].line, 0u) << i;
  }

  ASSERT_EQ(result.movie.placements.size(), 1u);
  const Placement& placement = result.movie.placements[0];
  EXPECT_EQ(placement.code, 26);
  EXPECT_EQ(placement.flags, 0x02);
  EXPECT_EQ(placement.depth, 16383);
  EXPECT_EQ(placement.characterId, 1);
  EXPECT_FALSE(placement.matrix.has_value());
  EXPECT_FALSE(placement.clipDepth.has_value());
  EXPECT_EQ(placement.frame, 0u);
}

// fillBits 2, lineBits 1; two solid fills, one line style.
Bytes ShapeContent(const BitPacker& records) {
  // The records are appended to whole header bytes, so they must begin with the two 4-bit widths
  // named above. The width 14 00 is little-endian, which gives the 20 expected of lines[0].
  return Concat({FromHex("03 00 08 00 02 00 FF 00 00 00 00 FF 00 01 14 00 00 00 00"),
                 records.bytes});
}

// Packs one record of each kind by hand and follows the pen from (100, -50) through four edges.
// The widths in the Put calls must match the fields announced before them; one wrong width shifts
// all the bits that follow.
TEST(ShapeDefinition, FollowsThePenThroughMovesCurvesAndAllStraightForms) {
  BitPacker bits;
  bits.Put(2, 4);  // fillBits
  bits.Put(1, 4);  // lineBits
  // move to (100, -50), fill style 0 = 2, line style 1
  bits.Put(0, 1);
  // 0x0B sets three flags: 1 for the move, 2 for fill style 0 and 8 for the line style. The values
  // then follow in that order, the move led by its own 5-bit width.
  bits.Put(0x0B, 5);
  bits.Put(8, 5);
  bits.PutSigned(100, 8);
  bits.PutSigned(-50, 8);
  bits.Put(2, 2);
  bits.Put(1, 1);
  // curve: control +(50, 30), anchor +(50, -30)
  bits.Put(0b10, 2);
  // Edges store their width less 2, so 8-bit deltas are written as 6. The anchor delta counts from
  // the control point: (100, -50) + (50, 30) = (150, -20), then + (50, -30) = (200, -50).
  bits.Put(8 - 2, 4);
  bits.PutSigned(50, 8);
  bits.PutSigned(30, 8);
  bits.PutSigned(50, 8);
  bits.PutSigned(-30, 8);
  // general line by (-100, 100)
  bits.Put(0b11, 2);
  bits.Put(8 - 2, 4);
  // A 1 here marks a general line with both deltas. A 0 is followed by one more bit, 1 for
  // vertical and 0 for horizontal, and then by a single delta.
  bits.Put(1, 1);
  bits.PutSigned(-100, 8);
  bits.PutSigned(100, 8);
  // zero-length edge as a vertical line with n = 2
  bits.Put(0b11, 2);
  // A stored 0 means 2 bits, the narrowest width an edge can have.
  bits.Put(0, 4);
  bits.Put(0, 1);
  bits.Put(1, 1);
  bits.PutSigned(0, 2);
  // fill style 1 = 1
  bits.Put(0, 1);
  // Flag 0x04 alone: only fill style 1 follows, in the 2 bits given by fillBits.
  bits.Put(0x04, 5);
  bits.Put(1, 2);
  // horizontal line by -65536 (n = 17)
  bits.Put(0b11, 2);
  // The 4-bit field holds at most 15, so 17 bits is the widest delta, and -65536 is the lowest
  // value that fits it.
  bits.Put(17 - 2, 4);
  bits.Put(0, 1);
  bits.Put(0, 1);
  bits.PutSigned(-65536, 17);
  // end of shape
  bits.Put(0, 6);

  const ParseResult result =
      ParseSound(MovieOf({kShapeMarkerTag, LongTag(2, ShapeContent(bits))}));
  ASSERT_EQ(result.movie.shapes.size(), 1u);
  const ShapeDefinition& shape = result.movie.shapes[0];
  EXPECT_EQ(shape.fillBits, 2u);
  EXPECT_EQ(shape.lineBits, 1u);
  ASSERT_EQ(shape.lines.size(), 1u);
  EXPECT_EQ(shape.lines[0].width, 20);
  ASSERT_EQ(shape.styleChanges.size(), 2u);
  EXPECT_TRUE(shape.styleChanges[0].hasMove);
  EXPECT_EQ(shape.styleChanges[0].moveBits, 8u);
  EXPECT_EQ(shape.styleChanges[0].moveTo, (Point{100, -50}));
  // Three edges come before this change, so it takes effect from edges[3].
  EXPECT_EQ(shape.styleChanges[1].edgeIndex, 3u);
  EXPECT_EQ(shape.styleChanges[1].fill1, 1u);

  ASSERT_EQ(shape.edges.size(), 4u);
  const Edge& curve = shape.edges[0];
  EXPECT_EQ(curve.form, EdgeForm::Curved);
  EXPECT_EQ(curve.from, (Point{100, -50}));
  EXPECT_EQ(curve.control, (Point{150, -20}));
  EXPECT_EQ(curve.to, (Point{200, -50}));
  EXPECT_EQ(curve.fill0, 2u);
  EXPECT_EQ(curve.line, 1u);

  EXPECT_EQ(shape.edges[1].form, EdgeForm::General);
  EXPECT_EQ(shape.edges[1].to, (Point{100, 50}));

  EXPECT_EQ(shape.edges[2].form, EdgeForm::Vertical);
  EXPECT_EQ(shape.edges[2].deltaBits, 2u);
  EXPECT_EQ(shape.edges[2].from, shape.edges[2].to);

  EXPECT_EQ(shape.edges[3].form, EdgeForm::Horizontal);
  EXPECT_EQ(shape.edges[3].deltaBits, 17u);
  // The pen stood at (100, 50); the end at x = -65436 lies outside the 16-bit range, so
  // coordinates must be held wider.
  EXPECT_EQ(shape.edges[3].to, (Point{100 - 65536, 50}));
  EXPECT_EQ(shape.edges[3].fill1, 1u);
  // The second change named only fill style 1, so fill style 0 keeps its earlier 2.
  EXPECT_EQ(shape.edges[3].fill0, 2u);
}

// Reads three fills in a row, each with a matrix of a different place or length, so a matrix that
// consumes too few or too many bytes spoils the fills after it.
TEST(ShapeDefinition, DecodesGradientAndBitmapFills) {
  const Bytes bitmap =
      LongTag(20, LosslessContent(5, 5, 1, 1, 0, FromHex("FF 10 20 30")));
  const Bytes content = Concat({
      FromHex("06 00 08 00 03"),
      FromHex("10 12 64 9C 00 02 00 FF 00 00 FF 00 00 FF"),   // linear, translate (100, -200)
      FromHex("12 00 03 00 01 02 03 80 04 05 06 FF 07 08 09"),  // radial, 3 stops
      FromHex("41 05 00 00"),                                  // bitmap 5, variant 1
      FromHex("00 20 09 00"),  // no lines; fillBits 2; fill style 0 = 1; end
  });
  const ParseResult result = ParseSound(MovieOf({bitmap, kShapeMarkerTag, LongTag(2, content)}));
  ASSERT_EQ(result.movie.shapes.size(), 1u);
  const std::vector<FillStyle>& fills = result.movie.shapes[0].fills;
  ASSERT_EQ(fills.size(), 3u);

  EXPECT_EQ(fills[0].kind, FillKind::LinearGradient);
  EXPECT_EQ(fills[0].kindByte, 0x10);
  EXPECT_EQ(fills[0].matrix.tx, 100);
  // The matrix bytes 12 64 9C 00 hold two clear flags, the width 9 in five bits, then 001100100 =
  // 100 and 100111000 = 312 - 512 = -200. These 25 bits are padded to four bytes.
  EXPECT_EQ(fills[0].matrix.ty, -200);
  ASSERT_EQ(fills[0].stops.size(), 2u);
  EXPECT_EQ(fills[0].stops[1].ratio, 255);
  EXPECT_EQ(fills[0].stops[1].colour, (Colour{0, 0, 255, 255}));

  EXPECT_EQ(fills[1].kind, FillKind::RadialGradient);
  ASSERT_EQ(fills[1].stops.size(), 3u);
  EXPECT_EQ(fills[1].stops[1].ratio, 0x80);
  // A stop is four bytes, ratio and three colour bytes; the alpha of 255 is not in the data.
  EXPECT_EQ(fills[1].stops[2].colour, (Colour{7, 8, 9, 255}));

  EXPECT_EQ(fills[2].kind, FillKind::Bitmap);
  EXPECT_EQ(fills[2].bitmapId, 5);
  EXPECT_EQ(fills[2].bitmapVariant, 1);
  EXPECT_FALSE(fills[2].matrix.hasScale);
}

TEST(Placement, DecodesMatrixAndClipDepthInFieldOrder) {
  // The tag header 8B 06 is 0x068B = 26 * 64 + 11: code 26 and 11 content bytes. Flags 0x46
  // announce a character (0x02), a matrix (0x04) and a clip depth (0x40), which follow the depth
  // in that order.
  const Bytes withAll = FromHex("8B 06 46 FF 3F 01 00 12 64 9C 00 00 40");
  // Code 4 has no flags byte and puts the character before the depth, the reverse of code 26.
  const Bytes simple = ShortTag(4, FromHex("01 00 FE 3F 00"));
  const ParseResult result =
      ParseSound(MovieOf({kShapeMarkerTag, SquareShapeTag(), withAll, simple}));
  ASSERT_EQ(result.movie.placements.size(), 2u);
  const Placement& placement = result.movie.placements[0];
  EXPECT_EQ(placement.flags, 0x46);
  EXPECT_EQ(placement.depth, 16383);
  EXPECT_EQ(placement.characterId, 1);
  ASSERT_TRUE(placement.matrix.has_value());
  EXPECT_EQ(placement.matrix->tx, 100);
  EXPECT_EQ(placement.matrix->ty, -200);
  EXPECT_EQ(placement.clipDepth, 16384);

  const Placement& simplePlacement = result.movie.placements[1];
  EXPECT_EQ(simplePlacement.code, 4);
  EXPECT_EQ(simplePlacement.characterId, 1);
  EXPECT_EQ(simplePlacement.depth, 16382);
  ASSERT_TRUE(simplePlacement.matrix.has_value());
  // An empty matrix still takes one byte: two clear flags and a zero width make 7 bits, padded to
  // 8.
  EXPECT_EQ(simplePlacement.matrix->size, 1u);
}

TEST(MovieJson, ListsRecordsInFileOrderWithAbsolutePositions) {
  const nlohmann::ordered_json json = MovieToJson(ParseMovie(SquareMovie()), false);
  EXPECT_TRUE(json["valid"].get<bool>());
  EXPECT_EQ(json["header"]["frameRate"].get<double>(), 15.0);
  // The document is const, so operator[] cannot add a missing key; looking one up is a broken
  // precondition in nlohmann::json, not a null result.
  const auto& records = json["shapes"][0]["records"];
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0]["type"], "style-change");
  EXPECT_EQ(records[0]["fill0"], 1);
  EXPECT_EQ(records[2]["type"], "edge");
  EXPECT_EQ(records[2]["form"], "vertical");
  // Record 0 is the style change, so record 2 is the second edge, from (200, 0) to (200, 200). A
  // relative delta would show x = 0 here.
  EXPECT_EQ(records[2]["to"]["x"], 200);
  EXPECT_EQ(records[2]["to"]["y"], 200);
  EXPECT_EQ(json["placements"][0]["depth"], 16383);
  EXPECT_EQ(json["tags"][1]["name"], "TagShapeDefinition");
  EXPECT_EQ(json["tags"][1]["form"], "long");
  EXPECT_TRUE(json["diagnostics"].empty());

  const nlohmann::ordered_json broken = MovieToJson(ParseMovie(Bytes{'V', 'M'}), false);
  EXPECT_FALSE(broken["valid"].get<bool>());
  EXPECT_EQ(broken["diagnostics"][0]["kind"], "truncated-header");
  EXPECT_EQ(broken["diagnostics"][0]["severity"], "error");

  // A signature that is not text still makes valid UTF-8 JSON.
  const ParseResult badSignature = ParseMovie(FromHex("56 4D AF 03 1C 00 00 00"));
  const nlohmann::ordered_json escaped = MovieToJson(badSignature, false);
  // The C++ literal stands for VM, one backslash and xAF. The raw byte AF would make dump() throw,
  // as its default handler rejects invalid UTF-8.
  EXPECT_EQ(escaped["header"]["signature"], "VM\\xAF");
  EXPECT_NO_THROW(escaped.dump());
}

}  // namespace
}  // namespace zelta::zmv
