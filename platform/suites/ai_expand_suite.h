#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace platform {

inline constexpr const char* kExpandSuiteName = "AI Expand Suite";
inline constexpr std::int32_t kExpandSuiteVersion = 2;

// Expand flags.
inline constexpr std::int32_t kExpandPluginArt = 0x0001;
inline constexpr std::int32_t kExpandText = 0x0002;
inline constexpr std::int32_t kExpandStroke = 0x0004;
inline constexpr std::int32_t kExpandPattern = 0x0008;
inline constexpr std::int32_t kExpandGradientToMesh = 0x0010;
inline constexpr std::int32_t kExpandGradientToPaths = 0x0020;
inline constexpr std::int32_t kExpandSymbolInstances = 0x0040;
inline constexpr std::int32_t kExpandMaintainAppearance = 0x8000;

struct ExpandSuite {
  // Replaces art in the document by plain paths; steps is the number of steps for blends.
  HostError(ZELTA_CALL* Expand)(ArtHandle art, std::int32_t flags, std::int32_t steps);
};

}  // namespace platform
