// Finds a named section in an ELF file (ELF32 or ELF64, little-endian) held in memory, for
// reading the resources that the plug-in library carries in its section .zelta_resources.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zelta::host {

inline constexpr std::string_view kResourceSectionName = ".zelta_resources";

// The bytes of the first section called `sectionName`, or none when the file has no such
// section. Throws ResourceError when the file is not a little-endian ELF file, when its
// section headers or section names lie outside the file, or when the section has no bytes in
// the file (SHT_NOBITS) or extends beyond it.
std::optional<std::span<const std::uint8_t>> FindElfSection(std::span<const std::uint8_t> file,
                                                            std::string_view sectionName);

}  // namespace zelta::host
