// Parser of the .res format: the sequence of resource entries that a resource compiler
// writes and that the ELF build of the plug-in carries in its section .zelta_resources.
//
// Each entry: DataSize and HeaderSize (32-bit), Type and Name (0xFFFF + 16-bit ordinal, or a
// NUL-terminated UTF-16 string, padded to 4 bytes), DataVersion (32), MemoryFlags (16),
// LanguageId (16), Version (32), Characteristics (32); the data starts HeaderSize bytes
// after the entry and the next entry at the following multiple of 4.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/resources/resource_name.h"

namespace zelta::host {

struct ResEntry {
  ResourceName type;
  ResourceName name;
  std::uint32_t dataVersion = 0;
  std::uint16_t memoryFlags = 0;
  std::uint16_t language = 0;
  std::uint32_t version = 0;
  std::uint32_t characteristics = 0;
  std::vector<std::uint8_t> data;
};

// All entries in file order (including the empty entry that begins a .res file).
// Throws ResourceError for anything malformed.
std::vector<ResEntry> ParseResFile(std::span<const std::uint8_t> bytes);

}  // namespace zelta::host
