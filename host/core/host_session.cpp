/*
 * Builds the one session on first use, fills its suite registry and leads the suite functions to
 * its call gate.
 */
#include "host/core/host_session.h"

#include <utility>

#include "host/core/served_suites.h"

namespace zelta::host {

HostSession::HostSession() {
  for (const ServedSuite& suite : ServedSuites())
    suites_.Serve(suite.name, suite.version, suite.table);
}

HostSession& HostSession::Instance() {
  static HostSession session;
  return session;
}

void HostSession::Log(std::string message) {
  // The sink must see the message before the next line moves it away.
  if (diagnosticSink_) diagnosticSink_(message);
  diagnostics_.push_back(std::move(message));
}

void HostSession::Reset() {
  // The served suites have to survive this, since only the constructor adds them and it runs once.
  suites_.ResetUse();
  gate_.Reset();
  blocks_.Reset();
  menuItems_.Clear();
  fileFormats_.Clear();
  user_.Reset();
  document_.reset();
  diagnostics_.clear();
}

platform::HostError EnterHostCall(const char* suite, const char* operation) noexcept {
  return HostSession::Instance().Gate().Enter(suite, operation);
}

void CountHostCall(const char* suite, const char* operation) noexcept {
  HostSession::Instance().Gate().Count(suite, operation);
}

}  // namespace zelta::host
