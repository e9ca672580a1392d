#pragma once
// Inflation of one zlib stream whose decompressed size is known in advance.
#include <cstdint>
#include <span>
#include <vector>

#include "tools/zmv-dump/diagnostics.h"

namespace zelta::zmv {

// Inflates the zlib stream at the start of `data` (found at file offset dataOffset),
// which must produce exactly expectedSize bytes. Memory grows only with the bytes the
// stream really produces, never beyond expectedSize + 1.
// Throws InflateFailed (corrupt or unfinished stream) or InflatedSizeMismatch; bytes
// after the stream's end are reported as DataAfterStream.
std::vector<std::uint8_t> InflateExactly(std::span<const std::uint8_t> data,
                                         std::uint64_t dataOffset, std::uint64_t expectedSize,
                                         const char* what, Diagnostics& diagnostics);

}  // namespace zelta::zmv
