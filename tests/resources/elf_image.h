// Builds small ELF files in memory (ELF32 or ELF64, little-endian) with named sections, and
// knows where their header fields lie, so tests can corrupt them one at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zelta::host::testing {

struct ElfSectionContent {
  std::string name;
  std::vector<std::uint8_t> bytes;
  std::uint32_t type = 1;  // SHT_PROGBITS
};

struct ElfImage {
  bool is64 = false;
  std::vector<std::uint8_t> bytes;
  std::size_t sectionTableOffset = 0;
  std::size_t nameTableIndex = 0;  // the last section

  std::size_t SectionHeaderSize() const { return is64 ? 64 : 40; }
  // Offsets of header fields.
  std::size_t ShOffField() const { return is64 ? 40 : 32; }
  std::size_t ShEntSizeField() const { return is64 ? 58 : 46; }
  std::size_t ShNumField() const { return is64 ? 60 : 48; }
  std::size_t ShStrNdxField() const { return is64 ? 62 : 50; }
  // Offsets of fields of section header `index`.
  std::size_t SectionField(std::size_t index, std::size_t field64, std::size_t field32) const {
    return sectionTableOffset + index * SectionHeaderSize() + (is64 ? field64 : field32);
  }
  std::size_t NameField(std::size_t index) const { return SectionField(index, 0, 0); }
  std::size_t TypeField(std::size_t index) const { return SectionField(index, 4, 4); }
  std::size_t OffsetField(std::size_t index) const { return SectionField(index, 24, 16); }
  std::size_t SizeField(std::size_t index) const { return SectionField(index, 32, 20); }
  std::size_t LinkField(std::size_t index) const { return SectionField(index, 40, 24); }

  std::uint32_t Get32(std::size_t at) const;
  void Put16(std::size_t at, std::uint16_t value);
  void Put32(std::size_t at, std::uint32_t value);
  // A word of the file's own size at `at`: 32-bit in ELF32, 64-bit in ELF64.
  void PutWord(std::size_t at, std::uint64_t value);
};

// Section 0 is the null section, then `sections` (indexes 1..n), then .shstrtab.
ElfImage BuildElfImage(bool is64, const std::vector<ElfSectionContent>& sections);

}  // namespace zelta::host::testing
