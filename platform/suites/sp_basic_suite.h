#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace platform {

// Comes with every message: acquires the other suites.
struct BasicSuite {
  HostError(ZELTA_CALL* AcquireSuite)(const char* name, std::int32_t version, const void** suite);
  HostError(ZELTA_CALL* ReleaseSuite)(const char* name, std::int32_t version);
  HostBool(ZELTA_CALL* IsEqual)(const char* first, const char* second);  // value
};

}  // namespace platform
