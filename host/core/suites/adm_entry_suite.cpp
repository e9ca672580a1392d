// ADM Entry Suite: acquirable now; its operations wait for the dialog manager of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kAdmEntrySuiteName;

HostError ZELTA_CALL GetId(platform::EntryRef, std::int32_t*) noexcept {
  return Unserved(kSuite, "GetId");
}

HostError ZELTA_CALL SetId(platform::EntryRef, std::int32_t) noexcept {
  return Unserved(kSuite, "SetId");
}

HostError ZELTA_CALL Select(platform::EntryRef, platform::HostBool) noexcept {
  return Unserved(kSuite, "Select");
}

HostError ZELTA_CALL SetText(platform::EntryRef, const char*) noexcept {
  return Unserved(kSuite, "SetText");
}

constexpr platform::AdmEntrySuite kTable{GetId, SetId, Select, SetText};

}  // namespace

const platform::AdmEntrySuite& AdmEntrySuiteTable() { return kTable; }

}  // namespace zelta::host
