#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace platform {

inline constexpr const char* kUserSuiteName = "AI User Suite";
inline constexpr std::int32_t kUserSuiteVersion = 4;

struct UserSuite {
  HostBool(ZELTA_CALL* Cancel)();  // value: the user asked to stop
  HostError(ZELTA_CALL* UpdateProgress)(std::int32_t current, std::int32_t maximum);
  HostError(ZELTA_CALL* SetProgressText)(const char* text);
  HostError(ZELTA_CALL* CloseProgress)();
  // Reads a length-prefixed decimal text.
  HostError(ZELTA_CALL* StringToReal)(const unsigned char* text, float* value);
};

}  // namespace platform
