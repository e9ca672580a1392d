// Random damage to sound movies, with a fixed seed: the reader must always come back
// with a result whose offsets stay inside the input, and never crash (run under ASan).
#include <gtest/gtest.h>

#include <random>

#include "tests/zmv_dump/movie_bytes.h"
#include "tools/zmv-dump/movie_json.h"
#include "tools/zmv-dump/movie_reader.h"
#include "tools/zmv-dump/movie_text.h"

namespace zelta::zmv {
namespace {

using namespace testing;

// Builds five sound movies that between them reach the header, shape, placement, lossless bitmap
// and JPEG paths of the reader. SamplesAreSound holds them to no diagnostics at all, so a new
// sample must parse without even a warning.
std::vector<Bytes> SoundMovies() {
  Bytes ramp;
  // Gives 64 RGB pixels, 192 bytes: red climbs from 0 to 252 while green falls from 255 to 3.
  for (int i = 0; i < 8 * 8; ++i) {
    const auto value = static_cast<std::uint8_t>(i * 4);
    ramp.insert(ramp.end(), {value, static_cast<std::uint8_t>(255 - value), 128});
  }
  const Bytes jpeg = EncodeJpegPair(ramp, 8, 8, 60);
  // Four colours of three bytes, to match the paletteCount of 4 passed below.
  const Bytes palette = FromHex("00 00 00 FF FF FF 80 80 80 40 40 40");
  // This shape has id 2 and a fill that refers to bitmap 1, so the lossless tag with id 1 has to
  // stand before it in the movie.
  const Bytes bitmapShape = LongTag(
      2, FromHex("02 00 08 00 02 00 FF 00 00 41 01 00 D9 40 00 05 00 00 00 01 14 00 00 00 00 "
                 "21 0A D8 64 D9 64 D8 9C D9 9C 00"));
  // Sizes must agree within each sample: 12 bytes after the palette are four for each of 3 rows,
  // 64 bytes behind the second JPEG are one for each of its 8 x 8 pixels, and 16 bytes are four
  // for each of 2 x 2 pixels.
  return {
      FromHex("56 4D 5A 03 1C 00 00 00 58 00 64 00 01 2C 00 00 0F 01 00 43 02 FF FF FF 40 00 00 00"),
      SquareMovie(),
      MovieOf({LongTag(20, LosslessContent(1, 2, 5, 3, 4,
                                           Concat({palette, FromHex("01 23 00 00 32 10 00 00 "
                                                                    "13 20 00 00")}))),
               kShapeMarkerTag, bitmapShape, FromHex("8B 06 46 FF 3F 02 00 12 64 9C 00 FF 3F")}),
      MovieOf({LongTag(21, Concat({U16(1), jpeg}))}),
      MovieOf({LongTag(35, Concat({U16(1), U32(static_cast<std::uint32_t>(jpeg.size())), jpeg,
                                   Deflate(Bytes(64, 0x7F))})),
               LongTag(36, LosslessContent(2, 5, 2, 2, 0, Bytes(16, 0x55)))}),
  };
}

// Applies one to four random edits to a copy. Every choice comes from the caller's generator, so a
// fixed seed repeats the same damage.
Bytes Mutate(const Bytes& original, std::mt19937& random) {
  Bytes bytes = original;
  // Gives an index from 0 to limit - 1, and 0 for a limit of 0, where the modulo would otherwise
  // divide by zero.
  const auto pick = [&](std::size_t limit) {
    return static_cast<std::size_t>(random() % (limit == 0 ? 1 : limit));
  };
  const int edits = 1 + static_cast<int>(random() % 4);
  // Truncation can leave nothing, and the edits below need at least one byte to index, so the loop
  // stops then.
  for (int i = 0; i < edits && !bytes.empty(); ++i) {
    switch (random() % 7) {
      case 0: bytes[pick(bytes.size())] ^= static_cast<std::uint8_t>(1u << (random() % 8)); break;
      case 1: bytes[pick(bytes.size())] = static_cast<std::uint8_t>(random()); break;
      case 2: bytes[pick(bytes.size())] = (random() & 1) ? 0xFF : 0x00; break;
      case 3: bytes.resize(pick(bytes.size())); break;
      case 4: {
        // Removes one to eight bytes, fewer at the end: with 28 bytes, a start of 26 and a pick of
        // 5, the end 32 is cut to 28 and two bytes go.
        const std::size_t at = pick(bytes.size());
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + 1 + pick(8))));
        break;
      }
      case 5: {
        const std::size_t at = pick(bytes.size());
        const std::size_t count = 1 + pick(16);
        for (std::size_t k = 0; k < count; ++k) {
          bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       static_cast<std::uint8_t>(random()));
        }
        break;
      }
      default: {
        // Repeats a run of 1 to 24 bytes elsewhere. The run is copied out first because a vector
        // must not insert a range of its own elements.
        const std::size_t from = pick(bytes.size());
        const std::size_t count = std::min(bytes.size() - from, 1 + pick(24));
        const Bytes copy(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                         bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pick(bytes.size())), copy.begin(),
                     copy.end());
        break;
      }
    }
  }
  // Mostly keep the length field true, so that damage reaches the tags behind it.
  if (bytes.size() >= 8 && random() % 4 != 0) PatchFileLength(bytes);
  return bytes;
}

// An offset may equal the size, since a missing end tag is reported just where the input ends.
// ASSERT leaves only this helper, so the caller has to look for a fatal failure itself.
void ExpectOffsetsInside(const ParseResult& result, std::size_t size) {
  for (const Diagnostic& diagnostic : result.diagnostics) {
    ASSERT_LE(diagnostic.offset, size) << DescribeDiagnostic(diagnostic);
    ASSERT_FALSE(diagnostic.message.empty());
  }
  for (const Tag& tag : result.movie.tags) {
    ASSERT_LE(tag.offset + tag.headerSize + tag.length, size);
  }
}

TEST(MiniFuzz, SamplesAreSound) {
  for (const Bytes& movie : SoundMovies()) {
    const ParseResult result = ParseMovie(movie);
    for (const Diagnostic& diagnostic : result.diagnostics) {
      ADD_FAILURE() << DiagnosticKindName(diagnostic.kind) << " " << DescribeDiagnostic(diagnostic);
    }
  }
}

TEST(MiniFuzz, DamagedMoviesNeverCrashTheReader) {
  std::mt19937 random(20240611);
  ParseOptions options;
  // 65536 pixels is far above the samples' 8 x 8, and far below the 65535 x 65535 that two damaged
  // 16-bit sizes can claim.
  options.maxBitmapPixels = 1 << 16;
  const std::vector<Bytes> samples = SoundMovies();
  constexpr int kMutationsPerSample = 1000;
  // Counts parses with errors, not those with warnings alone. More than 2500 of the 5000 must
  // fail, which shows that the edits really do damage.
  int failures = 0;
  for (const Bytes& sample : samples) {
    for (int i = 0; i < kMutationsPerSample; ++i) {
      const Bytes damaged = Mutate(sample, random);
      // Alternates so that both settings are tried on every sample, and the renderers below are
      // given the same setting as the parse.
      options.keepPixels = (i % 2) == 0;
      const ParseResult result = ParseMovie(damaged, options);
      ExpectOffsetsInside(result, damaged.size());
      if (result.HasErrors()) ++failures;
      // The renderings walk the partial model too.
      EXPECT_FALSE(MovieToText(result, options.keepPixels).empty());
      // dump() throws on text that is not UTF-8.
      EXPECT_NO_THROW(MovieToJson(result, options.keepPixels).dump()) << i;
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  // Nearly every damage is caught; a few land in colours or padding-free spots.
  EXPECT_GT(failures, static_cast<int>(samples.size()) * kMutationsPerSample / 2);
}

}  // namespace
}  // namespace zelta::zmv
