/*
 * Ties the plug-in's Startup and Shutdown to one object's lifetime, with started_ recording
 * whether a Shutdown is still owed.
 */
#include "tools/zelta-export/plugin_session.h"

#include "host/core/error_text.h"
#include "host/core/plugin_load_error.h"
#include "platform/error_codes.h"

namespace zelta::cli {

PluginSession::PluginSession(const std::string& pluginPath) {
  try {
    plugin_ = std::make_unique<host::PluginInstance>(pluginPath);
  } catch (const host::PluginLoadError& error) {
    throw CommandFailure(error.what());
  }
  const platform::HostError started = plugin_->Startup();
  if (started != platform::kNoError) {
    // A constructor that throws does not run its destructor, so Shutdown is sent here; the startup
    // code is the one reported.
    plugin_->Shutdown();
    throw CommandFailure(pluginPath + ": the plug-in's Startup failed with code " +
                         host::DescribeHostError(started));
  }
  started_ = true;
}

PluginSession::~PluginSession() {
  if (started_) plugin_->Shutdown();
}

void PluginSession::Finish() {
  if (!started_) return;
  // Cleared before the call, so that the destructor sends no second Shutdown when the error below
  // is thrown.
  started_ = false;
  const platform::HostError result = plugin_->Shutdown();
  if (result != platform::kNoError) {
    throw CommandFailure(plugin_->Path() + ": the plug-in's Shutdown failed with code " +
                         host::DescribeHostError(result));
  }
}

}  // namespace zelta::cli
