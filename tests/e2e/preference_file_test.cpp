// The preference file around an export: the options confirmed with OK reach the file once,
// when the host's call into the plug-in returns, and until then the file is the one before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/core/host_session.h"
#include "host/preferences/active_preferences.h"
#include "tests/e2e/export_fixture.h"

namespace zelta::e2e {
namespace {

using host::Click;
using host::SetCheck;

constexpr const char* kSection = "ZeltaWriterPlugin";
constexpr std::int32_t kCancel = 2;
constexpr std::int32_t kLosslessRadio = 1002;
constexpr std::int32_t kProtectCheck = 1011;
constexpr const char* kPreviousFile = "[ZeltaWriterPlugin]\ncbChartItems = bool:true\n";

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Runs code in the middle of the export: the art walk reports progress for every object.
class DuringTheExport {
 public:
  explicit DuringTheExport(std::function<void()> action) {
    host::HostSession::Instance().User().SetProgressSink(
        [action = std::move(action)](const host::ProgressEvent&) { action(); });
  }
  ~DuringTheExport() { host::HostSession::Instance().User().SetProgressSink(nullptr); }
  DuringTheExport(const DuringTheExport&) = delete;
  DuringTheExport& operator=(const DuringTheExport&) = delete;
};

Json OneRectangle() {
  return DocumentOf({LayerOf({RectangleOf(100, 700, 200, 600, Fill(Rgb(0, 0, 1)))})});
}

class PreferenceFileTest : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    file_ = Scratch() / "preferences";
    WriteText(file_, kPreviousFile);
    host::UsePreferenceStore(std::make_unique<host::PreferenceStore>(file_, nullptr));
    Open(OneRectangle());
  }
  static const host::PreferenceStore& Store() { return host::ActivePreferenceStore(); }

  std::filesystem::path file_;
};

TEST_F(PreferenceFileTest, TheConfirmedOptionsReachTheFileOnceWhenTheCallReturns) {
  std::optional<std::string> fileDuringTheCall;
  std::optional<bool> storedDuringTheCall;
  const DuringTheExport observe([&] {
    if (fileDuringTheCall) return;
    fileDuringTheCall = ReadText(file_);
    storedDuringTheCall = Store().GetBoolean(kSection, "rbLZW");
  });
  SetOptions({Click(kLosslessRadio)});
  ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;

  // After OK the plug-in has stored its fourteen options, the driver is at work, and a crash
  // now would leave the file as it was.
  ASSERT_TRUE(fileDuringTheCall.has_value());
  EXPECT_EQ(*fileDuringTheCall, kPreviousFile);
  EXPECT_EQ(storedDuringTheCall, true);

  EXPECT_EQ(Store().WriteCount(), 1u);
  const host::PreferenceStore reread(file_, nullptr);
  EXPECT_EQ(reread.Values().size(), 14u);
  EXPECT_EQ(reread.GetBoolean(kSection, "rbLZW"), true);
  EXPECT_EQ(reread.GetBoolean(kSection, "cbChartItems"), true);  // read, shown, saved again
  EXPECT_EQ(ScratchFiles(), (std::vector<std::string>{"movie.zmv", "preferences"}));
}

TEST_F(PreferenceFileTest, AFailedExportKeepsTheChoiceAndACancelledOneWritesNothing) {
  struct Case {
    const char* name;
    std::vector<host::UserAction> actions;
    std::string target;
    platform::HostError result;
    std::uint64_t writes;
  };
  const Case cases[] = {
      {"failed", {SetCheck(kProtectCheck, true)}, ScratchPath("missing/movie.zmv"),
       platform::FourCharCode('W', 'R', 'I', 'T'), 1},
      {"cancelled", {SetCheck(kProtectCheck, true), Click(kCancel)}, ScratchPath("movie.zmv"),
       platform::kNoError, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(file_, kPreviousFile);
    host::UsePreferenceStore(std::make_unique<host::PreferenceStore>(file_, nullptr));
    SetOptions(c.actions);
    EXPECT_EQ(ExportTo(c.target), c.result);
    EXPECT_EQ(Store().WriteCount(), c.writes);
    EXPECT_EQ(host::PreferenceStore(file_, nullptr).GetBoolean(kSection, "cbExportProtected"),
              c.writes == 0 ? std::nullopt : std::optional<bool>(true));
  }
}

TEST_F(PreferenceFileTest, AnExportWithTheOptionsTheFileHoldsDoesNotWriteIt) {
  SetOptions({Click(kLosslessRadio)});
  ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
  ASSERT_EQ(Store().WriteCount(), 1u);
  const std::string stored = ReadText(file_);

  host::UsePreferenceStore(std::make_unique<host::PreferenceStore>(file_, nullptr));
  ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
  EXPECT_EQ(Store().WriteCount(), 0u);
  EXPECT_EQ(ReadText(file_), stored);
}

TEST_F(PreferenceFileTest, ANestedExportWritesNothingUntilTheOutermostCallReturns) {
  platform::HostError nestedResult = platform::kCantHappenError;
  std::optional<std::string> fileAfterTheNestedCall;
  std::uint64_t writesAfterTheNestedCall = 0;
  const DuringTheExport nest([&] {
    if (fileAfterTheNestedCall || host::HostSession::Instance().PluginCallDepth() != 1) return;
    // The host calls the plug-in again while the first export runs; its dialog starts from
    // the options the first one stored and adds protection.
    SetOptions({SetCheck(kProtectCheck, true)});
    nestedResult = Export("nested.zmv");
    fileAfterTheNestedCall = ReadText(file_);
    writesAfterTheNestedCall = Store().WriteCount();
  });
  SetOptions({Click(kLosslessRadio)});
  ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;

  EXPECT_EQ(nestedResult, platform::kNoError);
  EXPECT_EQ(fileAfterTheNestedCall, kPreviousFile);
  EXPECT_EQ(writesAfterTheNestedCall, 0u);
  EXPECT_EQ(Store().WriteCount(), 1u);
  const host::PreferenceStore reread(file_, nullptr);
  EXPECT_EQ(reread.GetBoolean(kSection, "rbLZW"), true);
  EXPECT_EQ(reread.GetBoolean(kSection, "cbExportProtected"), true);
  EXPECT_EQ(ScratchFiles(), (std::vector<std::string>{"movie.zmv", "nested.zmv", "preferences"}));
}

#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
// A real end of the process in the middle of the export, after the options were stored: a
// crash (gone on the spot, no destructor or exit handler run) leaves the previous file, a host
// that exits keeps the options on its way out. (Windows runs a death test in a fresh process
// that would make a scratch folder of its own.)
TEST_F(PreferenceFileTest, AProcessEndingInTheMiddleOfACallLeavesAWholeFile) {
  constexpr int kEnded = 86;
  struct Case {
    const char* name;
    void (*end)(int);
    std::optional<bool> storedAfterwards;
  };
  const Case cases[] = {
      {"crash", std::_Exit, std::nullopt},
      {"exit", std::exit, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(file_, kPreviousFile);
    EXPECT_EXIT(
        {
          host::UsePreferenceStore(std::make_unique<host::PreferenceStore>(file_, nullptr));
          const DuringTheExport end([&c] {
            if (Store().GetBoolean(kSection, "rbLZW") == true) c.end(kEnded);
          });
          SetOptions({Click(kLosslessRadio)});
          Export();
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(kEnded), "");
    const host::PreferenceStore reread(file_, nullptr);
    EXPECT_EQ(reread.GetBoolean(kSection, "rbLZW"), c.storedAfterwards);
    EXPECT_EQ(reread.GetBoolean(kSection, "cbChartItems"), true);
    std::vector<std::string> preferenceFiles;
    for (const std::string& name : ScratchFiles()) {
      if (name.starts_with("preferences")) preferenceFiles.push_back(name);
    }
    EXPECT_EQ(preferenceFiles, std::vector<std::string>{"preferences"});
  }
}
#endif

}  // namespace
}  // namespace zelta::e2e
