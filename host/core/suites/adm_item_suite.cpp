// ADM Item Suite: the items of the host's open dialogs.
#include "host/core/guarded_call.h"
#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/dialogs/default_handling.h"
#include "host/dialogs/dialog_manager.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kAdmItemSuiteName;

// Shared by every call of this suite. The item reference comes from the plug-in, so each caller
// tests the answer for null before using it.
platform::ItemObject* OpenItem(platform::ItemRef item) {
  return DialogManager::Instance().FindItem(item);
}

// A null procedure takes the item's procedure away: it then gets the default handling.
HostError ZELTA_CALL SetNotifyProc(platform::ItemRef item, platform::ItemNotifyProc proc) noexcept {
  if (HostError e = EnterHostCall(kSuite, "SetNotifyProc")) return e;
  platform::ItemObject* found = OpenItem(item);
  if (found == nullptr) return platform::kBadParameterError;
  // Replaces whatever procedure was there; an item holds one at a time and the old one is not
  // handed back.
  found->notifyProc = proc;
  return platform::kNoError;
}

// Only inside a notification: the notifier must be the one the host passed.
HostError ZELTA_CALL DefaultNotify(platform::ItemRef item,
                                   platform::NotifierRef notifier) noexcept {
  if (HostError e = EnterHostCall(kSuite, "DefaultNotify")) return e;
  platform::ItemObject* found = OpenItem(item);
  // The notifier serves only as proof that a notification is running. It is not used further: the
  // handling below works from the item alone.
  if (found == nullptr || DialogManager::Instance().FindNotifier(notifier) == nullptr) {
    return platform::kBadParameterError;
  }
  DefaultHandling(*found);
  return platform::kNoError;
}

HostError ZELTA_CALL GetId(platform::ItemRef item, std::int32_t* id) noexcept {
  // Written before EnterHostCall, so a refused call also leaves 0. The same order is kept in the
  // other getters here, each with its own empty value: 0 or null.
  if (id != nullptr) *id = 0;
  if (HostError e = EnterHostCall(kSuite, "GetId")) return e;
  const platform::ItemObject* found = OpenItem(item);
  if (found == nullptr || id == nullptr) return platform::kBadParameterError;
  *id = found->id;
  return platform::kNoError;
}

HostError ZELTA_CALL GetDialog(platform::ItemRef item, platform::DialogRef* dialog) noexcept {
  if (dialog != nullptr) *dialog = nullptr;
  if (HostError e = EnterHostCall(kSuite, "GetDialog")) return e;
  const platform::ItemObject* found = OpenItem(item);
  if (found == nullptr || dialog == nullptr) return platform::kBadParameterError;
  *dialog = found->dialog;
  return platform::kNoError;
}

// Only popups have a list; for any other item the answer is 0 with no list.
HostError ZELTA_CALL GetList(platform::ItemRef item, platform::ListRef* list) noexcept {
  if (list != nullptr) *list = nullptr;
  if (HostError e = EnterHostCall(kSuite, "GetList")) return e;
  const platform::ItemObject* found = OpenItem(item);
  // The list stays owned by its item, and the plug-in gets a bare pointer to it. An item without a
  // list gives null together with kNoError, so callers have to test the list as well as the return
  // code.
  if (found == nullptr || list == nullptr) return platform::kBadParameterError;
  *list = found->list.get();
  return platform::kNoError;
}

HostError ZELTA_CALL Enable(platform::ItemRef item, platform::HostBool enable) noexcept {
  if (HostError e = EnterHostCall(kSuite, "Enable")) return e;
  platform::ItemObject* found = OpenItem(item);
  if (found == nullptr) return platform::kBadParameterError;
  // Any non-zero value enables. Only the flag changes here; no notification is sent from this
  // function.
  found->enabled = enable != 0;
  return platform::kNoError;
}

HostError ZELTA_CALL SetText(platform::ItemRef item, const char* text) noexcept {
  if (HostError e = EnterHostCall(kSuite, "SetText")) return e;
  platform::ItemObject* found = OpenItem(item);
  // A null text is refused and the old text stays. An empty string is accepted and clears it.
  if (found == nullptr || text == nullptr) return platform::kBadParameterError;
  // The assignment copies the characters into the item and may throw when memory runs out.
  // GuardedCall keeps that from crossing the noexcept boundary.
  return GuardedCall([&] {
    found->text = text;
    return platform::kNoError;
  });
}

HostError ZELTA_CALL GetBooleanValue(platform::ItemRef item, platform::HostBool* value) noexcept {
  if (value != nullptr) *value = 0;
  if (HostError e = EnterHostCall(kSuite, "GetBooleanValue")) return e;
  const platform::ItemObject* found = OpenItem(item);
  // An item that was never checked and a failed call both leave 0 in value, so the return code
  // decides which it was.
  if (found == nullptr || value == nullptr) return platform::kBadParameterError;
  *value = found->checked ? 1 : 0;
  return platform::kNoError;
}

// Sets this item only: radio buttons exclude each other when the user clicks them, not when
// the plug-in sets them.
HostError ZELTA_CALL SetBooleanValue(platform::ItemRef item, platform::HostBool value) noexcept {
  if (HostError e = EnterHostCall(kSuite, "SetBooleanValue")) return e;
  platform::ItemObject* found = OpenItem(item);
  if (found == nullptr) return platform::kBadParameterError;
  // Stored as a plain flag, so GetBooleanValue reads back exactly 1 after any non-zero value:
  // setting 5 gives 1.
  found->checked = value != 0;
  return platform::kNoError;
}

// Positional, in the member order of AdmItemSuite. Enable and SetBooleanValue have the same
// signature, so swapping those two would still compile and quietly exchange their effects.
constexpr platform::AdmItemSuite kTable{SetNotifyProc, DefaultNotify,   GetId,
                                        GetDialog,     GetList,         Enable,
                                        SetText,       GetBooleanValue, SetBooleanValue};

}  // namespace

const platform::AdmItemSuite& AdmItemSuiteTable() { return kTable; }

}  // namespace zelta::host
