// ADM List Suite: acquirable now; its operations wait for the dialog manager of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kAdmListSuiteName;

HostError ZELTA_CALL InsertEntry(platform::ListRef, std::int32_t, platform::EntryRef*) noexcept {
  return Unserved(kSuite, "InsertEntry");
}

HostError ZELTA_CALL GetSelectedEntry(platform::ListRef, platform::EntryRef*) noexcept {
  return Unserved(kSuite, "GetSelectedEntry");
}

constexpr platform::AdmListSuite kTable{InsertEntry, GetSelectedEntry};

}  // namespace

const platform::AdmListSuite& AdmListSuiteTable() { return kTable; }

}  // namespace zelta::host
