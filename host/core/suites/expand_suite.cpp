// AI Expand Suite: acquirable now; its operations wait for the document model of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kExpandSuiteName;

HostError ZELTA_CALL Expand(platform::ArtHandle, std::int32_t, std::int32_t) noexcept {
  return Unserved(kSuite, "Expand");
}

constexpr platform::ExpandSuite kTable{Expand};

}  // namespace

const platform::ExpandSuite& ExpandSuiteTable() { return kTable; }

}  // namespace zelta::host
