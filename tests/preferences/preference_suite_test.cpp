// The AI Preference Suite as the plug-in calls it, over the host's active store.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/core/host_session.h"
#include "host/core/plugin_call_scope.h"
#include "host/core/suite_tables.h"
#include "host/preferences/active_preferences.h"
#include "platform/error_codes.h"
#include "tests/support/temporary_folder.h"

namespace zelta::host::testing {
namespace {

// Values are written through the suite and looked up again in a store under this one section, so
// both sides have to name it alike.
constexpr const char* kSection = "ZeltaWriterPlugin";

// Both the active store and the host session are shared by the whole process. The fixture
// therefore gives each test a reset session and a store of its own on a file in the temporary
// folder, and puts both back afterwards.
class PreferenceSuiteTest : public TemporaryFolderTest {
 protected:
  // The base runs first because the store's path is built from its folder_.
  void SetUp() override {
    TemporaryFolderTest::SetUp();
    HostSession::Instance().Reset();
    // The second argument receives warnings; null means these tests do not listen for them.
    UsePreferenceStore(std::make_unique<PreferenceStore>(folder_ / "preferences", nullptr));
  }
  // Undoes SetUp in reverse. The store is swapped out before the base finishes, so no active store
  // goes on naming a file in this test's folder.
  void TearDown() override {
    UsePreferenceStore(nullptr);
    HostSession::Instance().Reset();
    TemporaryFolderTest::TearDown();
  }
  static const platform::PreferenceSuite& Suite() { return PreferenceSuiteTable(); }
};

TEST_F(PreferenceSuiteTest, AReadKeepsTheCallersDefaultUnlessTheKeyHoldsItsType) {
  // 7 is neither 0 nor the 1 that the host stores for true, so any write to the flag by a failed
  // lookup would show.
  platform::HostBool flag = 7;
  std::int32_t number = 45;
  EXPECT_EQ(Suite().GetBooleanPreference(kSection, "rbJPEG", &flag), platform::kNoError);
  EXPECT_EQ(Suite().GetIntegerPreference(kSection, "puJPEGCompression", &number),
            platform::kNoError);
  EXPECT_EQ(flag, 7);
  EXPECT_EQ(number, 45);

  ASSERT_EQ(Suite().PutBooleanPreference(kSection, "rbJPEG", 5), platform::kNoError);
  ASSERT_EQ(Suite().PutIntegerPreference(kSection, "puJPEGCompression", 90), platform::kNoError);
  // The keys are crossed: the boolean read names the integer's key and the other way round. Both
  // calls still report no error, so a caller learns of the mismatch only from its default being
  // left alone.
  EXPECT_EQ(Suite().GetBooleanPreference(kSection, "puJPEGCompression", &flag), platform::kNoError);
  EXPECT_EQ(Suite().GetIntegerPreference(kSection, "rbJPEG", &number), platform::kNoError);
  EXPECT_EQ(flag, 7);
  EXPECT_EQ(number, 45);

  EXPECT_EQ(Suite().GetBooleanPreference(kSection, "rbJPEG", &flag), platform::kNoError);
  EXPECT_EQ(Suite().GetIntegerPreference(kSection, "puJPEGCompression", &number),
            platform::kNoError);
  EXPECT_EQ(flag, 1);  // a true the host stores is 1
  EXPECT_EQ(number, 90);
}

TEST_F(PreferenceSuiteTest, WritesGoThroughToTheFile) {
  ASSERT_EQ(Suite().PutBooleanPreference(kSection, "cbExportProtected", 1), platform::kNoError);
  ASSERT_EQ(Suite().PutIntegerPreference(kSection, "puFileVersion", 4), platform::kNoError);
  // A second store on the same file sees only what has reached the disk. The first one is still
  // active here, so the puts must have saved without waiting for it to be closed or replaced.
  const PreferenceStore reread(folder_ / "preferences", nullptr);
  EXPECT_EQ(reread.GetBoolean(kSection, "cbExportProtected"), true);
  EXPECT_EQ(reread.GetInteger(kSection, "puFileVersion"), 4);
}

TEST_F(PreferenceSuiteTest, WritesOfAPluginCallReachTheFileOnceWhenTheOutermostCallReturns) {
  // Held across the whole call to compare the write count before and after; the active store must
  // not be replaced while this reference is in use.
  const PreferenceStore& store = ActivePreferenceStore();
  {
    const PluginCallScope call;
    ASSERT_EQ(Suite().PutBooleanPreference(kSection, "cbExportProtected", 1), platform::kNoError);
    {
      // Brings the depth to 2. Its end only goes back to 1, which must not trigger the save.
      const PluginCallScope nested;
      ASSERT_EQ(Suite().PutIntegerPreference(kSection, "puFileVersion", 4), platform::kNoError);
    }
    EXPECT_EQ(HostSession::Instance().PluginCallDepth(), 1);
    EXPECT_EQ(store.WriteCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "preferences"));
  }
  EXPECT_EQ(HostSession::Instance().PluginCallDepth(), 0);
  // Two puts, one write: the save belongs to the return to depth 0, not to each put.
  EXPECT_EQ(store.WriteCount(), 1u);
  const PreferenceStore reread(folder_ / "preferences", nullptr);
  EXPECT_EQ(reread.GetBoolean(kSection, "cbExportProtected"), true);
  EXPECT_EQ(reread.GetInteger(kSection, "puFileVersion"), 4);
}

TEST_F(PreferenceSuiteTest, AFileThatCannotBeWrittenAtTheEndOfACallIsWarned) {
  // A plain file stands where the path below needs a folder, so saving under it has to fail.
  WriteText(folder_ / "blocker", "");
  std::vector<std::string> warnings;
  UsePreferenceStore(std::make_unique<PreferenceStore>(
      folder_ / "blocker" / "preferences",
      [&warnings](std::string_view warning) { warnings.emplace_back(warning); }));
  {
    const PluginCallScope call;
    // The write is yet to come: the plug-in hears nothing of it.
    EXPECT_EQ(Suite().PutBooleanPreference(kSection, "k", 1), platform::kNoError);
    EXPECT_TRUE(warnings.empty());
  }
  ASSERT_EQ(warnings.size(), 1u);
  // Searching backwards from position 0 can only match at the start, so this checks the prefix and
  // leaves the reason after the colon open.
  EXPECT_EQ(warnings[0].rfind("cannot save preferences to " + (folder_ / "blocker" / "preferences").string() + ": ", 0),
            0u)
      << warnings[0];
  // A failed save does not take the value back; reads go on answering from memory.
  EXPECT_EQ(ActivePreferenceStore().GetBoolean(kSection, "k"), true);
}

TEST_F(PreferenceSuiteTest, BadArgumentsAndUnsavedValuesAreErrors) {
  platform::HostBool flag = 0;
  std::int32_t number = 0;
  EXPECT_EQ(Suite().GetBooleanPreference(nullptr, "k", &flag), platform::kBadParameterError);
  EXPECT_EQ(Suite().GetBooleanPreference(kSection, nullptr, &flag), platform::kBadParameterError);
  EXPECT_EQ(Suite().GetBooleanPreference(kSection, "k", nullptr), platform::kBadParameterError);
  EXPECT_EQ(Suite().GetIntegerPreference(kSection, "k", nullptr), platform::kBadParameterError);
  EXPECT_EQ(Suite().PutBooleanPreference(nullptr, "k", 1), platform::kBadParameterError);
  EXPECT_EQ(Suite().PutIntegerPreference(kSection, nullptr, 1), platform::kBadParameterError);
  // A key containing an equals sign is refused with the same code as a null one.
  EXPECT_EQ(Suite().PutIntegerPreference(kSection, "a=b", 1), platform::kBadParameterError);
  // A well-formed key that holds nothing is no error, unlike the bad arguments above.
  EXPECT_EQ(Suite().GetIntegerPreference(kSection, "k", &number), platform::kNoError);

  WriteText(folder_ / "blocker", "");
  UsePreferenceStore(std::make_unique<PreferenceStore>(folder_ / "blocker" / "preferences",
                                                       [](std::string_view) {}));
  // No plug-in call is open here, so the put tries to save at once and its own result carries the
  // failure. Inside a PluginCallScope the same put would report no error.
  EXPECT_EQ(Suite().PutBooleanPreference(kSection, "k", 1),
            platform::FourCharCode('!', 'P', 'R', 'F'));
  EXPECT_EQ(Suite().GetBooleanPreference(kSection, "k", &flag), platform::kNoError);
  EXPECT_EQ(flag, 1);
}

TEST_F(PreferenceSuiteTest, EveryOperationPassesTheGate) {
  // The armed fault hits the first call from here on, which is the put; the read after it runs
  // normally.
  HostSession::Instance().ArmFault(1, platform::kOutOfMemoryError);
  EXPECT_EQ(Suite().PutIntegerPreference(kSection, "n", 1), platform::kOutOfMemoryError);
  std::int32_t number = 3;
  EXPECT_EQ(Suite().GetIntegerPreference(kSection, "n", &number), platform::kNoError);
  EXPECT_EQ(number, 3);  // the failed write stored nothing
  // The call that failed is counted too: one put and one read.
  EXPECT_EQ(HostSession::Instance().CallCount(), 2u);
}

// Runs without the fixture, so it sets the active store itself at the start and again at the end.
TEST(ActivePreferences, UntilAStoreIsChosenTheHostKeepsPreferencesInMemory) {
  UsePreferenceStore(nullptr);
  EXPECT_EQ(ActivePreferenceStore().File(), std::nullopt);
  EXPECT_EQ(PreferenceSuiteTable().PutBooleanPreference(kSection, "rbJPEG", 1), platform::kNoError);
  EXPECT_EQ(ActivePreferenceStore().GetBoolean(kSection, "rbJPEG"), true);
  // Choosing null a second time starts over with an empty store, so the value put above is gone
  // for later tests as well.
  UsePreferenceStore(nullptr);
  EXPECT_TRUE(ActivePreferenceStore().Values().empty());
}

}  // namespace
}  // namespace zelta::host::testing
