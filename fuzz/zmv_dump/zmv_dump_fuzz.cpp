// libFuzzer entry for the movie reader and its renderings.
#include <cstddef>
#include <cstdint>
#include <span>

#include "tools/zmv-dump/movie_json.h"
#include "tools/zmv-dump/movie_reader.h"
#include "tools/zmv-dump/movie_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zelta::zmv::ParseOptions options;
  options.maxBitmapPixels = std::uint64_t{1} << 20;  // keeps each run small and quick
  // The input's length picks the mode, so both get exercised without spending input bytes on it: 7
  // bytes keep the pixels, 8 do not.
  options.keepPixels = size % 2 == 1;
  const zelta::zmv::ParseResult result =
      zelta::zmv::ParseMovie(std::span<const std::uint8_t>(data, size), options);
  for (const zelta::zmv::Diagnostic& diagnostic : result.diagnostics) {
    // An offset equal to the size is allowed: it points at the end of the input.
    if (diagnostic.offset > size || diagnostic.message.empty()) __builtin_trap();
  }
  for (const zelta::zmv::Tag& tag : result.movie.tags) {
    if (tag.offset + tag.headerSize + tag.length > size) __builtin_trap();
  }
  // Rendered whatever the diagnostics say, so results of damaged movies are covered too.
  const std::string text = zelta::zmv::MovieToText(result, options.keepPixels);
  const std::string json = zelta::zmv::MovieToJson(result, options.keepPixels).dump();
  if (text.empty() || json.empty()) __builtin_trap();
  return 0;
}
