/*
 * Compares resource names and renders them for messages, branching on whether the variant holds an
 * ordinal or a string.
 */
#include "host/resources/resource_name.h"

#include <algorithm>

#include "host/resources/utf16_text.h"

namespace zelta::host {
namespace {

char16_t AsciiUpper(char16_t unit) {
  return (unit >= u'a' && unit <= u'z') ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

}  // namespace

ResourceName PiplResourceType() { return std::u16string(u"PIPL"); }

bool SameResourceName(const ResourceName& a, const ResourceName& b) {
  // An ordinal 5 and a string "5" differ. Past this check both sides hold the same alternative, so
  // the std::get calls on b can't throw.
  if (a.index() != b.index()) return false;
  if (const auto* ordinal = std::get_if<std::uint16_t>(&a)) {
    return *ordinal == std::get<std::uint16_t>(b);
  }
  const auto& left = std::get<std::u16string>(a);
  const auto& right = std::get<std::u16string>(b);
  // Passing both end iterators makes strings of different length unequal instead of reading past
  // the shorter one; "pipl" equals "PIPL".
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [](char16_t x, char16_t y) { return AsciiUpper(x) == AsciiUpper(y); });
}

std::string DescribeResourceName(const ResourceName& name) {
  if (const auto* ordinal = std::get_if<std::uint16_t>(&name)) return std::to_string(*ordinal);
  std::string quoted = "\"";
  quoted += Utf16ToUtf8(std::get<std::u16string>(name));
  quoted += '"';
  return quoted;
}

}  // namespace zelta::host
