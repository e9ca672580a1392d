// ADM Notifier Suite: the notifier the host passes with an item's notification.
#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/dialogs/dialog_manager.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kAdmNotifierSuiteName;

// Valid only while its notification runs.
HostError ZELTA_CALL GetDialog(platform::NotifierRef notifier,
                               platform::DialogRef* dialog) noexcept {
  if (dialog != nullptr) *dialog = nullptr;
  if (HostError e = EnterHostCall(kSuite, "GetDialog")) return e;
  const platform::NotifierObject* found = DialogManager::Instance().FindNotifier(notifier);
  if (found == nullptr || dialog == nullptr) return platform::kBadParameterError;
  *dialog = found->item->dialog;
  return platform::kNoError;
}

constexpr platform::AdmNotifierSuite kTable{GetDialog};

}  // namespace

const platform::AdmNotifierSuite& AdmNotifierSuiteTable() { return kTable; }

}  // namespace zelta::host
