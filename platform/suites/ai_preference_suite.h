#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace platform {

inline constexpr const char* kPreferenceSuiteName = "AI Preference Suite";
inline constexpr std::int32_t kPreferenceSuiteVersion = 2;

// A read leaves *value untouched when the key is missing, so the caller's default stays.
struct PreferenceSuite {
  HostError(ZELTA_CALL* GetBooleanPreference)(const char* section, const char* key, HostBool* value);
  HostError(ZELTA_CALL* PutBooleanPreference)(const char* section, const char* key, HostBool value);
  HostError(ZELTA_CALL* GetIntegerPreference)(const char* section, const char* key,
                                              std::int32_t* value);
  HostError(ZELTA_CALL* PutIntegerPreference)(const char* section, const char* key,
                                              std::int32_t value);
};

}  // namespace platform
