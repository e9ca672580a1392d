#pragma once
// The readable text dump of a parsed movie: one block per tag in file order.
#include <string>

#include "tools/zmv-dump/movie_reader.h"

namespace zelta::zmv {

std::string MovieToText(const ParseResult& result, bool includePixels);

// RGBA bytes as upper-case hex, eight digits a pixel.
std::string PixelsToHex(const std::vector<std::uint8_t>& pixels);

}  // namespace zelta::zmv
