// Progress, the cancel request and number texts.
#include "host/core/decimal_text.h"
#include "host/core/guarded_call.h"
#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kUserSuiteName;

platform::HostBool ZELTA_CALL Cancel() noexcept {
  // The answer is a truth value with no room for an error code, so the call is counted here
  // instead of passing EnterHostCall, which could refuse it.
  CountHostCall(kSuite, "Cancel");
  // Asking is not free of effects: each call is one poll and moves the CancelFromPoll hook one
  // step on.
  return HostSession::Instance().User().PollCancel() ? 1 : 0;
}

// The values are shown as given: the plug-in's scaled 32-bit products may wrap, and a
// progress display has no business refusing them.
HostError ZELTA_CALL UpdateProgress(std::int32_t current, std::int32_t maximum) noexcept {
  if (HostError e = EnterHostCall(kSuite, "UpdateProgress")) return e;
  // The function is noexcept, so an exception leaving it would end the program; the sink that
  // Report runs may throw, hence the guard around the body.
  return GuardedCall([&] {
    HostSession::Instance().User().Report({ProgressEvent::Kind::kValue, current, maximum, {}});
    return platform::kNoError;
  });
}

HostError ZELTA_CALL SetProgressText(const char* text) noexcept {
  if (HostError e = EnterHostCall(kSuite, "SetProgressText")) return e;
  // Must come before the event is built, since a std::string may not be made from a null pointer.
  if (text == nullptr) return platform::kBadParameterError;
  return GuardedCall([&] {
    // The event copies the text and Report keeps a copy of its own, so the plug-in's buffer is
    // needed only during the call.
    HostSession::Instance().User().Report({ProgressEvent::Kind::kText, 0, 0, text});
    return platform::kNoError;
  });
}

HostError ZELTA_CALL CloseProgress() noexcept {
  if (HostError e = EnterHostCall(kSuite, "CloseProgress")) return e;
  return GuardedCall([&] {
    HostSession::Instance().User().Report({ProgressEvent::Kind::kClose, 0, 0, {}});
    return platform::kNoError;
  });
}

// An unreadable text leaves *value as it was.
HostError ZELTA_CALL StringToReal(const unsigned char* text, float* value) noexcept {
  if (HostError e = EnterHostCall(kSuite, "StringToReal")) return e;
  if (text == nullptr || value == nullptr) return platform::kBadParameterError;
  return GuardedCall([&] {
    // The text carries its length in its first byte and needs no NUL: the bytes 3, '1', '.', '5'
    // give the view "1.5". The byte is unsigned, so lengths up to 255 are read correctly, and 0
    // gives an empty view.
    const std::string_view characters(reinterpret_cast<const char*>(text + 1), text[0]);
    const auto parsed = ParseDecimal(characters);
    if (!parsed) return platform::kBadParameterError;
    *value = *parsed;
    return platform::kNoError;
  });
}

constexpr platform::UserSuite kTable{Cancel, UpdateProgress, SetProgressText, CloseProgress,
                                     StringToReal};

}  // namespace

const platform::UserSuite& UserSuiteTable() { return kTable; }

}  // namespace zelta::host
