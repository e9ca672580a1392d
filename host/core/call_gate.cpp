/*
 * Counts host calls and fails the armed one. Enter's slow path and Count both go through Advance,
 * which keeps the statistics and decides whether the fault is due; only EnterSlowly turns that
 * into an error code.
 */
#include "host/core/call_gate.h"

namespace zelta::host {

bool CallGate::Advance(const char* suite, const char* operation) noexcept {
  ++callCount_;
  if (suite == lastSuite_ && operation == lastOperation_) {
    ++*lastCount_;
  } else {
    try {
      // Assigned before the cached names, so if the insertion throws, names and counter still
      // belong together.
      lastCount_ = &operationCounts_[{suite, operation}];
      lastSuite_ = suite;
      lastOperation_ = operation;
      ++*lastCount_;
    } catch (...) {
      // Only the per-operation statistics are lost; the call itself goes on.
    }
  }
  if (faultAt_ == 0) return false;
  ++callsSinceArmed_;
  if (callsSinceArmed_ != faultAt_) return false;
  // Disarms itself, so with k = 3 the third call is hit and the fourth goes on.
  faultAt_ = 0;
  return true;
}

platform::HostError CallGate::EnterSlowly(const char* suite, const char* operation) noexcept {
  if (!Advance(suite, operation)) return 0;
  faultFired_ = true;
  try {
    faultedOperation_ = std::string(suite) + "/" + operation;
  } catch (...) {
    faultedOperation_.clear();
  }
  return faultCode_;
}

void CallGate::Count(const char* suite, const char* operation) noexcept {
  Advance(suite, operation);
}

void CallGate::ArmFault(std::uint64_t k, platform::HostError code) {
  faultAt_ = k;
  faultCode_ = code;
  callsSinceArmed_ = 0;
  faultFired_ = false;
  faultedOperation_.clear();
}

void CallGate::DisarmFaults() {
  faultAt_ = 0;
  callsSinceArmed_ = 0;
}

std::uint64_t CallGate::OperationCount(const std::string& suite,
                                       const std::string& operation) const {
  std::uint64_t count = 0;
  for (const auto& [names, calls] : operationCounts_) {
    // Compares text, adding up entries whose equal names lie at different addresses.
    if (suite == names.first && operation == names.second) count += calls;
  }
  return count;
}

void CallGate::Reset() { *this = CallGate{}; }

}  // namespace zelta::host
