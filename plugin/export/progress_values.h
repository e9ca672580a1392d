#pragma once
// The progress values every step of an export reports to the host.
#include <cstdint>

namespace zelta {

// The progress value for step n of total: n, or n * 50000 past half way (32-bit products).
std::int32_t ProgressValue(std::int32_t n, std::int32_t total);
std::int32_t ProgressMaximum(std::int32_t total);

}  // namespace zelta
