#pragma once
// The suites the host serves, by name and version, and the book-keeping of who holds what.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/host_types.h"

namespace zelta::host {

class SuiteRegistry {
 public:
  void Serve(const std::string& name, std::int32_t version, const void* table);

  // Unknown name, or a known name at another version: kSuiteNotFoundError and a null table.
  platform::HostError Acquire(const char* name, std::int32_t version, const void** suite);
  // Releasing what is not held answers kBadParameterError.
  platform::HostError Release(const char* name, std::int32_t version);

  bool IsServed(const std::string& name, std::int32_t version) const;

  // Successful acquisitions and releases, per suite name.
  std::uint64_t AcquireCount(const std::string& name) const;
  std::uint64_t ReleaseCount(const std::string& name) const;
  // Acquisitions not yet released, over all suites.
  std::uint64_t OutstandingAcquisitions() const;

  // Test hooks. A null-served suite is acquired with 0 and a null table (the host lacks
  // it); a refused one answers the code. Neither counts as an acquisition.
  void ServeNullSuite(const std::string& name);
  void RefuseSuite(const std::string& name, platform::HostError code);

  // Forgets counters, holdings and hooks; the served tables stay.
  void ResetUse();

 private:
  using Key = std::pair<std::string, std::int32_t>;

  std::map<std::string, std::pair<std::int32_t, const void*>> served_;
  std::map<Key, std::uint64_t> held_;
  std::map<std::string, std::uint64_t> acquireCounts_;
  std::map<std::string, std::uint64_t> releaseCounts_;
  std::map<std::string, platform::HostError> refused_;
  std::set<std::string> nullServed_;
};

}  // namespace zelta::host
