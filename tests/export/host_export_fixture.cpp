/*
 * Drives the export inside the test process and records what the host shows. SetUp resets the
 * shared host session, attaches a progress recorder and only then acquires the host's suites for
 * the plug-in. A test then opens a document, exports it into a scratch folder of its own and takes
 * the recorded progress. TearDown releases the suites, checks that none is still held and detaches
 * the recorder.
 */
#include "tests/export/host_export_fixture.h"

#include <system_error>

#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/core/utf8_path.h"
#include "host/document/document_loader.h"
#include "plugin/export/export_driver.h"
#include "plugin/shell/host_services.h"
#if ZELTA_HOST_TEXT
#include "host/text/text_services.h"
#endif
#if ZELTA_HOST_RENDER
#include "host/render/rasterize_service.h"
#endif

namespace zelta {
namespace {

// create_directory returns false when the folder exists, so a leftover "-0" moves the test on to
// "-1". Other failures throw, which ends the otherwise unbounded loop.
std::filesystem::path NewScratchFolder() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string("zelta-export-") + test->test_suite_name() + "-" + test->name();
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0;; ++attempt) {
    const std::filesystem::path folder = base / (name + "-" + std::to_string(attempt));
    if (std::filesystem::create_directory(folder)) return folder;
  }
}

}  // namespace

ExportSettings DefaultSettings() { return {45, 150, 3, Jpeg, 0, 0, 1, 1, 1, 0, MatchContent}; }

// Works on a by-value copy, so the caller's settings stay unchanged.
ExportSettings WithoutComplexObjects(ExportSettings settings) {
  settings.exportGradientMeshes = 0;
  settings.exportPatterns = 0;
  settings.exportText = 0;
  settings.exportChartItems = 0;
  return settings;
}

void HostExportTest::SetUp() {
#if ZELTA_HOST_TEXT
  host::InstallTextServices();
#endif
  host::HostSession& session = host::HostSession::Instance();
  session.Reset();
#if ZELTA_HOST_RENDER
  host::InstallRasterizeService();
#endif
  // The sink captures this, so TearDown must detach it before the fixture is destroyed.
  session.User().SetProgressSink([this](const host::ProgressEvent& event) {
    // No separator goes before the first event: a text, then value 1 of 150000, gives "text |
    // 1/150000".
    if (!progress_.empty()) progress_ += " | ";
    switch (event.kind) {
      case host::ProgressEvent::Kind::kText:
        progress_ += event.text == "Writing Zelta ZMV file..." ? std::string("text") : "'" + event.text + "'";
        break;
      case host::ProgressEvent::Kind::kValue:
        progress_ += std::to_string(event.current) + "/" + std::to_string(event.maximum);
        break;
      case host::ProgressEvent::Kind::kClose:
        progress_ += "close";
        break;
    }
    if (onProgress_) onProgress_(event);
  });
  scratch_ = NewScratchFolder();
  ResetSuiteNesting();
  ASSERT_EQ(AcquireHostServices(host::BasicSuiteTable()), platform::kNoError);
}

void HostExportTest::TearDown() {
  host::HostSession& session = host::HostSession::Instance();
  ReleaseHostServices(host::BasicSuiteTable());
  EXPECT_EQ(session.OutstandingAcquisitions(), 0u);
  session.User().SetProgressSink(nullptr);
  session.CloseDocument();
  session.Reset();
  // With an error code, remove_all reports a failed deletion without throwing, so cleanup can't
  // fail the test.
  std::error_code ignored;
  std::filesystem::remove_all(scratch_, ignored);
}

void HostExportTest::Open(const Json& document) {
  host::DocumentLoad load = host::LoadDocumentText(document.dump());
  // A refused document returns here, before the null pointer could reach the session.
  ASSERT_NE(load.document, nullptr) << load.error;
  host::HostSession::Instance().OpenDocument(std::move(load.document));
}

platform::HostError HostExportTest::Export(const ExportSettings& settings, const std::string& fileName) {
  // The temporary UTF-8 string lives until ExportDriver returns.
  return ExportDriver(host::PathToUtf8(scratch_ / fileName).c_str(), settings);
}

std::string HostExportTest::TakeProgress() {
  // Swapping with an empty string also clears the record for the next export.
  std::string taken;
  taken.swap(progress_);
  return taken;
}

}  // namespace zelta
