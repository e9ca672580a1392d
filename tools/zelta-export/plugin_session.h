#pragma once
// A started plug-in for one command: loaded and started on construction, shut down on
// Finish (or, without a report, on destruction).
#include <memory>
#include <stdexcept>
#include <string>

#include "host/core/plugin_instance.h"

namespace zelta::cli {

// A command that could not be carried out; the message is for the user.
class CommandFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PluginSession {
 public:
  // Throws CommandFailure when the plug-in cannot be loaded or does not start; a plug-in that
  // fails to start is still sent Shutdown so that it can free what it allocated.
  explicit PluginSession(const std::string& pluginPath);
  PluginSession(const PluginSession&) = delete;
  PluginSession& operator=(const PluginSession&) = delete;
  ~PluginSession();

  host::PluginInstance& Plugin() { return *plugin_; }

  // Shuts the plug-in down; throws CommandFailure when it answers an error.
  void Finish();

 private:
  std::unique_ptr<host::PluginInstance> plugin_;
  bool started_ = false;
};

}  // namespace zelta::cli
