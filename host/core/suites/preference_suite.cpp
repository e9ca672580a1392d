// AI Preference Suite over the host's active preference store (host/preferences): typed
// values by section and key; a read leaves the caller's default when the key is missing or
// holds the other type. A write reaches the store's file when the plug-in call that made it
// returns (host/core/plugin_call_scope.h), or at once when no call is running.
#include "host/core/guarded_call.h"
#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/preferences/active_preferences.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kPreferenceSuiteName;
// The value is kept for this session, but the preference file could not be written.
constexpr HostError kPreferenceNotSavedError = platform::FourCharCode('!', 'P', 'R', 'F');

HostError AnswerOf(PutResult result) {
  switch (result) {
    case PutResult::kSaved:
    case PutResult::kHeld: return platform::kNoError;
    case PutResult::kBadName: return platform::kBadParameterError;
    case PutResult::kNotSaved: break;
  }
  return kPreferenceNotSavedError;
}

HostError ZELTA_CALL GetBooleanPreference(const char* section, const char* key,
                                          platform::HostBool* value) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetBooleanPreference")) return e;
  if (section == nullptr || key == nullptr || value == nullptr) return platform::kBadParameterError;
  return GuardedCall([&] {
    if (const auto stored = ActivePreferenceStore().GetBoolean(section, key))
      *value = *stored ? 1 : 0;
    return platform::kNoError;
  });
}

HostError ZELTA_CALL PutBooleanPreference(const char* section, const char* key,
                                          platform::HostBool value) noexcept {
  if (HostError e = EnterHostCall(kSuite, "PutBooleanPreference")) return e;
  if (section == nullptr || key == nullptr) return platform::kBadParameterError;
  return GuardedCall(
      [&] { return AnswerOf(ActivePreferenceStore().PutBoolean(section, key, value != 0)); });
}

HostError ZELTA_CALL GetIntegerPreference(const char* section, const char* key,
                                          std::int32_t* value) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetIntegerPreference")) return e;
  if (section == nullptr || key == nullptr || value == nullptr) return platform::kBadParameterError;
  return GuardedCall([&] {
    if (const auto stored = ActivePreferenceStore().GetInteger(section, key)) *value = *stored;
    return platform::kNoError;
  });
}

HostError ZELTA_CALL PutIntegerPreference(const char* section, const char* key,
                                          std::int32_t value) noexcept {
  if (HostError e = EnterHostCall(kSuite, "PutIntegerPreference")) return e;
  if (section == nullptr || key == nullptr) return platform::kBadParameterError;
  return GuardedCall(
      [&] { return AnswerOf(ActivePreferenceStore().PutInteger(section, key, value)); });
}

constexpr platform::PreferenceSuite kTable{GetBooleanPreference, PutBooleanPreference,
                                           GetIntegerPreference, PutIntegerPreference};

}  // namespace

const platform::PreferenceSuite& PreferenceSuiteTable() { return kTable; }

}  // namespace zelta::host
