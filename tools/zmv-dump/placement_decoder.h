#pragma once
// Decodes the placement tag (code 26) and the simple placement tag (code 4).
#include "tools/zmv-dump/diagnostics.h"
#include "tools/zmv-dump/movie_model.h"
#include "tools/zmv-dump/record_reader.h"

namespace zelta::zmv {

inline constexpr std::uint8_t kPlaceHasCharacter = 0x02;
inline constexpr std::uint8_t kPlaceHasMatrix = 0x04;
inline constexpr std::uint8_t kPlaceHasClipDepth = 0x40;

Placement DecodePlacement(RecordReader& reader, Diagnostics& diagnostics);
Placement DecodeSimplePlacement(RecordReader& reader, Diagnostics& diagnostics);

}  // namespace zelta::zmv
