// The plug-in property list (resource type "PIPL"): a 16-bit format word, a 32-bit version,
// a 32-bit property count, then the properties: vendor code, key, id, data length (32-bit
// each) and the data, padded with zeros to a multiple of 4. Four-character codes are 32-bit
// little-endian numbers whose most significant byte is the first character.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelta::host {

constexpr std::uint32_t FourCharCode(std::string_view code) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}

struct PiplProperty {
  std::uint32_t vendor = 0;
  std::uint32_t key = 0;
  std::uint32_t id = 0;
  std::vector<std::uint8_t> data;  // without the padding
};

struct PiplList {
  std::uint16_t format = 0;
  std::uint32_t version = 0;
  std::vector<PiplProperty> properties;
};

// Throws ResourceError when a property runs past the end. Bytes after the last property are
// ignored.
PiplList ParsePipl(std::span<const std::uint8_t> bytes);

// What a host needs to accept a library as a plug-in: kind "SPEA", interface version 2
// (both from vendor "ADBE") and the name of the x86 entry point ("wx86"), which is returned.
// Throws ResourceError naming the first property that is missing or wrong.
std::string PluginEntryPointName(const PiplList& list);

}  // namespace zelta::host
