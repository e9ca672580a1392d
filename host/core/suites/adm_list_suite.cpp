// ADM List Suite: the entry lists of the popups of the host's open dialogs.
#include "host/core/guarded_call.h"
#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/dialogs/dialog_manager.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kAdmListSuiteName;

// index runs from 0 to the number of entries (appending); any other is a bad parameter.
HostError ZELTA_CALL InsertEntry(platform::ListRef list, std::int32_t index,
                                 platform::EntryRef* entry) noexcept {
  if (entry != nullptr) *entry = nullptr;
  if (HostError e = EnterHostCall(kSuite, "InsertEntry")) return e;
  platform::ListObject* found = DialogManager::Instance().FindList(list);
  if (found == nullptr || entry == nullptr) return platform::kBadParameterError;
  return GuardedCall([&] {
    *entry = zelta::host::InsertEntry(*found, index);
    return *entry != nullptr ? platform::kNoError : platform::kBadParameterError;
  });
}

// 0 with no entry when nothing is selected.
HostError ZELTA_CALL GetSelectedEntry(platform::ListRef list, platform::EntryRef* entry) noexcept {
  if (entry != nullptr) *entry = nullptr;
  if (HostError e = EnterHostCall(kSuite, "GetSelectedEntry")) return e;
  platform::ListObject* found = DialogManager::Instance().FindList(list);
  if (found == nullptr || entry == nullptr) return platform::kBadParameterError;
  *entry = SelectedEntry(*found);
  return platform::kNoError;
}

constexpr platform::AdmListSuite kTable{InsertEntry, GetSelectedEntry};

}  // namespace

const platform::AdmListSuite& AdmListSuiteTable() { return kTable; }

}  // namespace zelta::host
