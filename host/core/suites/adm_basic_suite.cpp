// ADM Basic Suite: acquirable now; its operations wait for the dialog manager of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kAdmBasicSuiteName;

HostError ZELTA_CALL GetIndexString(platform::PluginRef, std::int32_t, std::int32_t, char*,
                                    std::int32_t) noexcept {
  return Unserved(kSuite, "GetIndexString");
}

constexpr platform::AdmBasicSuite kTable{GetIndexString};

}  // namespace

const platform::AdmBasicSuite& AdmBasicSuiteTable() { return kTable; }

}  // namespace zelta::host
