#include "tools/zelta-export/plugin_session.h"

#include <ostream>

#include "host/core/error_text.h"
#include "host/core/host_session.h"
#include "host/core/plugin_load_error.h"
#include "platform/error_codes.h"

namespace zelta::cli {
namespace {

void ShowHostOutputOn(std::ostream& err) {
  host::HostSession& session = host::HostSession::Instance();
  session.SetDiagnosticSink(
      [&err](std::string_view message) { err << "zelta-export: host: " << message << '\n'; });
  session.User().SetProgressSink([&err](const host::ProgressEvent& event) {
    switch (event.kind) {
      case host::ProgressEvent::Kind::kText:
        err << "progress: " << event.text << '\n';
        break;
      case host::ProgressEvent::Kind::kValue:
        err << "progress: " << event.current << " of " << event.maximum << '\n';
        break;
      case host::ProgressEvent::Kind::kClose:
        break;
    }
  });
}

void StopShowingHostOutput() {
  host::HostSession& session = host::HostSession::Instance();
  session.SetDiagnosticSink(nullptr);
  session.User().SetProgressSink(nullptr);
}

}  // namespace

PluginSession::PluginSession(const std::string& pluginPath, std::ostream& err) {
  ShowHostOutputOn(err);
  try {
    plugin_ = std::make_unique<host::PluginInstance>(pluginPath);
  } catch (const host::PluginLoadError& error) {
    StopShowingHostOutput();
    throw CommandFailure(error.what());
  }
  const platform::HostError started = plugin_->Startup();
  if (started != platform::kNoError) {
    plugin_->Shutdown();
    StopShowingHostOutput();
    throw CommandFailure(pluginPath + ": the plug-in's Startup failed with code " +
                         host::DescribeHostError(started));
  }
  started_ = true;
}

PluginSession::~PluginSession() {
  if (started_) plugin_->Shutdown();
  StopShowingHostOutput();
}

void PluginSession::Finish() {
  if (!started_) return;
  started_ = false;
  const platform::HostError result = plugin_->Shutdown();
  if (result != platform::kNoError) {
    throw CommandFailure(plugin_->Path() + ": the plug-in's Shutdown failed with code " +
                         host::DescribeHostError(result));
  }
}

}  // namespace zelta::cli
