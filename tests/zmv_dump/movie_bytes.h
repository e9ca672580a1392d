#pragma once
// Builders for hand-made movie bytes in the reader's tests.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tools/zmv-dump/movie_reader.h"

namespace zelta::zmv::testing {

using Bytes = std::vector<std::uint8_t>;

// "56 4D 5A" -> bytes; spaces are ignored.
Bytes FromHex(std::string_view hex);
Bytes Concat(std::initializer_list<Bytes> parts);

Bytes ShortTag(std::uint16_t code, const Bytes& content);
Bytes LongTag(std::uint16_t code, const Bytes& content);

// Header (version 3, frame 0..800 x 0..600, 15 frames/s, the frame count given), the
// tags as given, then the end tag; the file length field is set to the real length.
Bytes RawMovie(std::initializer_list<Bytes> tags, std::uint16_t frameCount);
// As RawMovie, with one frame tag after the tags.
Bytes MovieOf(std::initializer_list<Bytes> tags);
// Writes the file length field anew after an edit.
void PatchFileLength(Bytes& movie);

inline const Bytes kFrameTag = {0x40, 0x00};
inline const Bytes kShapeMarkerTag = {0x40, 0x06};

// Most significant bit first, as the movie's bit fields.
struct BitPacker {
  Bytes bytes;
  int used = 0;  // bits used in the last byte, 0 when it is full or absent
  void Put(std::uint32_t value, int count);
  void PutSigned(std::int32_t value, int count) { Put(static_cast<std::uint32_t>(value), count); }
  void Pad() { used = 0; }
  void PutBytes(const Bytes& more);
};

Bytes U16(std::uint16_t value);
Bytes U32(std::uint32_t value);

Bytes Deflate(const Bytes& data);

// Content of a lossless bitmap tag (codes 20, 36): id, format, size, palette size byte
// for formats 0-3 (paletteCount given), then the zlib stream of `inflated`.
Bytes LosslessContent(std::uint16_t id, std::uint8_t format, std::uint16_t width,
                      std::uint16_t height, int paletteCount, const Bytes& inflated);

// Tables-only datastream followed by an abbreviated image datastream of the RGB pixels.
Bytes EncodeJpegPair(const Bytes& rgb, int width, int height, int quality);
// One ordinary datastream with its own tables.
Bytes EncodeJpegFull(const Bytes& rgb, int width, int height, int quality);

// Square shape of the format's example: id 1, bounds 0..200, one solid red fill used as
// fill style 0 over four straight edges (32 bytes with header).
const Bytes& SquareShapeTag();
// Placement of id 1 at depth 16383, no matrix.
const Bytes& SquarePlacementTag();
// Marker, square, placement, frame.
Bytes SquareMovie();

// Every diagnostic of a parse, one "kind offset N: message" line each, for failure output.
std::string Describe(const ParseResult& result);

}  // namespace zelta::zmv::testing
