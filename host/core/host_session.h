#pragma once
// The one process-wide host. Suite functions are plain C functions without a context
// argument, so everything they touch lives here: the served suites, the call gate, the
// blocks handed out, the registrations, the known plug-ins, the open document and the test
// hooks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/block_tracker.h"
#include "host/core/call_gate.h"
#include "host/core/file_format_registry.h"
#include "host/core/menu_registry.h"
#include "host/core/plugin_directory.h"
#include "host/core/suite_registry.h"
#include "host/core/user_interaction.h"
#include "host/document/document.h"

namespace zelta::host {

using DiagnosticSink = std::function<void(std::string_view)>;

class HostSession {
 public:
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  static HostSession& Instance();

  SuiteRegistry& Suites() { return suites_; }
  CallGate& Gate() { return gate_; }
  BlockTracker& Blocks() { return blocks_; }
  MenuRegistry& MenuItems() { return menuItems_; }
  FileFormatRegistry& FileFormats() { return fileFormats_; }
  PluginDirectory& Plugins() { return plugins_; }
  UserInteraction& User() { return user_; }

  // The document the document suites work on; nullptr while none is open. Opening one
  // closes the one before; handles into a closed document must not be used again (its
  // objects are freed, and a new document may reuse their addresses).
  Document* CurrentDocument() { return document_.get(); }
  void OpenDocument(std::unique_ptr<Document> document) { document_ = std::move(document); }
  std::unique_ptr<Document> CloseDocument() { return std::move(document_); }

  // Calls into a plug-in in progress (they nest); Enter and Leave answer the new depth.
  int EnterPluginCall() { return ++pluginCallDepth_; }
  int LeavePluginCall() { return --pluginCallDepth_; }
  int PluginCallDepth() const { return pluginCallDepth_; }

  // Messages of the host itself, such as operations it cannot serve yet. Kept in order and
  // also passed to the sink when one is set.
  void Log(std::string message);
  const std::vector<std::string>& Diagnostics() const { return diagnostics_; }
  void SetDiagnosticSink(DiagnosticSink sink) { diagnosticSink_ = std::move(sink); }

  // Test hooks, the short way.
  void ArmFault(std::uint64_t k, platform::HostError code) { gate_.ArmFault(k, code); }
  void DisarmFaults() { gate_.DisarmFaults(); }
  std::uint64_t CallCount() const { return gate_.CallCount(); }
  std::uint64_t AcquireCount(const std::string& name) const { return suites_.AcquireCount(name); }
  std::uint64_t ReleaseCount(const std::string& name) const { return suites_.ReleaseCount(name); }
  std::uint64_t OutstandingAcquisitions() const { return suites_.OutstandingAcquisitions(); }
  void ServeNullSuite(const std::string& name) { suites_.ServeNullSuite(name); }
  void RefuseSuite(const std::string& name, platform::HostError code) {
    suites_.RefuseSuite(name, code);
  }

  // Back to a fresh host: counters, hooks, holdings, registrations, blocks (freed),
  // shown progress, diagnostics and the open document go; served suites, known plug-ins,
  // sinks and the depth of the plug-in calls in progress stay.
  void Reset();

 private:
  HostSession();

  SuiteRegistry suites_;
  CallGate gate_;
  BlockTracker blocks_;
  MenuRegistry menuItems_;
  FileFormatRegistry fileFormats_;
  PluginDirectory plugins_;
  UserInteraction user_;
  std::unique_ptr<Document> document_;
  std::vector<std::string> diagnostics_;
  DiagnosticSink diagnosticSink_;
  int pluginCallDepth_ = 0;
};

// The gate of the one session, for the suite functions: the first statement of every host
// operation answering an error code is
//   if (HostError e = EnterHostCall(suite, operation)) return e;
platform::HostError EnterHostCall(const char* suite, const char* operation) noexcept;
// ... and of every operation answering a value.
void CountHostCall(const char* suite, const char* operation) noexcept;

}  // namespace zelta::host
