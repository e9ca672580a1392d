/*
 * Connects the host's singletons to two streams by installing callbacks that end in WriteOutput or
 * WriteError, or in the progress bar. Both writers finish the bar first, so text never lands in
 * the middle of it.
 */
#include "tools/zelta-export/host_output.h"

#include <ostream>
#include <string>

#include "host/core/host_session.h"
#include "host/dialogs/dialog_manager.h"
#include "host/urls/url_opener.h"

namespace zelta::cli {

HostOutput::HostOutput(std::ostream& out, std::ostream& err, bool showProgress)
    : out_(out), err_(err), progress_(err) {
  host::HostSession& session = host::HostSession::Instance();
  // The callbacks here capture this, so the object must stay at one address and outlive their use;
  // that is why it cannot be copied and why the destructor clears them.
  session.SetDiagnosticSink([this](std::string_view message) {
    WriteError("zelta-export: host: " + std::string(message) + "\n");
  });
  if (showProgress) {
    session.User().SetProgressSink([this](const host::ProgressEvent& event) { progress_.Show(event); });
  }
  host::DialogManager& dialogs = host::DialogManager::Instance();
  dialogs.SetStandardOutput([this](std::string_view text) { WriteOutput(text); });
  dialogs.SetErrorOutput([this](std::string_view text) { WriteError(text); });
  host::UrlOpener::Instance().SetPrintSink([this](std::string_view text) { WriteOutput(text); });
}

HostOutput::~HostOutput() {
  // Ends a bar still on screen before the callbacks go. The progress sink is cleared even if it
  // was never set.
  progress_.Finish();
  host::HostSession& session = host::HostSession::Instance();
  session.SetDiagnosticSink(nullptr);
  session.User().SetProgressSink(nullptr);
  host::DialogManager& dialogs = host::DialogManager::Instance();
  dialogs.SetStandardOutput(nullptr);
  dialogs.SetErrorOutput(nullptr);
  host::UrlOpener::Instance().SetPrintSink(nullptr);
}

void HostOutput::Error(std::string_view message) {
  WriteError("zelta-export: " + std::string(message) + "\n");
}

void HostOutput::Line(std::string_view message) { WriteOutput(std::string(message) + "\n"); }

void HostOutput::WriteOutput(std::string_view text) {
  progress_.Finish();
  // Flushed at once, so that lines on the two streams appear in the order they were written.
  out_ << text << std::flush;
}

void HostOutput::WriteError(std::string_view text) {
  progress_.Finish();
  err_ << text << std::flush;
}

}  // namespace zelta::cli
