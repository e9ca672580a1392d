#pragma once
// The JSON form of a parsed movie (shape described in docs/zmv-dump.md).
#include <nlohmann/json.hpp>

#include "tools/zmv-dump/movie_reader.h"

namespace zelta::zmv {

// includePixels adds each decoded bitmap's RGBA bytes as a hex string.
nlohmann::ordered_json MovieToJson(const ParseResult& result, bool includePixels);

}  // namespace zelta::zmv
