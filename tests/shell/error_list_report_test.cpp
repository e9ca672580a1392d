// The built plug-in reporting failures through its error list: every pair of the string
// table, the codes it stays silent for, and a message that cannot be loaded.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/core/host_session.h"
#include "host/core/plugin_instance.h"
#include "host/dialogs/dialog_manager.h"
#include "platform/error_codes.h"
#include "platform/plugin_message.h"
#include "platform/suites/sp_plugins_suite.h"

namespace zelta {
namespace {

using host::DialogManager;
using host::HostSession;
using platform::HostError;

constexpr const char* kMemory = "The export cannot complete because there isn't enough memory (RAM) available.";
constexpr const char* kInsufficient =
    "Exporting as a Zelta ZMV file cannot complete because of insufficient memory being available.  "
    "Try closing other documents inside of Adobe Illustrator.";
// The string table's entry ends in two spaces, which the dialog does not show.
constexpr const char* kParameter =
    "Exporting as a Zelta ZMV file cannot complete because of an internal parameter error.\n";
constexpr const char* kSelection = "The selection is not valid for this export.";
constexpr const char* kOthers = "Exporting as a Zelta ZMV file cannot complete because an error occured.";

class ErrorListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostSession::Instance().Reset();
    DialogManager::Instance().Reset();
    DialogManager::Instance().SetErrorOutput([this](std::string_view text) { shown_ += text; });
    plugin_ = std::make_unique<host::PluginInstance>(ZELTA_PLUGIN_FILE);
    ASSERT_EQ(plugin_->Startup(), 0);
  }
  void TearDown() override {
    HostSession::Instance().Suites().ResetUse();
    plugin_->Shutdown();
    plugin_.reset();
    DialogManager::Instance().Reset();
    DialogManager::Instance().SetErrorOutput(nullptr);
    HostSession::Instance().Reset();
  }

  // A call that fails with code after the dialog suites are held: the last suite is refused.
  // What the error dialog showed; result receives the call's answer.
  std::string Report(HostError code, HostError* result = nullptr) {
    shown_.clear();
    HostSession::Instance().RefuseSuite(platform::kPluginsSuiteName, code);
    platform::MessageHeader header{};
    const HostError answer = plugin_->Send(platform::kCallerMenu, platform::kSelectorUpdate, header);
    if (result != nullptr) {
      *result = answer;
    } else {
      EXPECT_EQ(answer, code);
    }
    HostSession::Instance().Suites().ResetUse();
    return shown_;
  }

  std::unique_ptr<host::PluginInstance> plugin_;
  std::string shown_;
};

TEST_F(ErrorListTest, EveryPairShowsItsMessage) {
  const struct {
    HostError code;
    const char* message;
  } cases[] = {
      {-108, kMemory},
      {271, kMemory},
      {platform::kOutOfMemoryError, kInsufficient},
      {platform::kBadParameterError, kParameter},
      {platform::kBadSelectionError, kSelection},
      {platform::FourCharCode('h', 't', 'O', '<'), kOthers},  // "<Others>" names its own code
      {1, kOthers},                                            // named by no pair
      {platform::FourCharCode('W', 'R', 'I', 'T'), kOthers},
  };
  for (const auto& c : cases) {
    const std::string shown = Report(c.code);
    EXPECT_NE(shown.find(c.message), std::string::npos) << c.code << ": " << shown;
  }
}

TEST_F(ErrorListTest, StopAndSuiteNotFoundShowNothing) {
  EXPECT_EQ(Report(platform::kUserCanceledError), "");
  EXPECT_EQ(Report(platform::kSuiteNotFoundError), "");
}

TEST_F(ErrorListTest, AMessageThatCannotBeLoadedShowsNothing) {
  // Fail each string load of one report in turn: a failing code text ends the list early
  // (some message is still shown); the failing load of the message itself shows none.
  std::uint64_t lastLoad = 0;
  for (std::uint64_t k = 1; k < 400; ++k) {
    HostSession::Instance().ArmFault(k, platform::kCantHappenError);
    HostError result = 0;
    Report(platform::kBadParameterError, &result);
    const bool hitLoad = HostSession::Instance().Gate().FaultedOperation() == "ADM Basic Suite/GetIndexString";
    HostSession::Instance().DisarmFaults();
    if (hitLoad) lastLoad = k;
    if (lastLoad != 0 && !hitLoad) break;
  }
  ASSERT_NE(lastLoad, 0u);
  HostSession::Instance().ArmFault(lastLoad, platform::kCantHappenError);
  EXPECT_EQ(Report(platform::kBadParameterError), "");
  HostSession::Instance().DisarmFaults();
}

}  // namespace
}  // namespace zelta
