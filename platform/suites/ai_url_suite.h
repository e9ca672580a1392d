/*
 * Table of host calls that tell whether a browser is available and open a URL, with the suite's
 * name and version.
 */
#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace platform {

inline constexpr const char* kUrlSuiteName = "AI URL Suite";
inline constexpr std::int32_t kUrlSuiteVersion = 1;

struct UrlSuite {
  HostBool(ZELTA_CALL* IsBrowserAvailable)();       // value
  HostBool(ZELTA_CALL* OpenUrl)(const char* url);   // value: non-zero if opened
};

}  // namespace platform
