// ADM Entry Suite: the entries of the popups of the host's open dialogs.
#include "host/core/guarded_call.h"
#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/dialogs/dialog_manager.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kAdmEntrySuiteName;

// Shared by the four calls below. They test the answer for null before touching the entry, because
// the reference comes from the plug-in.
platform::EntryObject* OpenEntry(platform::EntryRef entry) {
  return DialogManager::Instance().FindEntry(entry);
}

HostError ZELTA_CALL GetId(platform::EntryRef entry, std::int32_t* id) noexcept {
  // Set before anything can fail, so the caller reads 0 on every error. As 0 may also be a real
  // id, only the return code tells the two apart.
  if (id != nullptr) *id = 0;
  if (HostError e = EnterHostCall(kSuite, "GetId")) return e;
  const platform::EntryObject* found = OpenEntry(entry);
  if (found == nullptr || id == nullptr) return platform::kBadParameterError;
  *id = found->id;
  return platform::kNoError;
}

HostError ZELTA_CALL SetId(platform::EntryRef entry, std::int32_t id) noexcept {
  if (HostError e = EnterHostCall(kSuite, "SetId")) return e;
  platform::EntryObject* found = OpenEntry(entry);
  if (found == nullptr) return platform::kBadParameterError;
  // Stored as given, without a look at the other entries: two entries of one popup may end up with
  // the same id.
  found->id = id;
  return platform::kNoError;
}

// Selecting an entry deselects the others of its popup.
HostError ZELTA_CALL Select(platform::EntryRef entry, platform::HostBool select) noexcept {
  if (HostError e = EnterHostCall(kSuite, "Select")) return e;
  platform::EntryObject* found = OpenEntry(entry);
  if (found == nullptr) return platform::kBadParameterError;
  // Any non-zero value selects. The work is left to SelectEntry because it also touches the other
  // entries of the popup.
  SelectEntry(*found, select != 0);
  return platform::kNoError;
}

HostError ZELTA_CALL SetText(platform::EntryRef entry, const char* text) noexcept {
  if (HostError e = EnterHostCall(kSuite, "SetText")) return e;
  platform::EntryObject* found = OpenEntry(entry);
  if (found == nullptr || text == nullptr) return platform::kBadParameterError;
  // Copying the text may allocate and throw, which must not leave a noexcept function, so it runs
  // inside GuardedCall. The null check has to come first: a string cannot be assigned from a null
  // pointer.
  return GuardedCall([&] {
    found->text = text;
    return platform::kNoError;
  });
}

constexpr platform::AdmEntrySuite kTable{GetId, SetId, Select, SetText};

}  // namespace

const platform::AdmEntrySuite& AdmEntrySuiteTable() { return kTable; }

}  // namespace zelta::host
