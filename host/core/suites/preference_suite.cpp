// AI Preference Suite: acquirable now; its operations wait for the document model of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kPreferenceSuiteName;

HostError ZELTA_CALL GetBooleanPreference(const char*, const char*, platform::HostBool*) noexcept {
  return Unserved(kSuite, "GetBooleanPreference");
}

HostError ZELTA_CALL PutBooleanPreference(const char*, const char*, platform::HostBool) noexcept {
  return Unserved(kSuite, "PutBooleanPreference");
}

HostError ZELTA_CALL GetIntegerPreference(const char*, const char*, std::int32_t*) noexcept {
  return Unserved(kSuite, "GetIntegerPreference");
}

HostError ZELTA_CALL PutIntegerPreference(const char*, const char*, std::int32_t) noexcept {
  return Unserved(kSuite, "PutIntegerPreference");
}

constexpr platform::PreferenceSuite kTable{GetBooleanPreference, PutBooleanPreference,
                                           GetIntegerPreference, PutIntegerPreference};

}  // namespace

const platform::PreferenceSuite& PreferenceSuiteTable() { return kTable; }

}  // namespace zelta::host
