/*
 * Builds movies byte by byte, so that tests know the offset of each field and can damage it on
 * purpose. FromHex, U16 and U32 make raw fields, the tag builders put a header before content, and
 * RawMovie joins header, tags and end tag and sets the file length last, once the size is final.
 * Bitmap contents come from zlib and libjpeg, the latter writing through a small destination that
 * appends to a byte vector. Most builders check little, so a caller can also make movies that are
 * wrong.
 */
#include "tests/zmv_dump/movie_bytes.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include <zlib.h>

extern "C" {
#include <jpeglib.h>
}

namespace zelta::zmv::testing {

// Collects two digits for each byte, with -1 in high while no first digit waits: "4D" gives 4 * 16
// + 13 = 77. Any other character than a digit or space throws, so a typing error does not become a
// different movie.
Bytes FromHex(std::string_view hex) {
  Bytes bytes;
  int high = -1;
  for (const char character : hex) {
    if (character == ' ') continue;
    int digit = 0;
    if (character >= '0' && character <= '9') digit = character - '0';
    else if (character >= 'A' && character <= 'F') digit = character - 'A' + 10;
    else if (character >= 'a' && character <= 'f') digit = character - 'a' + 10;
    else throw std::invalid_argument("not a hex digit");
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
      high = -1;
    }
  }
  // A digit still waiting here would otherwise be dropped silently.
  if (high >= 0) throw std::invalid_argument("odd hex digit count");
  return bytes;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Low byte first, as all whole-byte numbers of the movie: 16383 becomes FF 3F.
Bytes U16(std::uint16_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
}

Bytes U32(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

// The header word holds the code above six bits of length, so code 9 with two bytes is 9 * 64 + 2
// = 0x0242, written 42 02. A length of 63 marks the long form and is refused. Codes above 1023 do
// not fit the word.
Bytes ShortTag(std::uint16_t code, const Bytes& content) {
  if (content.size() >= 63) throw std::invalid_argument("short tag too long");
  return Concat({U16(static_cast<std::uint16_t>(code * 64 + content.size())), content});
}

// The six length bits are all set and the real length follows in four bytes. Short or empty
// content may use this form too.
Bytes LongTag(std::uint16_t code, const Bytes& content) {
  return Concat({U16(static_cast<std::uint16_t>(code * 64 + 63)),
                 U32(static_cast<std::uint32_t>(content.size())), content});
}

// Overwrites bytes 4 to 7 without a check, so the movie must have at least eight bytes.
void PatchFileLength(Bytes& movie) {
  const Bytes length = U32(static_cast<std::uint32_t>(movie.size()));
  std::copy(length.begin(), length.end(), movie.begin() + 4);
}

Bytes RawMovie(std::initializer_list<Bytes> tags, std::uint16_t frameCount) {
  // These 17 bytes leave the length zero for now. With the frame count after them the header is 19
  // bytes, which is where the first tag starts.
  Bytes movie = FromHex("56 4D 5A 03 00 00 00 00 58 00 64 00 01 2C 00 00 0F");
  const Bytes count = U16(frameCount);
  movie.insert(movie.end(), count.begin(), count.end());
  for (const Bytes& tag : tags) movie.insert(movie.end(), tag.begin(), tag.end());
  movie.push_back(0);
  movie.push_back(0);
  PatchFileLength(movie);
  return movie;
}

Bytes MovieOf(std::initializer_list<Bytes> tags) {
  Bytes all;
  for (const Bytes& tag : tags) all.insert(all.end(), tag.begin(), tag.end());
  // The tags are joined first because an initializer list cannot be extended. The count of 1
  // agrees with the one frame tag added.
  return RawMovie({all, kFrameTag}, 1);
}

// Writes the low count bits, highest first, and ignores the bits above them, which is what lets
// PutSigned pass negative numbers. Put(5, 3) on an empty packer leaves the byte A0 and used at 3.
// The count must not exceed 32.
void BitPacker::Put(std::uint32_t value, int count) {
  for (int i = count - 1; i >= 0; --i) {
    if (used == 0) bytes.push_back(0);
    if ((value >> i) & 1u) bytes.back() = static_cast<std::uint8_t>(bytes.back() | (0x80 >> used));
    used = (used + 1) % 8;
  }
}

// Whole bytes start on a byte boundary; the unused bits of the last byte stay zero.
void BitPacker::PutBytes(const Bytes& more) {
  Pad();
  bytes.insert(bytes.end(), more.begin(), more.end());
}

Bytes Deflate(const Bytes& data) {
  // compressBound gives the worst case. compress2 then sets size to the bytes really written, and
  // the resize below drops the rest.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  Bytes out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9) != Z_OK) {
    throw std::runtime_error("compress2 failed");
  }
  out.resize(size);
  return out;
}

Bytes LosslessContent(std::uint16_t id, std::uint8_t format, std::uint16_t width,
                      std::uint16_t height, int paletteCount, const Bytes& inflated) {
  Bytes content = Concat({U16(id), Bytes{format}, U16(width), U16(height)});
  // The count is stored less one, so 4 colours are written as 3 and 256 still fits the byte. Other
  // formats ignore paletteCount.
  if (format <= 3) content.push_back(static_cast<std::uint8_t>(paletteCount - 1));
  const Bytes deflated = Deflate(inflated);
  content.insert(content.end(), deflated.begin(), deflated.end());
  return content;
}

namespace {

// The manager must stay the first member: libjpeg hands back only a pointer to it, which the
// callbacks cast to the whole struct.
struct VectorDestination {
  jpeg_destination_mgr manager;
  Bytes* out;
  std::uint8_t buffer[256];
};

void DestinationInit(j_compress_ptr info) {
  auto* destination = reinterpret_cast<VectorDestination*>(info->dest);
  destination->manager.next_output_byte = destination->buffer;
  destination->manager.free_in_buffer = sizeof destination->buffer;
}

// libjpeg calls this when the buffer is full, and all 256 bytes must be taken whatever
// free_in_buffer says. Returning TRUE lets the compression go on.
boolean DestinationEmpty(j_compress_ptr info) {
  auto* destination = reinterpret_cast<VectorDestination*>(info->dest);
  destination->out->insert(destination->out->end(), destination->buffer,
                           destination->buffer + sizeof destination->buffer);
  DestinationInit(info);
  return TRUE;
}

// Only the used part is appended: with 56 bytes free, the first 200.
void DestinationTerm(j_compress_ptr info) {
  auto* destination = reinterpret_cast<VectorDestination*>(info->dest);
  destination->out->insert(destination->out->end(), destination->buffer,
                           destination->buffer + (sizeof destination->buffer -
                                                  destination->manager.free_in_buffer));
}

Bytes Encode(const Bytes& rgb, int width, int height, int quality, bool tablesApart) {
  Bytes out;
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // The error manager has to be in place before jpeg_create_compress, which may already report
  // through it. The standard one ends the process on an error.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  VectorDestination destination{};
  destination.out = &out;
  destination.manager.init_destination = DestinationInit;
  destination.manager.empty_output_buffer = DestinationEmpty;
  destination.manager.term_destination = DestinationTerm;
  info.dest = &destination.manager;
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the colour space set above and include a quality of their own, so the
  // wanted quality is set afterwards.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // Writes a datastream of tables alone and marks them as sent. FALSE in the next call then leaves
  // them out of the image, while TRUE would write them again. Both streams end up in out, one
  // behind the other.
  if (tablesApart) jpeg_write_tables(&info);
  jpeg_start_compress(&info, tablesApart ? FALSE : TRUE);
  for (int y = 0; y < height; ++y) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + static_cast<std::size_t>(y) * width * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return out;
}

}  // namespace

Bytes EncodeJpegPair(const Bytes& rgb, int width, int height, int quality) {
  return Encode(rgb, width, height, quality, true);
}

Bytes EncodeJpegFull(const Bytes& rgb, int width, int height, int quality) {
  return Encode(rgb, width, height, quality, false);
}

// Tests change bytes of this tag by index, counted from its header: 15 is the kind of the fill
// style, 21 the first shape record and 31 the last byte. A change of layout here breaks them.
const Bytes& SquareShapeTag() {
  static const Bytes tag = FromHex(
      "BF 00 1A 00 00 00 01 00 48 01 90 00 64 00 01 00 FF 00 00 00 10 0B B8 C8 DD 64 6E 4E 37 67 "
      "00 00");
  return tag;
}

const Bytes& SquarePlacementTag() {
  static const Bytes tag = FromHex("85 06 02 FF 3F 01 00");
  return tag;
}

// 64 bytes: header 19, marker 2, square 32, placement 7, frame 2 and end tag 2.
Bytes SquareMovie() { return MovieOf({kShapeMarkerTag, SquareShapeTag(), SquarePlacementTag()}); }

std::string Describe(const ParseResult& result) {
  std::string text;
  for (const Diagnostic& diagnostic : result.diagnostics) {
    text += std::string(DiagnosticKindName(diagnostic.kind)) + " " +
            DescribeDiagnostic(diagnostic) + "\n";
  }
  return text;
}

}  // namespace zelta::zmv::testing
