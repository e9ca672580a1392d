/*
 * Turns preference text into typed values and back. Parsing goes line by line, remembers the
 * current section and stops at the first bad line with its number and a reason, so the caller gets
 * the whole set of values or none. The name checks refuse names that parsing would trim, split or
 * take for another kind of line. Formatting does not repeat these checks, so names must have
 * passed them for the text to read back.
 */
#include "host/preferences/preference_file_format.h"

#include <charconv>

namespace zelta::host {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBooleanPrefix = "bool:";
constexpr std::string_view kIntegerPrefix = "int:";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool HasControlCharacter(std::string_view text) {
  for (const char c : text) {
    // Compared as unsigned, since bytes from 0x80 up, as in UTF-8 names, could otherwise be
    // negative and be refused as control characters.
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F) return true;
  }
  return false;
}

// Blanks at either end would be lost to trimming when the file is read back. A space inside is
// allowed; a tab is refused as a control character.
bool IsStorableName(std::string_view name) {
  return !name.empty() && !HasControlCharacter(name) && !IsBlank(name.front()) &&
         !IsBlank(name.back());
}

std::variant<PreferenceValue, std::string> ParseValue(std::string_view text) {
  if (text.starts_with(kBooleanPrefix)) {
    const std::string_view word = text.substr(kBooleanPrefix.size());
    if (word == "true") return PreferenceValue{true};
    if (word == "false") return PreferenceValue{false};
    return std::string("a boolean is bool:true or bool:false");
  }
  if (text.starts_with(kIntegerPrefix)) {
    const std::string_view digits = text.substr(kIntegerPrefix.size());
    std::int32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // On overflow from_chars still stops after the last digit, so 2147483648 passes this test and
    // gets the range message below. "12x" stops at the x and is refused here, as is a leading plus
    // sign.
    if (digits.empty() || error == std::errc::invalid_argument || stop != end) {
      return std::string("an integer is int: and a decimal number");
    }
    if (error == std::errc::result_out_of_range) {
      return std::string("the integer does not fit in 32 bits");
    }
    return PreferenceValue{value};
  }
  return std::string("a value is bool:... or int:...");
}

}  // namespace

bool IsStorableSectionName(std::string_view name) { return IsStorableName(name); }

bool IsStorableKeyName(std::string_view name) {
  // An equals sign would end the key early, and a leading #, ; or [ would turn its line into a
  // comment or a section.
  return IsStorableName(name) && name.find('=') == std::string_view::npos && name.front() != '#' &&
         name.front() != ';' && name.front() != '[';
}

std::variant<PreferenceValues, PreferenceParseError> ParsePreferences(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  PreferenceValues values;
  std::string section;
  bool inSection = false;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t newline = text.find('\n');
    // On a last line without a newline, find gives npos and substr takes all the rest.
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    // Removed before trimming, because IsBlank does not count the carriage return of a Windows
    // line end.
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = Trimmed(line);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;

    if (line.front() == '[') {
      // A lone "[" is refused here, so size() - 2 below cannot wrap around; "[]" yields an empty
      // name, which the next check refuses.
      if (!line.ends_with(']'))
        return PreferenceParseError{lineNumber, "a section line ends with ]"};
      const std::string_view name = Trimmed(line.substr(1, line.size() - 2));
      if (!IsStorableSectionName(name)) return PreferenceParseError{lineNumber, "bad section name"};
      section = std::string(name);
      inSection = true;
      continue;
    }
    // The first equals sign splits the line: "a = int:5" gives the key "a" and the value "int:5".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      return PreferenceParseError{lineNumber, "expected [section] or key = value"};
    }
    if (!inSection) return PreferenceParseError{lineNumber, "a value before any [section]"};
    const std::string_view key = Trimmed(line.substr(0, equals));
    if (!IsStorableKeyName(key)) return PreferenceParseError{lineNumber, "bad key name"};
    auto value = ParseValue(Trimmed(line.substr(equals + 1)));
    if (const auto* reason = std::get_if<std::string>(&value)) {
      return PreferenceParseError{lineNumber, *reason};
    }
    // emplace keeps an existing entry and reports false, so a repeated key is an error, also when
    // its section was opened a second time.
    const bool added =
        values.emplace(PreferenceKey{section, std::string(key)}, std::get<PreferenceValue>(value))
            .second;
    if (!added) {
      return PreferenceParseError{
          lineNumber, "key " + std::string(key) + " appears twice in [" + section + "]"};
    }
  }
  return values;
}

std::string FormatPreferences(const PreferenceValues& values) {
  std::string text = "# Zelta Writer preferences: [section] and key = bool:true|false or int:N\n";
  const std::string* section = nullptr;
  for (const auto& [name, value] : values) {
    // A heading is written when the section differs from the previous entry's, so a section gets a
    // single heading if its entries are adjacent.
    if (section == nullptr || *section != name.section) {
      text += "\n[" + name.section + "]\n";
      section = &name.section;
    }
    text += name.key + " = ";
    if (const bool* flag = std::get_if<bool>(&value)) {
      text += *flag ? "bool:true" : "bool:false";
    } else {
      text += "int:" + std::to_string(std::get<std::int32_t>(value));
    }
    text += "\n";
  }
  return text;
}

}  // namespace zelta::host
