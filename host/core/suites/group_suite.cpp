// AI Group Suite: acquirable now; its operations wait for the document model of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kGroupSuiteName;

HostError ZELTA_CALL GetGroupClipped(platform::ArtHandle, platform::HostBool*) noexcept {
  return Unserved(kSuite, "GetGroupClipped");
}

HostError ZELTA_CALL SetGroupClipped(platform::ArtHandle, platform::HostBool) noexcept {
  return Unserved(kSuite, "SetGroupClipped");
}

constexpr platform::GroupSuite kTable{GetGroupClipped, SetGroupClipped};

}  // namespace

const platform::GroupSuite& GroupSuiteTable() { return kTable; }

}  // namespace zelta::host
