/*
 * Answers lookups by scanning the parsed entries in file order.
 */
#include "host/resources/res_resource_source.h"

#include <utility>

namespace zelta::host {

ResResourceSource::ResResourceSource(std::vector<ResEntry> entries)
    : entries_(std::move(entries)) {}

std::optional<std::vector<std::uint8_t>> ResResourceSource::Find(const ResourceName& type,
                                                                 std::uint16_t id,
                                                                 std::uint16_t language) const {
  // Wrapped as an ordinal, the id can't match an entry whose name is a string, even one made of
  // the same digits.
  const ResourceName name = id;
  for (const ResEntry& entry : entries_) {
    if (entry.language == language && SameResourceName(entry.type, type) &&
        SameResourceName(entry.name, name)) {
      // Returns a copy; among duplicates the first entry wins.
      return entry.data;
    }
  }
  return std::nullopt;
}

}  // namespace zelta::host
