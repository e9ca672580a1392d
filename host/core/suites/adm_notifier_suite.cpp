// ADM Notifier Suite: acquirable now; its operations wait for the dialog manager of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kAdmNotifierSuiteName;

HostError ZELTA_CALL GetDialog(platform::NotifierRef, platform::DialogRef*) noexcept {
  return Unserved(kSuite, "GetDialog");
}

constexpr platform::AdmNotifierSuite kTable{GetDialog};

}  // namespace

const platform::AdmNotifierSuite& AdmNotifierSuiteTable() { return kTable; }

}  // namespace zelta::host
