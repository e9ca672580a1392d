/*
 * Scales export steps into progress values, multiplying as unsigned integers so that a large
 * product wraps modulo 2^32 instead of overflowing a signed type.
 */
#include "plugin/export/progress_values.h"

namespace zelta {
namespace {

std::int32_t WrappingProduct(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace

std::int32_t ProgressValue(std::int32_t n, std::int32_t total) {
  return n > total / 2 ? WrappingProduct(n, 50000) : n;
}

std::int32_t ProgressMaximum(std::int32_t total) { return WrappingProduct(total, 50000); }

}  // namespace zelta
