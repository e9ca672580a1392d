#pragma once
// The export's plug-in code run against the stand-in host in this process, as inside one
// entry call: a document opened in the host, the host's suites in the plug-in's slots, and
// every progress event the host was shown, in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "host/core/user_interaction.h"
#include "platform/host_types.h"
#include "plugin/options/export_settings.h"
#include "tests/e2e/document_json.h"

namespace zelta {

using e2e::Json;

// What an empty preference store and an untouched options dialog give.
ExportSettings DefaultSettings();
// The same with the four complex-object options off.
ExportSettings WithoutComplexObjects(ExportSettings settings);

class HostExportTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the document in the host; fails the test when the host refuses it.
  void Open(const Json& document);
  // Runs the export driver with a target in the test's folder.
  platform::HostError Export(const ExportSettings& settings, const std::string& fileName = "movie.zmv");

  // The progress events since the last call, " | " between them: "text" for the export's
  // text, any other text in single quotes, "<current>/<maximum>" and "close".
  std::string TakeProgress();
  // Runs at every progress event, after it is recorded.
  std::function<void(const host::ProgressEvent&)> onProgress_;

 private:
  std::filesystem::path scratch_;
  std::string progress_;
};

}  // namespace zelta
