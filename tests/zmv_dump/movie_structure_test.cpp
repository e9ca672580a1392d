// File layout, tag framing and the checks that span tags, on hand-built movies.
#include <gtest/gtest.h>

#include <optional>

#include "tests/zmv_dump/movie_bytes.h"
#include "tools/zmv-dump/movie_reader.h"

namespace zelta::zmv {
namespace {

using namespace testing;

// WriteHeader(3, 15, {0, 800, 0, 600}), white background, frame, end.
const Bytes kSmallestMovie = FromHex(
    "56 4D 5A 03 1C 00 00 00 58 00 64 00 01 2C 00 00 0F 01 00 43 02 FF FF FF 40 00 00 00");

// Checks every header field and tag offset against bytes counted by hand. The rectangle takes 5 +
// 4 * 11 = 49 bits and so seven bytes, which puts the frame count at 8 + 7 + 2 = 17 and the end of
// the header at 19.
TEST(MovieStructure, ReadsTheSmallestMovie) {
  const ParseResult result = ParseMovie(kSmallestMovie);
  EXPECT_TRUE(result.diagnostics.empty()) << Describe(result);
  const Movie& movie = result.movie;
  EXPECT_EQ(movie.header.signature, "VMZ");
  EXPECT_EQ(movie.header.version, 3);
  EXPECT_EQ(movie.header.fileLength, 28u);
  EXPECT_EQ(movie.header.frameRect.xmax, 800);
  EXPECT_EQ(movie.header.frameRect.ymax, 600);
  EXPECT_EQ(movie.header.frameRect.bits, 11u);
  // The two bytes 00 0F are read low byte first, so the 15 frames stand in the high byte.
  EXPECT_EQ(movie.header.frameRate, 0x0F00);
  EXPECT_EQ(movie.header.frameCount, 1);
  EXPECT_EQ(movie.header.frameCountOffset, 17u);
  EXPECT_EQ(movie.header.size, 19u);
  ASSERT_EQ(movie.tags.size(), 3u);
  // The background tag takes 2 + 3 bytes from 19, the frame tag two from 24, and the end tag two
  // from 26, up to the file's 28.
  const std::uint64_t offsets[] = {19, 24, 26};
  const std::uint16_t codes[] = {9, 1, 0};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(movie.tags[i].offset, offsets[i]);
    EXPECT_EQ(movie.tags[i].code, codes[i]);
    EXPECT_FALSE(movie.tags[i].longForm);
  }
  EXPECT_EQ(movie.tags[0].length, 3u);
  ASSERT_EQ(movie.backgrounds.size(), 1u);
  // The tag holds three colour bytes only; alpha is filled in as 255 and hasAlpha stays false.
  EXPECT_EQ(movie.backgrounds[0].colour, (Colour{255, 255, 255, 255}));
  EXPECT_FALSE(movie.backgrounds[0].hasAlpha);
  EXPECT_EQ(movie.frames, 1u);
  EXPECT_TRUE(movie.endTagSeen);
}

// Sound movies may hold tags the reader has no name for: codes 77 and 78 are listed without a
// diagnostic. The six tags are the five given and the end tag.
TEST(MovieStructure, AcceptsLongFormsUnknownCodesAndMarkers) {
  const Bytes movie = RawMovie({FromHex("7F 02 04 00 00 00 10 20 30 80"),  // long-form RGBA
                                ShortTag(77, {1, 2, 3}), LongTag(78, {}),
                                FromHex("00 06"),  // protect marker
                                kFrameTag},
                               1);
  const ParseResult result = ParseMovie(movie);
  EXPECT_TRUE(result.diagnostics.empty()) << Describe(result);
  ASSERT_EQ(result.movie.tags.size(), 6u);
  EXPECT_TRUE(result.movie.tags[0].longForm);
  // Two bytes of code and length bits and four bytes of real length.
  EXPECT_EQ(result.movie.tags[0].headerSize, 6u);
  EXPECT_EQ(result.movie.backgrounds.at(0).colour, (Colour{0x10, 0x20, 0x30, 0x80}));
  EXPECT_EQ(result.movie.tags[1].code, 77);
  EXPECT_EQ(TagName(77), nullptr);
  EXPECT_EQ(result.movie.tags[2].code, 78);
  EXPECT_EQ(result.movie.protectMarkers, 1u);
}

// Takes its own copy, so the shared constants stay whole. An index past the end throws, and since
// the size does not change, the length field stays true unless it is the byte replaced.
Bytes With(Bytes bytes, std::size_t at, std::uint8_t value) {
  bytes.at(at) = value;
  return bytes;
}

// For movies that were cut or extended, so that a wrong length field adds no error of its own.
Bytes Patched(Bytes bytes) {
  PatchFileLength(bytes);
  return bytes;
}

// The count must not exceed the size; nothing checks it.
Bytes Head(const Bytes& bytes, std::size_t count) {
  return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
}

// The index counts from the tag's header. Behind a marker the square starts at 19 + 2 = 21, so a
// change at 15 is reported at offset 36.
Bytes SquareWith(std::size_t at, std::uint8_t value) { return With(SquareShapeTag(), at, value); }

// One damaged movie with the diagnostic it must give. Without an offset only the kind is compared.
struct MalformedCase {
  const char* name;
  Bytes movie;
  DiagnosticKind kind;
  std::optional<std::uint64_t> offset;
};

// Offsets are counted from the start of the movie. In the usual order of marker, square and
// placement, the tags start at 19, 21 and 53, and whatever follows at 60.
std::vector<MalformedCase> MalformedCases() {
  const Bytes marker = kShapeMarkerTag;
  const Bytes square = SquareShapeTag();
  const Bytes place = SquarePlacementTag();
  // The square without its fill style: index 1 refers to nothing.
  const Bytes squareWithoutFills = FromHex(
      "BF 00 16 00 00 00 01 00 48 01 90 00 64 00 00 00 10 0B B8 C8 DD 64 6E 4E 37 67 00 00");
  // The square cut 4 bytes short, end-of-shape record included.
  Bytes squareCut = Head(square, square.size() - 4);
  // The content shrinks from 26 to 22 bytes and the length field with it, so the tag is still
  // framed correctly and only the records inside run out.
  squareCut[2] = 0x16;
  // id 1, empty bounds, bitmap fill of bitmap 7, fill style 0 = 1, end.
  const Bytes bitmapFillShape =
      LongTag(2, FromHex("01 00 08 00 01 41 07 00 00 00 10 0A 00"));
  // As the shape above, but with fill kind 10, no matrix and a stop count of zero. The kind byte
  // is the sixth of the content, at 21 + 6 + 5 = 32.
  const Bytes gradientWithoutStops = LongTag(2, FromHex("01 00 08 00 01 10 00 00 00 10 0A 00"));

  // Most offsets point at the field at fault, others at the start of the tag. The second square of
  // a duplicate id starts at 55 and its id six bytes later, at 61. The short tag that overruns has
  // its length raised from 3 to 10, so it would end at 31 in a file of 28 bytes.
  return {
      {"bad signature", With(kSmallestMovie, 0, 'X'), DiagnosticKind::BadSignature, 0},
      {"header cut inside the frame rectangle", Head(kSmallestMovie, 10),
       DiagnosticKind::TruncatedHeader, 10},
      {"file length field differs", With(kSmallestMovie, 4, 0x1D),
       DiagnosticKind::FileLengthMismatch, 4},
      {"short tag overruns the file", With(kSmallestMovie, 19, 0x4A),
       DiagnosticKind::TagOverrunsFile, 19},
      {"long tag overruns the file",
       RawMovie({FromHex("7F 02 FF FF FF 7F FF FF FF"), kFrameTag}, 1),
       DiagnosticKind::TagOverrunsFile, 19},
      {"one byte where a tag header belongs", Patched(Head(kSmallestMovie, 20)),
       DiagnosticKind::TruncatedTagHeader, 19},
      {"long-form header cut short", Patched(Concat({Head(kSmallestMovie, 19), FromHex("7F 02 03 00")})),
       DiagnosticKind::TruncatedTagHeader, 19},
      {"end tag missing", Patched(Head(kSmallestMovie, 26)), DiagnosticKind::MissingEndTag, 26},
      {"bytes after the end tag", Patched(Concat({kSmallestMovie, {0}})),
       DiagnosticKind::BytesAfterEndTag, 28},
      {"frame count differs from the frame tags", With(kSmallestMovie, 17, 2),
       DiagnosticKind::FrameCountMismatch, 17},
      {"frame tag with content", RawMovie({ShortTag(1, {0})}, 1),
       DiagnosticKind::TagLengthMismatch, 19},
      {"background of two bytes", RawMovie({ShortTag(9, {1, 2}), kFrameTag}, 1),
       DiagnosticKind::TagLengthMismatch, 19},
      {"end tag with content", RawMovie({kFrameTag, FromHex("01 00 AA")}, 1),
       DiagnosticKind::TagLengthMismatch, 21},
      {"placement of an undefined id", MovieOf({FromHex("85 06 02 FF 3F 02 00")}),
       DiagnosticKind::UndefinedCharacter, 19},
      {"placement before the definition", MovieOf({place, marker, square}),
       DiagnosticKind::UndefinedCharacter, 19},
      {"character id defined twice", MovieOf({marker, square, marker, square, place}),
       DiagnosticKind::DuplicateCharacterId, 61},
      {"depth taken twice", MovieOf({marker, square, place, place}),
       DiagnosticKind::DuplicateDepth, 60},
      {"style index beyond the fill styles", MovieOf({marker, squareWithoutFills, place}),
       DiagnosticKind::StyleIndexOutOfRange, 38},
      {"unknown fill style kind", MovieOf({marker, SquareWith(15, 0x20), place}),
       DiagnosticKind::UnknownFillStyle, 36},
      {"shape records run past the tag", MovieOf({marker, squareCut, place}),
       DiagnosticKind::RecordOverrunsTag, std::nullopt},
      {"padding after end-of-shape set", MovieOf({marker, SquareWith(31, 0x01), place}),
       DiagnosticKind::NonZeroPadding, 52},
      {"style-change flag 0x10 set", MovieOf({marker, SquareWith(21, 0x4B), place}),
       DiagnosticKind::ReservedBitsSet, 42},
      {"placement flag outside the format", MovieOf({marker, square, FromHex("85 06 03 FF 3F 01 00")}),
       DiagnosticKind::ReservedBitsSet, 55},
      {"placement with a byte left over",
       MovieOf({marker, square, FromHex("86 06 02 FF 3F 01 00 00")}),
       DiagnosticKind::TagLengthMismatch, 60},
      {"bitmap fill of an undefined bitmap", MovieOf({marker, bitmapFillShape}),
       DiagnosticKind::UndefinedCharacter, 32},
      // warnings
      {"gradient without stops", MovieOf({marker, gradientWithoutStops}),
       DiagnosticKind::GradientStops, 32},
      {"shape without its marker", MovieOf({square, place}), DiagnosticKind::ShapeWithoutMarker, 19},
      {"placement after the last frame", RawMovie({kFrameTag, marker, square, place}, 1),
       DiagnosticKind::DisplayAfterLastFrame, 55},
      {"clip depth below the depth",
       MovieOf({marker, square, FromHex("87 06 42 FF 3F 01 00 64 00")}),
       DiagnosticKind::ClipDepthBelowDepth, 53},
      {"version outside 2..4", With(kSmallestMovie, 3, 7), DiagnosticKind::UnusualVersion, 3},
  };
}

// The expected kind must be among the diagnostics, though others may stand beside it. Each failure
// message prints them all.
TEST(MovieStructure, EachMalformedInputGetsItsDiagnostic) {
  for (const MalformedCase& c : MalformedCases()) {
    const ParseResult result = ParseMovie(c.movie);
    const Diagnostic* found = result.Find(c.kind);
    ASSERT_NE(found, nullptr) << c.name << " gave:\n" << Describe(result);
    if (c.offset) {
      EXPECT_EQ(found->offset, *c.offset) << c.name << ": " << found->message;
    }
    // This works both ways: a case with a warning must give no error at all, so its movie has to
    // be sound in every other respect.
    const bool isError = SeverityOf(c.kind) == Severity::Error;
    EXPECT_EQ(result.HasErrors(), isError) << c.name << " gave:\n" << Describe(result);
    EXPECT_FALSE(found->message.empty());
  }
}

// Since tags are framed by their length, the reader can go on at the next tag after a fault inside
// one.
TEST(MovieStructure, ABrokenTagDoesNotHideTheTagsAfterIt) {
  // The first shape has an unknown fill kind; the placement after it still reads and
  // refers to the broken shape's id without a second error.
  const Bytes movie = MovieOf({kShapeMarkerTag, SquareWith(15, 0x20), SquarePlacementTag()});
  const ParseResult result = ParseMovie(movie);
  ASSERT_EQ(result.diagnostics.size(), 1u) << Describe(result);
  EXPECT_EQ(result.diagnostics[0].kind, DiagnosticKind::UnknownFillStyle);
  ASSERT_EQ(result.movie.placements.size(), 1u);
  // The shape stays in the model, marked as incomplete, which is how its id is still known to the
  // placement.
  EXPECT_FALSE(result.movie.shapes.at(0).complete);
  EXPECT_EQ(result.movie.frames, 1u);
}

}  // namespace
}  // namespace zelta::zmv
