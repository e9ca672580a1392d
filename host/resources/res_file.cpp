/*
 * Cuts a block of .res data into entries, one after another until the reader is at its end. Each
 * entry is read through two readers: one over the whole data, which moves from entry to entry, and
 * one confined to the entry's header.
 */
#include "host/resources/res_file.h"

#include <string>

#include "host/resources/byte_reader.h"

namespace zelta::host {
namespace {

// DataSize, HeaderSize, two ordinal names (4 bytes each) and the fixed fields after them.
constexpr std::size_t kSmallestHeader = 32;
constexpr std::uint16_t kOrdinalMarker = 0xFFFF;

ResourceName ReadName(ByteReader& header) {
  const std::uint16_t first = header.ReadU16();
  if (first == kOrdinalMarker) return header.ReadU16();
  std::u16string text;
  // The unit already read is the first character, so a leading 0 gives an empty string; the
  // terminating 0 is consumed but not stored.
  for (char16_t unit = first; unit != 0; unit = header.ReadU16()) text.push_back(unit);
  return text;
}

ResEntry ReadEntry(ByteReader& file) {
  const std::size_t entryStart = file.Offset();
  const std::uint32_t dataSize = file.ReadU32();
  const std::uint32_t headerSize = file.ReadU32();
  if (headerSize < kSmallestHeader) {
    file.Fail("resource header size " + std::to_string(headerSize) + " is below " +
              std::to_string(kSmallestHeader));
  }
  // The header without its two size fields, so a name cannot run past the header.
  file.SeekTo(entryStart);
  ByteReader header(file.ReadBytes(headerSize), "resource header at offset " +
                                                    std::to_string(entryStart));
  // Steps over the two sizes read above. With type "PIPL" (10 bytes with its NUL) and an ordinal
  // name (4 bytes), the names end at 22 and the fixed fields start at 24.
  header.Skip(8);
  ResEntry entry;
  entry.type = ReadName(header);
  entry.name = ReadName(header);
  header.AlignTo(4);
  entry.dataVersion = header.ReadU32();
  entry.memoryFlags = header.ReadU16();
  entry.language = header.ReadU16();
  entry.version = header.ReadU32();
  entry.characteristics = header.ReadU32();

  // The file reader has already passed all headerSize bytes, so the data is found even if the
  // header is longer than the fields read from it.
  const auto data = file.ReadBytes(dataSize);
  entry.data.assign(data.begin(), data.end());
  // The last entry may lack its padding.
  file.AlignTo(4, /*mayEndEarly=*/true);
  return entry;
}

}  // namespace

std::vector<ResEntry> ParseResFile(std::span<const std::uint8_t> bytes) {
  ByteReader file(bytes, ".res data");
  if (bytes.empty()) file.Fail("empty");
  std::vector<ResEntry> entries;
  while (!file.AtEnd()) entries.push_back(ReadEntry(file));
  return entries;
}

}  // namespace zelta::host
