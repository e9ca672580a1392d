#pragma once
// The progress the complex-object pass and the host's rasterizer show.
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace zelta {

// "Processing <name> object(s)...    [<i> of <n>]" (or "Examining ..."), without a value.
void ShowComplexText(bool processing, const char* name, std::int32_t i, std::int32_t n);
// The text, then the value i out of n, then the wait cursor again.
void ShowComplexStep(bool processing, const char* name, std::int32_t i, std::int32_t n);

extern "C" {
// Handed to the host's rasterizer: shows its progress and answers false once the user asked
// to stop.
platform::HostBool ZELTA_CALL RasterizeProgress(std::int32_t current, std::int32_t total);
}

}  // namespace zelta
