#pragma once
// A fresh host whose plug-in directory knows the built plug-in file, so that the dialog and
// string operations find its resources, with the dialog output captured.
#include <gtest/gtest.h>

#include <string>

#include "host/core/executable_path.h"
#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/core/utf8_path.h"
#include "host/dialogs/dialog_manager.h"

namespace zelta::host::testing {

inline std::string BuiltPluginPath() {
  return PathToUtf8(ExecutableDirectory() / ZELTA_PLUGIN_FILE);
}

class DialogSuiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Session().Reset();
    Dialogs().Reset();
    Dialogs().SetStandardOutput([this](std::string_view text) { standardOutput_ += text; });
    Dialogs().SetErrorOutput([this](std::string_view text) { errorOutput_ += text; });
    plugin_ = Session().Plugins().Add(BuiltPluginPath());
  }
  void TearDown() override {
    Session().Plugins().Remove(plugin_);
    Dialogs().Reset();
    Dialogs().SetStandardOutput(nullptr);
    Dialogs().SetErrorOutput(nullptr);
    Session().Reset();
  }

  static HostSession& Session() { return HostSession::Instance(); }
  static DialogManager& Dialogs() { return DialogManager::Instance(); }

  platform::PluginRef plugin_ = nullptr;
  std::string standardOutput_;
  std::string errorOutput_;
};

}  // namespace zelta::host::testing
