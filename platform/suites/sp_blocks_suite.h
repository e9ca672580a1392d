/*
 * Table of host calls that allocate and free memory blocks, with the suite's name and version;
 * failures come back as HostError.
 */
#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace platform {

inline constexpr const char* kBlocksSuiteName = "SP Blocks Suite";
inline constexpr std::int32_t kBlocksSuiteVersion = 2;

struct BlocksSuite {
  HostError(ZELTA_CALL* AllocateBlock)(std::uint32_t size, const char* debugName, void** block);
  HostError(ZELTA_CALL* FreeBlock)(void* block);
};

}  // namespace platform
