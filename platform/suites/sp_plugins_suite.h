#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace platform {

inline constexpr const char* kPluginsSuiteName = "SP Plug-ins Suite";
inline constexpr std::int32_t kPluginsSuiteVersion = 4;
inline constexpr std::uint32_t kPluginPathSize = 300;

struct PluginsSuite {
  // Copies the plug-in file's path, NUL-terminated, into a buffer of kPluginPathSize bytes.
  HostError(ZELTA_CALL* GetPluginFilePath)(PluginRef plugin, char* path);
};

}  // namespace platform
