#pragma once
// The values the entries of the options dialog's popups stand for.
#include <algorithm>
#include <cstdint>

namespace zelta {

// Version entries: 2, 3, 4.
constexpr std::int32_t VersionEntryId(std::int32_t index) { return index + 2; }

// Compression entries: JPEG quality 15, 30, ..., 90, then 100 where 105 would be next.
constexpr std::int32_t CompressionEntryId(std::int32_t index) {
  return std::min<std::int32_t>(15 * (index + 1), 100);
}

// The rasterize entries carry the resolution their text names; 0 for no number.
std::int32_t DecimalTextValue(const char* text);

}  // namespace zelta
