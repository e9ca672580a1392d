/*
 * Decodes string table blocks and picks single strings out of them. A lookup turns the string id
 * into a block id, fetches that block from the source and decodes all of it to reach one entry.
 */
#include "host/resources/string_table.h"

#include "host/resources/byte_reader.h"
#include "host/resources/utf16_text.h"

namespace zelta::host {

std::array<std::string, kStringsPerBlock> ParseStringBlock(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes, "string table block");
  std::array<std::string, kStringsPerBlock> strings;
  for (std::string& text : strings) {
    const std::uint16_t length = reader.ReadU16();
    std::u16string units;
    units.reserve(length);
    const auto data = reader.ReadBytes(std::size_t{length} * 2);
    // Units are little-endian: bytes 0x41 0x00 give 0x0041. The size is twice the length, so
    // data[i + 1] stays in range.
    for (std::size_t i = 0; i < data.size(); i += 2) {
      units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    text = Utf16ToUtf8(units);
  }
  return strings;
}

std::optional<std::string> LoadResourceString(const ResourceSource& source,
                                              std::uint16_t stringId, std::uint16_t language) {
  // String id 100 is in block 100 / 16 + 1 = 7, at index 100 % 16 = 4.
  const auto block = source.Find(kStringResourceType, StringBlockId(stringId), language);
  if (!block) return std::nullopt;
  std::string text = std::move(ParseStringBlock(*block)[stringId % kStringsPerBlock]);
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace zelta::host
