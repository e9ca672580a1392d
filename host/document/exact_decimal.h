#pragma once
// The fast road from a decimal to the nearest double, shared by the reader, which converts
// every number of a document, and the writer, which checks that a float's decimal reads back.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zelta::host {

inline constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The decimal wholeDigits.fractionDigits times 10^exponent, when a single rounding gives it
// exactly: a whole number of at most 2^53 is an exact double, and so is every power of ten
// up to 10^22, so one IEEE multiplication or division rounds the decimal correctly. Others
// take the slow road (std::from_chars). The digits are '0' to '9' only.
inline std::optional<double> ExactDecimal(std::string_view wholeDigits, std::string_view fractionDigits,
                                          std::int64_t exponent) {
  constexpr std::size_t kMostDigits = 19;  // fit 64 bits
  constexpr std::uint64_t kLargestExact = std::uint64_t{1} << 53;
  constexpr std::int64_t kLargestPower = 22;
  if (wholeDigits.size() + fractionDigits.size() > kMostDigits) return std::nullopt;
  std::uint64_t digits = 0;
  for (const char c : wholeDigits) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
  for (const char c : fractionDigits) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
  if (digits > kLargestExact) return std::nullopt;
  const std::int64_t scale = exponent - static_cast<std::int64_t>(fractionDigits.size());
  if (scale < -kLargestPower || scale > kLargestPower) return std::nullopt;
  const auto whole = static_cast<double>(digits);
  return scale < 0 ? whole / kPowersOfTen[-scale] : whole * kPowersOfTen[scale];
}

}  // namespace zelta::host
