#pragma once
// The text form of the preference file: sections of typed values, written in order of
// section and key so that equal stores give equal files.
//
//   # comment
//   [ZeltaWriterPlugin]
//   rbJPEG = bool:true
//   puJPEGCompression = int:45
//
// Blank lines and lines starting with "#" or ";" are ignored; spaces around names and values
// are not significant; lines may end in CR LF. Anything else makes the whole file unreadable:
// a value before any section, a line that is neither a section nor "key = value", a value of
// another form, an integer outside the 32-bit range, a key given twice in a section.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace zelta::host {

using PreferenceValue = std::variant<bool, std::int32_t>;

struct PreferenceKey {
  std::string section;
  std::string key;
  auto operator<=>(const PreferenceKey&) const = default;
};

using PreferenceValues = std::map<PreferenceKey, PreferenceValue>;

struct PreferenceParseError {
  std::size_t line = 0;  // 1-based
  std::string reason;
};

std::variant<PreferenceValues, PreferenceParseError> ParsePreferences(std::string_view text);

std::string FormatPreferences(const PreferenceValues& values);

// Names that the file can hold and give back unchanged: not empty, no control characters,
// no spaces at either end; keys also no "=" and no "#", ";" or "[" at the start.
bool IsStorableSectionName(std::string_view name);
bool IsStorableKeyName(std::string_view name);

}  // namespace zelta::host
