#pragma once
// Every host operation passes through the gate first: it counts the calls and, when a test
// has armed it, makes exactly one chosen call fail with a chosen code.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/host_types.h"

namespace zelta::host {

class CallGate {
 public:
  // For operations that answer an error code: 0 to go on, or the armed fault's code. A run
  // of one operation without an armed fault (a colour conversion per pixel) takes the short
  // way here.
  platform::HostError Enter(const char* suite, const char* operation) noexcept {
    if (faultAt_ == 0 && suite == lastSuite_ && operation == lastOperation_) {
      ++callCount_;
      ++*lastCount_;
      return 0;
    }
    return EnterSlowly(suite, operation);
  }
  // For operations that answer a value: counted like the others but never failed.
  void Count(const char* suite, const char* operation) noexcept;

  // The k-th host operation (1-based, counted from now) answers code instead of running.
  // If that call answers a value it cannot fail, and the fault is spent without effect.
  void ArmFault(std::uint64_t k, platform::HostError code);
  void DisarmFaults();

  // Host operations since the last Reset.
  std::uint64_t CallCount() const { return callCount_; }
  std::uint64_t OperationCount(const std::string& suite, const std::string& operation) const;
  bool FaultFired() const { return faultFired_; }
  // "<suite>/<operation>" of the call the fault hit; empty when none.
  const std::string& FaultedOperation() const { return faultedOperation_; }

  void Reset();

 private:
  platform::HostError EnterSlowly(const char* suite, const char* operation) noexcept;
  // Advances the counters; true when this call is the armed one.
  bool Advance(const char* suite, const char* operation) noexcept;

  std::uint64_t callCount_ = 0;
  std::uint64_t callsSinceArmed_ = 0;
  std::uint64_t faultAt_ = 0;  // 0: disarmed
  platform::HostError faultCode_ = 0;
  bool faultFired_ = false;
  std::string faultedOperation_;
  // Keyed by the names' addresses: every operation passes the same two literals each time,
  // and counting must stay cheap on the path of every host call.
  std::map<std::pair<const char*, const char*>, std::uint64_t> operationCounts_;
  // The counter of the operation called last: a run of one operation skips the lookup. Map
  // entries stay where they are.
  const char* lastSuite_ = nullptr;
  const char* lastOperation_ = nullptr;
  std::uint64_t* lastCount_ = nullptr;
};

}  // namespace zelta::host
