/*
 * Recognises gzip data by its two magic bytes and inflates it with zlib into a string, feeding the
 * input and growing the output in steps of bounded size. The limit is enforced while inflating, so
 * the content never grows more than one byte past maxBytes. Success and refusal are both strings,
 * told apart by the variant's index: 0 is the content, 1 the reason.
 */
#include "importer/gzip_inflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace zelta::importer {

bool IsGzip(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
         static_cast<unsigned char>(bytes[1]) == 0x8b;
}

std::variant<std::string, std::string> GzipInflate(std::string_view bytes, std::size_t maxBytes) {
  using Result = std::variant<std::string, std::string>;
  const auto refused = [](std::string why) { return Result(std::in_place_index<1>, std::move(why)); };
  z_stream stream{};
  // Adding 16 to the window bits makes zlib accept a gzip wrapper only and check its trailing
  // checksum.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return refused("out of memory");
  struct End {
    z_stream* stream;
    ~End() { inflateEnd(stream); }
  } end{&stream};

  // avail_in is a uInt, so larger input is handed over in pieces.
  constexpr std::size_t kChunk = std::numeric_limits<uInt>::max();
  std::string content;
  std::size_t offered = 0;
  for (;;) {
    if (stream.avail_in == 0 && offered < bytes.size()) {
      const std::size_t take = std::min(bytes.size() - offered, kChunk);
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + offered));
      stream.avail_in = static_cast<uInt>(take);
      offered += take;
    }
    if (content.size() >= maxBytes + 1) {
      return refused("the compressed SVG holds more than " + std::to_string(maxBytes) + " bytes");
    }
    // Room for one byte beyond the limit tells a content of exactly maxBytes from a larger one.
    const std::size_t room = std::min<std::size_t>(std::min<std::size_t>(maxBytes + 1 - content.size(), 1u << 20), kChunk);
    const std::size_t before = content.size();
    content.resize(before + room);
    stream.next_out = reinterpret_cast<Bytef*>(content.data() + before);
    stream.avail_out = static_cast<uInt>(room);
    const int status = inflate(&stream, Z_NO_FLUSH);
    content.resize(before + room - stream.avail_out);
    if (status == Z_STREAM_END) break;
    // Input cut short first yields Z_OK for what is there; the next turn makes no progress with
    // nothing left to offer, which is how truncation shows.
    if (status == Z_BUF_ERROR && stream.avail_in == 0 && offered == bytes.size()) {
      return refused("the compressed SVG ends too early");
    }
    if (status != Z_OK && status != Z_BUF_ERROR) {
      return refused(std::string("the compressed SVG is damaged (") + (stream.msg != nullptr ? stream.msg : "zlib") +
                     ")");
    }
  }
  if (content.size() > maxBytes) {
    return refused("the compressed SVG holds more than " + std::to_string(maxBytes) + " bytes");
  }
  return Result(std::in_place_index<0>, std::move(content));
}

}  // namespace zelta::importer
