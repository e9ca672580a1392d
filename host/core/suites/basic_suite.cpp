// The basic suite comes with every message: it hands out the other suites.
#include <cstring>

#include "host/core/guarded_call.h"
#include "host/core/host_session.h"
#include "host/core/suite_tables.h"

namespace zelta::host {
namespace {

using platform::HostError;

// Answers a plug-in's requests for other suites by passing name and version on to the session's
// suite registry, and compares strings for it. Acquire and release first pass EnterHostCall, which
// can refuse them, and then work inside GuardedCall; the comparison has no error to return, so it
// is merely counted.
constexpr const char* kSuite = "SP Basic Suite";

HostError ZELTA_CALL AcquireSuite(const char* name, std::int32_t version,
                                  const void** suite) noexcept {
  if (HostError e = EnterHostCall(kSuite, "AcquireSuite")) {
    // A refused call still clears the caller's pointer, so a plug-in that ignores the error finds
    // null and not a leftover value.
    if (suite != nullptr) *suite = nullptr;
    return e;
  }
  return GuardedCall(
      [&] { return HostSession::Instance().Suites().Acquire(name, version, suite); });
}

HostError ZELTA_CALL ReleaseSuite(const char* name, std::int32_t version) noexcept {
  if (HostError e = EnterHostCall(kSuite, "ReleaseSuite")) return e;
  return GuardedCall([&] { return HostSession::Instance().Suites().Release(name, version); });
}

platform::HostBool ZELTA_CALL IsEqual(const char* first, const char* second) noexcept {
  CountHostCall(kSuite, "IsEqual");
  // Null equals nothing here, not even another null; strcmp must not be given one.
  if (first == nullptr || second == nullptr) return 0;
  return std::strcmp(first, second) == 0 ? 1 : 0;
}

constexpr platform::BasicSuite kTable{AcquireSuite, ReleaseSuite, IsEqual};

}  // namespace

const platform::BasicSuite& BasicSuiteTable() { return kTable; }

}  // namespace zelta::host
