#include "host/core/decimal_text.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace zelta::host {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<float> ParseDecimal(std::string_view text) {
  text = TrimBlanks(text);
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);

  // Digits accumulate exactly in an integer as long as they fit; further integer digits
  // only scale, further fraction digits cannot change a float.
  constexpr std::uint64_t kExactLimit = 100000000000000000ULL;  // 10^17
  // Far beyond float's range either way; keeps the exponent arithmetic small.
  constexpr int kExponentLimit = 400;
  std::uint64_t mantissa = 0;
  int decimalExponent = 0;
  bool sawDigit = false;
  bool sawPoint = false;
  for (const char c : text) {
    if (c == '.') {
      if (sawPoint) return std::nullopt;
      sawPoint = true;
      continue;
    }
    if (!IsDigit(c)) return std::nullopt;
    sawDigit = true;
    if (mantissa < kExactLimit) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      if (sawPoint && decimalExponent > -kExponentLimit) --decimalExponent;
    } else if (!sawPoint) {
      ++decimalExponent;
    }
    if (decimalExponent > kExponentLimit) return std::nullopt;
  }
  if (!sawDigit) return std::nullopt;

  // Dividing by an exact power of ten rounds once, where multiplying by an inexact
  // negative power would round twice.
  const double scale =
      std::pow(10.0, static_cast<double>(decimalExponent < 0 ? -decimalExponent : decimalExponent));
  const double magnitude = decimalExponent < 0 ? static_cast<double>(mantissa) / scale
                                               : static_cast<double>(mantissa) * scale;
  if (!(magnitude <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
  const float value = static_cast<float>(magnitude);
  return negative ? -value : value;
}

}  // namespace zelta::host
