#include "plugin/shell/error_list.h"

#include <cstdint>

namespace zelta {
namespace {

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

// Reads a decimal number and truncates it toward zero. The fraction cannot change the
// truncated value, and the magnitude saturates instead of overflowing.
std::int32_t ParseTruncatedDecimal(const char* text) {
  bool negative = false;
  if (*text == '-') {
    negative = true;
    ++text;
  }
  std::int64_t magnitude = 0;
  for (; IsDigit(*text); ++text) {
    magnitude = magnitude * 10 + (*text - '0');
    if (magnitude > INT32_MAX) magnitude = INT32_MAX;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

platform::HostError CodeTextValue(const char* text) {
  if (*text == '-' || IsDigit(*text)) {
    const auto low16 = static_cast<std::uint16_t>(static_cast<std::uint32_t>(ParseTruncatedDecimal(text)));
    return static_cast<std::int16_t>(low16);
  }
  std::uint32_t value = 0;
  for (int i = 0; i < 4 && text[i] != 0; ++i) {
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
  }
  return static_cast<platform::HostError>(value);
}

}  // namespace zelta
