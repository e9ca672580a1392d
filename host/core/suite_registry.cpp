/*
 * Answers suite requests from a table of one version per name and keeps count of what is out.
 * Serve fills served_; Acquire looks there after the two test hooks, and only a success touches
 * held_ and the counters. Release works from held_ alone, so a suite acquired before its served
 * entry was replaced can still be given back.
 */
#include "host/core/suite_registry.h"

#include "platform/error_codes.h"

namespace zelta::host {

void SuiteRegistry::Serve(const std::string& name, std::int32_t version, const void* table) {
  served_[name] = {version, table};
}

platform::HostError SuiteRegistry::Acquire(const char* name, std::int32_t version,
                                           const void** suite) {
  // Checked first because the next statement writes through it; every later refusal then leaves
  // the caller with a null table.
  if (suite == nullptr) return platform::kBadParameterError;
  *suite = nullptr;
  if (name == nullptr) return platform::kBadParameterError;

  const std::string key(name);
  // A refusal wins over a null-served entry for the same name, and both apply at whatever version
  // is asked.
  if (const auto refused = refused_.find(key); refused != refused_.end()) return refused->second;
  if (nullServed_.contains(key)) return platform::kNoError;

  const auto found = served_.find(key);
  if (found == served_.end() || found->second.first != version) {
    return platform::kSuiteNotFoundError;
  }
  ++held_[{key, version}];
  ++acquireCounts_[key];
  *suite = found->second.second;
  return platform::kNoError;
}

platform::HostError SuiteRegistry::Release(const char* name, std::int32_t version) {
  if (name == nullptr) return platform::kBadParameterError;
  const auto held = held_.find({name, version});
  if (held == held_.end()) return platform::kBadParameterError;
  if (--held->second == 0) held_.erase(held);
  // Counted by the caller's name, since held may have been erased just above.
  ++releaseCounts_[name];
  return platform::kNoError;
}

bool SuiteRegistry::IsServed(const std::string& name, std::int32_t version) const {
  const auto found = served_.find(name);
  return found != served_.end() && found->second.first == version;
}

std::uint64_t SuiteRegistry::AcquireCount(const std::string& name) const {
  const auto found = acquireCounts_.find(name);
  return found == acquireCounts_.end() ? 0 : found->second;
}

std::uint64_t SuiteRegistry::ReleaseCount(const std::string& name) const {
  const auto found = releaseCounts_.find(name);
  return found == releaseCounts_.end() ? 0 : found->second;
}

std::uint64_t SuiteRegistry::OutstandingAcquisitions() const {
  std::uint64_t total = 0;
  for (const auto& entry : held_) total += entry.second;
  return total;
}

void SuiteRegistry::ServeNullSuite(const std::string& name) { nullServed_.insert(name); }

void SuiteRegistry::RefuseSuite(const std::string& name, platform::HostError code) {
  refused_[name] = code;
}

void SuiteRegistry::ResetUse() {
  // What was acquired before this can no longer be released: Release answers kBadParameterError
  // until it is acquired again.
  held_.clear();
  acquireCounts_.clear();
  releaseCounts_.clear();
  refused_.clear();
  nullServed_.clear();
}

}  // namespace zelta::host
