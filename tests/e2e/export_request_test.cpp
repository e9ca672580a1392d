// The export message asks for an operation: only the export and the write flag, each on its
// own, start an export; any other request is answered 0 without a dialog or a file.
#include <gtest/gtest.h>

#include <cstdint>

#include "host/core/host_session.h"
#include "host/preferences/active_preferences.h"
#include "platform/suite_catalog.h"
#include "tests/e2e/export_fixture.h"

namespace zelta::e2e {
namespace {

TEST_F(ExportTest, OnlyAnExportOrAWriteRequestExports) {
  const struct {
    std::uint32_t operation;
    bool exports;
  } cases[] = {
      {platform::kFileFormatExport, true},
      {platform::kFileFormatWrite, true},
      {0, false},
      {platform::kFileFormatExport | platform::kFileFormatWrite, false},  // as the format registers them
      {platform::kFileFormatExport | 1, false},
      {platform::kFileFormatWrite | 4, false},
      {1, false},
      {256, false},
      {1024, false},
      {0x80000200u, false},
      {0xFFFFFFFFu, false},
  };
  host::HostSession& session = host::HostSession::Instance();
  Open(DocumentOf({LayerOf({RectangleOf(0, 100, 100, 0, Fill(Rgb(0, 0, 1)))})}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    for (const std::string& file : ScratchFiles()) std::filesystem::remove(Scratch() / file);
    host::UsePreferenceStore(nullptr);
    const std::uint64_t dialogs = session.Gate().OperationCount(platform::kAdmDialogSuiteName, "Modal");

    EXPECT_EQ(ExportTo(ScratchPath("movie.zmv"), c.operation), platform::kNoError) << errorOutput_;
    EXPECT_EQ(session.Gate().OperationCount(platform::kAdmDialogSuiteName, "Modal") - dialogs,
              c.exports ? 1u : 0u);
    EXPECT_EQ(ScratchFiles(), c.exports ? std::vector<std::string>{"movie.zmv"} : std::vector<std::string>{});
    EXPECT_EQ(host::ActivePreferenceStore().Values().empty(), !c.exports);
  }
  EXPECT_EQ(errorOutput_, "");
}

}  // namespace
}  // namespace zelta::e2e
