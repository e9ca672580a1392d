// AI Custom Color Suite: acquirable now; its operations wait for the document model of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kCustomColorSuiteName;

HostError ZELTA_CALL GetCustomColor(platform::CustomColorHandle, platform::CustomColor*) noexcept {
  return Unserved(kSuite, "GetCustomColor");
}

constexpr platform::CustomColorSuite kTable{GetCustomColor};

}  // namespace

const platform::CustomColorSuite& CustomColorSuiteTable() { return kTable; }

}  // namespace zelta::host
