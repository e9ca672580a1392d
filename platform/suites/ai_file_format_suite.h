#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace platform {

inline constexpr const char* kFileFormatSuiteName = "AI File Format Suite";
inline constexpr std::int32_t kFileFormatSuiteVersion = 5;

struct FileFormatRegistration {
  std::int32_t fileType;       // not used by this plug-in: zero
  const unsigned char* title;  // length-prefixed, shown in the host's list of formats
  std::int32_t titleOrder;
  const char* extension;       // C string
};

struct FileFormatSuite {
  HostError(ZELTA_CALL* AddFileFormat)(PluginRef plugin, const char* name,
                                       const FileFormatRegistration* data, std::int32_t options,
                                       FileFormatHandle* format);
};

}  // namespace platform
