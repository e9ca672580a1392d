// The run-time environment; the plug-in only tests that it is there.
#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kRuntimeSuiteName;
constexpr const char* kAppName = "Zelta Stand-in Host";

HostError ZELTA_CALL GetAppName(const char** name) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetAppName")) return e;
  if (name == nullptr) return platform::kBadParameterError;
  *name = kAppName;
  return platform::kNoError;
}

constexpr platform::RuntimeSuite kTable{GetAppName};

}  // namespace

const platform::RuntimeSuite& RuntimeSuiteTable() { return kTable; }

}  // namespace zelta::host
