/*
 * Locates a section by walking from the file header to the section header table, from there to the
 * table of section names, and then through the headers in order until a name matches. Offsets and
 * sizes come from the file, so each is checked against the file size before a span is cut. Both
 * ELF classes are read into the same structs with 64-bit offsets, so the search itself hardly
 * depends on the class. The result is a view into the caller's bytes and lives only as long as
 * they do.
 */
#include "host/resources/elf_section.h"

#include <string>
#include <vector>

#include "host/resources/byte_reader.h"
#include "host/resources/resource_error.h"

namespace zelta::host {
namespace {

constexpr std::uint8_t kElfClass32 = 1;
constexpr std::uint8_t kElfClass64 = 2;
constexpr std::uint8_t kElfLittleEndian = 1;
constexpr std::uint32_t kSectionNoBits = 8;      // SHT_NOBITS
constexpr std::uint16_t kExtendedIndex = 0xFFFF;  // SHN_XINDEX

struct SectionHeader {
  std::uint32_t nameOffset = 0;
  std::uint32_t type = 0;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  // Needed only from section header 0, where it can carry the index of the name table.
  std::uint32_t link = 0;
};

struct FileHeader {
  bool is64 = false;
  std::uint64_t sectionTableOffset = 0;
  std::uint16_t sectionHeaderSize = 0;
  std::uint16_t sectionCount = 0;
  std::uint16_t nameTableIndex = 0;
};

[[noreturn]] void Fail(const std::string& problem) {
  throw ResourceError("ELF file: " + problem);
}

FileHeader ReadFileHeader(std::span<const std::uint8_t> file) {
  ByteReader reader(file, "ELF header");
  const auto magic = reader.ReadBytes(4);
  if (magic[0] != 0x7F || magic[1] != 'E' || magic[2] != 'L' || magic[3] != 'F') {
    Fail("not an ELF file (bad magic number)");
  }
  FileHeader header;
  const std::uint8_t elfClass = reader.ReadU8();
  if (elfClass != kElfClass32 && elfClass != kElfClass64) {
    Fail("unknown ELF class " + std::to_string(elfClass));
  }
  header.is64 = elfClass == kElfClass64;
  if (reader.ReadU8() != kElfLittleEndian) Fail("only little-endian ELF files are supported");

  // e_type, e_machine, e_version follow the 16-byte identification.
  reader.SeekTo(16 + 2 + 2 + 4);
  // These two fields are 8 bytes each in ELF64 and 4 in ELF32, which puts the section table offset
  // at byte 40 or 32.
  reader.Skip(header.is64 ? 16 : 8);  // e_entry, e_phoff
  header.sectionTableOffset = header.is64 ? reader.ReadU64() : reader.ReadU32();
  reader.Skip(4 + 2 + 2 + 2);  // e_flags, e_ehsize, e_phentsize, e_phnum
  header.sectionHeaderSize = reader.ReadU16();
  header.sectionCount = reader.ReadU16();
  header.nameTableIndex = reader.ReadU16();
  return header;
}

SectionHeader ReadSectionHeader(std::span<const std::uint8_t> file, const FileHeader& header,
                                std::uint64_t index) {
  // With the table at 1000 and 64-byte headers, header 3 starts at 1000 + 3 x 64 = 1192. The
  // caller keeps the index small enough for the product not to wrap; the sum could still wrap for
  // a huge table offset, so that offset is tested on its own below.
  const std::uint64_t start = header.sectionTableOffset + index * header.sectionHeaderSize;
  if (header.sectionTableOffset > file.size() || start > file.size() ||
      header.sectionHeaderSize > file.size() - start) {
    Fail("section header " + std::to_string(index) + " lies beyond the end of the file");
  }
  // The reader sees just this one header, at the size the file states; bytes beyond the fields
  // read here are ignored.
  ByteReader reader(file.subspan(static_cast<std::size_t>(start), header.sectionHeaderSize),
                    "ELF section header " + std::to_string(index));
  SectionHeader section;
  section.nameOffset = reader.ReadU32();
  section.type = reader.ReadU32();
  // The fields come in the same order in both classes, but flags, address, offset and size are 8
  // bytes wide in ELF64 and 4 in ELF32.
  if (header.is64) {
    reader.Skip(8 + 8);  // sh_flags, sh_addr
    section.offset = reader.ReadU64();
    section.size = reader.ReadU64();
  } else {
    reader.Skip(4 + 4);
    section.offset = reader.ReadU32();
    section.size = reader.ReadU32();
  }
  section.link = reader.ReadU32();
  return section;
}

std::span<const std::uint8_t> SectionBytes(std::span<const std::uint8_t> file,
                                           const SectionHeader& section,
                                           std::string_view what) {
  // Such a section, like .bss, has a size in memory but no contents stored at its offset. Only the
  // name table and the matching section get here, so others of this type in the file do no harm.
  if (section.type == kSectionNoBits) Fail(std::string(what) + " has no bytes in the file");
  // The offset is tested first so that the subtraction cannot wrap.
  if (section.offset > file.size() || section.size > file.size() - section.offset) {
    Fail(std::string(what) + " extends beyond the end of the file");
  }
  return file.subspan(static_cast<std::size_t>(section.offset),
                      static_cast<std::size_t>(section.size));
}

// Compares in place up to the NUL, and both lengths must agree: ".text" is not found by ".te",
// since a character follows where the wanted name ends, nor ".te" by ".text", since the NUL comes
// at position 3 and not 5. A missing terminator is noticed only if everything up to the end of the
// table matched.
bool NameEquals(std::span<const std::uint8_t> names, std::uint32_t offset,
                std::string_view wanted) {
  if (offset >= names.size()) Fail("section name offset " + std::to_string(offset) +
                                   " lies outside the section name table");
  for (std::size_t i = offset; i < names.size(); ++i) {
    const std::size_t position = i - offset;
    if (names[i] == 0) return position == wanted.size();
    if (position >= wanted.size() || static_cast<char>(names[i]) != wanted[position]) {
      return false;
    }
  }
  Fail("section name at offset " + std::to_string(offset) + " is not terminated");
}

}  // namespace

std::optional<std::span<const std::uint8_t>> FindElfSection(std::span<const std::uint8_t> file,
                                                            std::string_view sectionName) {
  const FileHeader header = ReadFileHeader(file);
  if (header.sectionTableOffset == 0) return std::nullopt;  // no section header table
  const std::uint16_t smallestHeader = header.is64 ? 64 : 40;
  // Larger headers are accepted and their stated size is used as the step. The minimum guarantees
  // that the fields fit and that the division below is not by zero.
  if (header.sectionHeaderSize < smallestHeader) {
    Fail("section header size " + std::to_string(header.sectionHeaderSize) + " is too small");
  }

  // With many sections, the count and the name table index live in section header 0.
  std::uint64_t sectionCount = header.sectionCount;
  std::uint64_t nameTableIndex = header.nameTableIndex;
  // A count of 0 means the real one is in the size field of header 0, and index 0xFFFF means the
  // real one is in its link field. The two are independent, so each is replaced only when its own
  // marker is present.
  if (sectionCount == 0 || nameTableIndex == kExtendedIndex) {
    const SectionHeader first = ReadSectionHeader(file, header, 0);
    if (sectionCount == 0) sectionCount = first.size;
    if (nameTableIndex == kExtendedIndex) nameTableIndex = first.link;
  }
  // Limits the loop below and keeps index x header size within the file size, which
  // ReadSectionHeader relies on.
  if (sectionCount > file.size() / header.sectionHeaderSize) {
    Fail("section count " + std::to_string(sectionCount) + " does not fit in the file");
  }
  if (nameTableIndex >= sectionCount) {
    Fail("section name table index " + std::to_string(nameTableIndex) + " is out of range");
  }
  const auto names = SectionBytes(file, ReadSectionHeader(file, header, nameTableIndex),
                                  "section name table");

  // The first match wins. A bad name offset in any header before it throws instead of being passed
  // over, while headers after it are not looked at.
  for (std::uint64_t index = 0; index < sectionCount; ++index) {
    const SectionHeader section = ReadSectionHeader(file, header, index);
    if (NameEquals(names, section.nameOffset, sectionName)) {
      return SectionBytes(file, section, "section " + std::string(sectionName));
    }
  }
  return std::nullopt;
}

}  // namespace zelta::host
