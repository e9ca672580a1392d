/*
 * Lays out an ELF image from front to back: zeroed file header, section contents, name table,
 * padding to 8 bytes, section headers. Positions are noted while the contents are appended, and
 * the headers are filled in afterwards, when the place of their table is known. The Put methods
 * only overwrite existing bytes, so room must be made first; a write past the end throws
 * std::out_of_range.
 */
#include "tests/resources/elf_image.h"

namespace zelta::host::testing {

// Starts with the highest byte: 78 56 34 12 in the file gives 0x12345678.
std::uint32_t ElfImage::Get32(std::size_t at) const {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) value = (value << 8) | bytes.at(at + i);
  return value;
}

void ElfImage::Put16(std::size_t at, std::uint16_t value) {
  bytes.at(at) = static_cast<std::uint8_t>(value);
  bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

void ElfImage::Put32(std::size_t at, std::uint32_t value) {
  Put16(at, static_cast<std::uint16_t>(value));
  Put16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

void ElfImage::PutWord(std::size_t at, std::uint64_t value) {
  Put32(at, static_cast<std::uint32_t>(value));
  // In ELF32 the next four bytes belong to another field, for example the link after a section's
  // size, and must stay untouched.
  if (is64) Put32(at + 4, static_cast<std::uint32_t>(value >> 32));
}

ElfImage BuildElfImage(bool is64, const std::vector<ElfSectionContent>& sections) {
  ElfImage image;
  image.is64 = is64;
  const std::size_t headerSize = is64 ? 64 : 52;
  image.bytes.assign(headerSize, 0);
  image.bytes[0] = 0x7F;
  image.bytes[1] = 'E';
  image.bytes[2] = 'L';
  image.bytes[3] = 'F';
  image.bytes[4] = is64 ? 2 : 1;
  image.bytes[5] = 1;  // little-endian
  image.bytes[6] = 1;  // EV_CURRENT

  struct Placed {
    std::uint32_t nameOffset;
    std::uint32_t type;
    std::size_t offset;
    std::size_t size;
  };
  std::vector<Placed> placed;
  std::vector<std::uint8_t> names = {0};
  // Returns where the name starts: ".text" as the first name gets 1 and takes six bytes, so the
  // next one gets 7.
  const auto addName = [&names](const std::string& name) {
    const auto offset = static_cast<std::uint32_t>(names.size());
    names.insert(names.end(), name.begin(), name.end());
    names.push_back(0);
    return offset;
  };
  placed.push_back({0, 0, 0, 0});
  for (const ElfSectionContent& section : sections) {
    const std::uint32_t nameOffset = addName(section.name);
    placed.push_back({nameOffset, section.type, image.bytes.size(), section.bytes.size()});
    // The header still records the full size, but the following section gets the same offset.
    if (section.type != 8) {  // SHT_NOBITS occupies no file bytes
      image.bytes.insert(image.bytes.end(), section.bytes.begin(), section.bytes.end());
    }
  }
  // Added before the table is measured and written, so that the table contains its own name.
  const std::uint32_t tableName = addName(".shstrtab");
  placed.push_back({tableName, 3, image.bytes.size(), names.size()});
  image.bytes.insert(image.bytes.end(), names.begin(), names.end());
  while (image.bytes.size() % 8 != 0) image.bytes.push_back(0);

  // The field offsets used below are computed from this value, so it has to be set before them.
  image.sectionTableOffset = image.bytes.size();
  image.nameTableIndex = placed.size() - 1;
  image.bytes.resize(image.bytes.size() + placed.size() * image.SectionHeaderSize(), 0);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    image.Put32(image.NameField(i), placed[i].nameOffset);
    image.Put32(image.TypeField(i), placed[i].type);
    image.PutWord(image.OffsetField(i), placed[i].offset);
    image.PutWord(image.SizeField(i), placed[i].size);
  }
  image.PutWord(image.ShOffField(), image.sectionTableOffset);
  image.Put16(image.ShEntSizeField(), static_cast<std::uint16_t>(image.SectionHeaderSize()));
  image.Put16(image.ShNumField(), static_cast<std::uint16_t>(placed.size()));
  image.Put16(image.ShStrNdxField(), static_cast<std::uint16_t>(image.nameTableIndex));
  return image;
}

}  // namespace zelta::host::testing
