/*
 * Turns a finite float into JSON number text. Each candidate from std::to_chars is parsed back
 * through double to float before it is accepted, and a mismatch falls back to the digits of the
 * value widened to double.
 */
#include "host/document/json_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

#include "host/document/exact_decimal.h"

namespace zelta::host {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The double nearest to a decimal as std::to_chars writes it ("-12.5", "1e-10",
// "3.4028235e+38"), as the reader makes it.
double DecimalValue(const char* first, const char* last) {
  const char* at = first;
  const bool negative = at != last && *at == '-';
  if (negative) ++at;
  const char* wholeStart = at;
  while (at != last && IsDigit(*at)) ++at;
  const std::string_view whole(wholeStart, static_cast<std::size_t>(at - wholeStart));
  std::string_view fraction;
  if (at != last && *at == '.') {
    const char* fractionStart = ++at;
    while (at != last && IsDigit(*at)) ++at;
    fraction = {fractionStart, static_cast<std::size_t>(at - fractionStart)};
  }
  std::int64_t exponent = 0;
  if (at != last && *at == 'e') {
    ++at;
    const bool negativeExponent = at != last && *at == '-';
    if (at != last && (*at == '-' || *at == '+')) ++at;
    for (; at != last && IsDigit(*at); ++at) exponent = exponent * 10 + (*at - '0');
    if (negativeExponent) exponent = -exponent;
  }
  // Only text consumed to its end may take the exact path; otherwise, or when ExactDecimal gives
  // nothing, std::from_chars converts it. "-12.5" arrives here as whole "12", fraction "5",
  // exponent 0, with the sign put back afterwards.
  if (at == last) {
    if (const std::optional<double> exact = ExactDecimal(whole, fraction, exponent))
      return negative ? -*exact : *exact;
  }
  double value = 0.0;
  std::from_chars(first, last, value);
  return value;
}

}  // namespace

void AppendJsonNumber(std::string& text, float value) {
  // -0.0f == 0.0f holds, so only the sign bit tells them apart.
  if (value == 0.0f && std::signbit(value)) {
    text += "-0.0";
    return;
  }
  char digits[64];
  const std::to_chars_result shortest = std::to_chars(digits, digits + sizeof digits, value);
  if (shortest.ec == std::errc{} && static_cast<float>(DecimalValue(digits, shortest.ptr)) == value) {
    text.append(digits, shortest.ptr);
    return;
  }
  // Widening a float to double is exact, so these digits read back as that double and narrow to
  // the same float.
  const std::to_chars_result wide =
      std::to_chars(digits, digits + sizeof digits, static_cast<double>(value));
  text.append(digits, wide.ptr);
}

}  // namespace zelta::host
