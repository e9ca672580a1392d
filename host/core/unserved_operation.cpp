/*
 * Gives suite operations that have no host side one common way to answer: the call is registered,
 * a line naming suite and operation is logged, and a fixed result goes back. Unserved can be
 * stopped by the gate, and then logs nothing; UnservedValue only counts.
 */
#include "host/core/unserved_operation.h"

#include <string>

#include "host/core/host_session.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

void LogUnserved(const char* suite, const char* operation) noexcept {
  try {
    HostSession::Instance().Log(std::string(suite) + ": " + operation +
                                " is not available in the stand-in host");
  } catch (...) {
    // Losing the message must not change the answer.
  }
}

}  // namespace

platform::HostError Unserved(const char* suite, const char* operation) noexcept {
  if (platform::HostError e = EnterHostCall(suite, operation)) return e;
  LogUnserved(suite, operation);
  return platform::kCantHappenError;
}

platform::HostBool UnservedValue(const char* suite, const char* operation) noexcept {
  CountHostCall(suite, operation);
  LogUnserved(suite, operation);
  return 0;
}

}  // namespace zelta::host
