/*
 * Works in two steps: ParsePipl splits the bytes into properties without judging their meaning,
 * and PluginEntryPointName then looks up the ones a plug-in needs and checks them. Lookups go by
 * vendor and key, leave the id aside and take the first match, so a later duplicate has no effect.
 */
#include "host/resources/pipl.h"

#include <algorithm>

#include "host/resources/byte_reader.h"
#include "host/resources/resource_error.h"

namespace zelta::host {
namespace {

constexpr std::uint32_t kAdobeVendor = FourCharCode("ADBE");
constexpr std::uint32_t kKindKey = FourCharCode("kind");
constexpr std::uint32_t kInterfaceVersionKey = FourCharCode("ivrs");
constexpr std::uint32_t kEntryPointKey = FourCharCode("wx86");
constexpr std::uint32_t kPluginKind = FourCharCode("SPEA");
constexpr std::uint32_t kInterfaceVersion = 2;
constexpr std::size_t kPropertyHeaderSize = 16;

[[noreturn]] void Fail(const std::string& problem) {
  throw ResourceError("plug-in property list: " + problem);
}

// The reference points into the list, which must outlive it.
const PiplProperty& Property(const PiplList& list, std::uint32_t key, std::string_view name) {
  const auto found = std::find_if(
      list.properties.begin(), list.properties.end(),
      [key](const PiplProperty& p) { return p.vendor == kAdobeVendor && p.key == key; });
  if (found == list.properties.end()) Fail("no \"" + std::string(name) + "\" property");
  return *found;
}

std::uint32_t PropertyNumber(const PiplProperty& property, std::string_view name) {
  // The size must be exactly 4, so a longer value is refused rather than cut short.
  if (property.data.size() != 4) {
    Fail("\"" + std::string(name) + "\" holds " + std::to_string(property.data.size()) +
         " bytes instead of 4");
  }
  ByteReader reader(property.data, std::string(name));
  return reader.ReadU32();
}

}  // namespace

PiplList ParsePipl(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes, "plug-in property list");
  PiplList list;
  list.format = reader.ReadU16();
  list.version = reader.ReadU32();
  const std::uint32_t count = reader.ReadU32();
  // Each property takes at least its 16-byte header, so 100 bytes left allow at most 6. This
  // rejects an absurd count before the loop starts.
  if (count > reader.Remaining() / kPropertyHeaderSize) {
    reader.Fail(std::to_string(count) + " properties cannot fit");
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    PiplProperty property;
    property.vendor = reader.ReadU32();
    property.key = reader.ReadU32();
    property.id = reader.ReadU32();
    const std::uint32_t length = reader.ReadU32();
    const auto data = reader.ReadBytes(length);
    property.data.assign(data.begin(), data.end());
    // Length 5 skips 3 bytes; length 8 skips none, thanks to the outer % 4. The last property
    // needs its padding too, or Skip throws.
    reader.Skip((4 - length % 4) % 4);
    list.properties.push_back(std::move(property));
  }
  return list;
}

std::string PluginEntryPointName(const PiplList& list) {
  const std::uint32_t kind = PropertyNumber(Property(list, kKindKey, "kind"), "kind");
  // Kind and version are checked before the entry point, so the error names the first of them that
  // fails.
  if (kind != kPluginKind) Fail("kind is not SPEA");
  const std::uint32_t version =
      PropertyNumber(Property(list, kInterfaceVersionKey, "ivrs"), "ivrs");
  if (version != kInterfaceVersion) {
    Fail("interface version " + std::to_string(version) + " instead of 2");
  }
  const auto& entry = Property(list, kEntryPointKey, "wx86").data;
  // The name ends at the first NUL, and whatever the data holds after it is dropped.
  const auto terminator = std::find(entry.begin(), entry.end(), std::uint8_t{0});
  if (terminator == entry.end()) Fail("the entry point name is not terminated");
  if (terminator == entry.begin()) Fail("the entry point name is empty");
  return std::string(entry.begin(), terminator);
}

}  // namespace zelta::host
