// String tables (RT_STRING): string id s lives in block s / 16 + 1, at index s % 16; a block
// holds 16 strings, each a 16-bit length and that many UTF-16 units, length 0 for absent.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "host/resources/resource_source.h"

namespace zelta::host {

inline constexpr std::uint16_t kStringsPerBlock = 16;

constexpr std::uint16_t StringBlockId(std::uint16_t stringId) {
  return static_cast<std::uint16_t>(stringId / kStringsPerBlock + 1);
}

// The 16 strings of a block as UTF-8, empty where absent. Throws ResourceError when a string
// runs past the end; bytes after the 16th string are ignored.
std::array<std::string, kStringsPerBlock> ParseStringBlock(std::span<const std::uint8_t> bytes);

// The string with this id and language, or none when its block is missing or it is empty
// (as Windows' LoadString reports an empty string as missing).
std::optional<std::string> LoadResourceString(const ResourceSource& source,
                                              std::uint16_t stringId, std::uint16_t language);

}  // namespace zelta::host
