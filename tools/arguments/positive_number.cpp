/*
 * Wraps strtod and rejects partial reads, range errors, non-finite values and anything not above
 * zero.
 */
#include "tools/arguments/positive_number.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace zelta::tools {

std::optional<double> ParsePositiveNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // strtod does not clear errno on success, so a stale ERANGE would reject good text.
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE) return std::nullopt;
  if (!std::isfinite(value) || value <= 0.0) return std::nullopt;
  return value;
}

}  // namespace zelta::tools
