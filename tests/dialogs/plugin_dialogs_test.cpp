// The built plug-in's dialogs in the stand-in host: the About box and its links, the About
// menu item, the error dialog and the options dialog, with the user's part scripted, URLs
// printed instead of opened and preferences in a store of the test's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/core/plugin_instance.h"
#include "host/preferences/active_preferences.h"
#include "host/urls/url_opener.h"
#include "platform/error_codes.h"
#include "platform/plugin_message.h"
#include "tests/dialogs/suite_fixture.h"
#include "tests/support/scoped_environment.h"

namespace zelta::host::testing {
namespace {

// Scripts and inspection are filed under this name, so it has to be exactly the one the plug-in
// opens its options dialog with.
constexpr const char* kOptions = "Cool Options Dialog for Export";
constexpr const char* kSection = "ZeltaWriterPlugin";
constexpr const char* kMakerPage = "https://www.orvanta.example/zelta-writer/";
constexpr const char* kExportFailure =
    "Exporting as a Zelta ZMV file cannot complete because an error occured.\n";

// The help folder's URL as the plug-in builds it from its path: the first ":" and "\" made
// "|" and "/", the path cut before the file name, punctuation escaped.
std::string HelpFolderUrl(std::string path) {
  if (const auto colon = path.find(':'); colon != std::string::npos) path[colon] = '|';
  if (const auto slash = path.find('\\'); slash != std::string::npos) path[slash] = '/';
  // The first match counts, so a parent folder whose name contains this text would end the path
  // there.
  if (const auto name = path.find("Zelta Writer"); name != std::string::npos) path.resize(name);
  std::string url = "file:///";
  for (const char c : path) {
    // A plain char may be negative for bytes from 0x80 up; as unsigned values they lie above the
    // ranges and pass unchanged.
    const auto code = static_cast<unsigned char>(c);
    // The gaps between the ranges matter: "-" (0x2D), "/" (0x2F) and the "|" (0x7C) put in above
    // stay as they are, while a blank becomes %20 and "_" becomes %5F.
    const bool escaped = (code >= 0x20 && code <= 0x2C) || code == 0x2E ||
                         (code >= 0x3A && code <= 0x40) || (code >= 0x5B && code <= 0x60) ||
                         code == 0x7B || code == 0x7D || code == 0x7E;
    if (!escaped) {
      url += c;
      continue;
    }
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", code);
    url += hex;
  }
  return url;
}

// Runs the built plug-in against the host's singletons, so these have to be reset before Startup,
// and the plug-in has to be gone before they are reset again. Tests drive it by messages, through
// Export, ChooseAboutMenuItem or Send, and observe the two outputs, the printed URLs, the dialog
// reports and the preference store.
class PluginDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostSession::Instance().Reset();
    Dialogs().Reset();
    Dialogs().SetStandardOutput([this](std::string_view text) { standardOutput_ += text; });
    Dialogs().SetErrorOutput([this](std::string_view text) { errorOutput_ += text; });
    // Print-only mode records the URLs for PrintedUrls without opening them; the empty sink keeps
    // them out of the test's own output.
    Urls().Reset();
    Urls().SetMode(UrlMode::kPrintOnly);
    Urls().SetPrintSink([](std::string_view) {});
    UsePreferenceStore(nullptr);
    folder_ =
        std::filesystem::temp_directory_path() /
        ("zelta-dialogs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder name is made of the seed and the test's name and can recur, so leftovers of an
    // earlier run are removed first.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    plugin_ = std::make_unique<PluginInstance>(BuiltPluginPath());
    // A failure here skips the test body but not TearDown, which is why TearDown checks that the
    // plug-in is loaded before shutting it down.
    ASSERT_EQ(plugin_->Startup(), platform::kNoError);
  }
  void TearDown() override {
    if (plugin_ != nullptr && plugin_->IsLoaded()) {
      EXPECT_EQ(plugin_->Shutdown(), platform::kNoError);
    }
    // The plug-in is destroyed while the host's services are still set up. The folder goes last,
    // once the preference store that may have its file there has been replaced.
    plugin_.reset();
    UsePreferenceStore(nullptr);
    Urls().Reset();
    Dialogs().Reset();
    Dialogs().SetStandardOutput(nullptr);
    Dialogs().SetErrorOutput(nullptr);
    HostSession::Instance().Reset();
    std::filesystem::remove_all(folder_);
  }

  static DialogManager& Dialogs() { return DialogManager::Instance(); }
  static UrlOpener& Urls() { return UrlOpener::Instance(); }

  platform::HostError Export(const std::string& target) {
    platform::FileFormatMessage message{};
    // The field is filled with 'x' and no terminator, and the target is copied only if it fits
    // together with its terminating zero. One that is too long thus leaves the plug-in a path
    // without an end.
    std::memset(message.targetPath, 'x', sizeof message.targetPath);
    if (target.size() < sizeof message.targetPath) {
      std::memcpy(message.targetPath, target.c_str(), target.size() + 1);
    }
    message.requestedOperation = platform::kFileFormatExport;
    return plugin_->Send(platform::kCallerFileFormat, platform::kSelectorGo, message);
  }
  platform::HostError ChooseAboutMenuItem() {
    const auto items = plugin_->MenuItems();
    // The plug-in is expected to add exactly one menu item; at(0) below throws if there is none.
    EXPECT_EQ(items.size(), 1u);
    platform::MenuMessage message{};
    message.menuItem = const_cast<platform::MenuItemHandle>(items.at(0));
    return plugin_->Send(platform::kCallerMenu, platform::kSelectorGo, message);
  }
  std::string Target() const { return PathToUtf8(folder_ / "movie.zmv"); }
  // The escaping covers the folder part alone, so the page has to be passed with its blanks
  // already written as %20.
  std::string HelpPage(const char* page) const { return HelpFolderUrl(BuiltPluginPath()) + page; }

  std::filesystem::path folder_;
  std::unique_ptr<PluginInstance> plugin_;
  std::string standardOutput_;
  std::string errorOutput_;
};

// No script is set, so the manager presses OK itself, and that is not reported.
TEST_F(PluginDialogsTest, TheAboutBoxShowsItsTextsAndClosesWithOk) {
  platform::MessageHeader message{};
  EXPECT_EQ(plugin_->Send(platform::kCallerInterface, platform::kSelectorAbout, message), 0);
  EXPECT_EQ(standardOutput_.rfind("Orvanta Zelta Writer\nVersion ", 0), 0u) << standardOutput_;
  EXPECT_NE(standardOutput_.find("\nCopyright 2026 Orvanta. All rights reserved.\n"),
            std::string::npos);
  EXPECT_EQ(errorOutput_, "");
  EXPECT_TRUE(Dialogs().Reports().empty());
  EXPECT_TRUE(Urls().PrintedUrls().empty());
}

TEST_F(PluginDialogsTest, TheAboutBoxButtonsOpenTheHelpPagesAndTheMakersPage) {
  Dialogs().Scripts().Set("About Dialog", {Click(1025), Click(1027), Click(1026), Click(1)});
  platform::MessageHeader message{};
  EXPECT_EQ(plugin_->Send(platform::kCallerInterface, platform::kSelectorAbout, message), 0);
  const std::vector<std::string> expected = {HelpPage("Zelta%20Writer%20Help/Contexthelp.htm"),
                                             HelpPage("Zelta%20Writer%20Help/AboutTeam.htm"),
                                             kMakerPage};
  EXPECT_EQ(Urls().PrintedUrls(), expected);
  EXPECT_TRUE(Dialogs().Reports().empty());
}

TEST_F(PluginDialogsTest, MissingSuitesOpenNothing) {
  // Without the URL suite even the About box fallback is skipped.
  HostSession::Instance().ServeNullSuite(platform::kUrlSuiteName);
  EXPECT_EQ(ChooseAboutMenuItem(), 0);
  EXPECT_TRUE(Urls().PrintedUrls().empty());
  EXPECT_EQ(standardOutput_, "");
  EXPECT_EQ(errorOutput_, "");
  HostSession::Instance().Suites().ResetUse();

  // Without the runtime or the plug-ins suite the help pages cannot be found; the maker's
  // page still opens.
  for (const char* missing : {platform::kRuntimeSuiteName, platform::kPluginsSuiteName}) {
    SCOPED_TRACE(missing);
    // Drops the URL printed in the previous round, so that the single expected one belongs to this
    // round. Mode and sink are then set again as in SetUp.
    Urls().Reset();
    Urls().SetMode(UrlMode::kPrintOnly);
    Urls().SetPrintSink([](std::string_view) {});
    HostSession::Instance().ServeNullSuite(missing);
    Dialogs().Scripts().Set("About Dialog", {Click(1025), Click(1027), Click(1026), Click(1)});
    platform::MessageHeader message{};
    EXPECT_EQ(plugin_->Send(platform::kCallerInterface, platform::kSelectorAbout, message), 0);
    const std::vector<std::string> expected = {kMakerPage};
    EXPECT_EQ(Urls().PrintedUrls(), expected);
    HostSession::Instance().Suites().ResetUse();
  }
}

TEST_F(PluginDialogsTest, TheAboutMenuItemOpensTheMakersPage) {
  EXPECT_EQ(ChooseAboutMenuItem(), 0);
  const std::vector<std::string> expected = {kMakerPage};
  EXPECT_EQ(Urls().PrintedUrls(), expected);
  EXPECT_EQ(standardOutput_, "");
}

#ifndef _WIN32
using zelta::testing::ScopedEnvironment;

TEST_F(PluginDialogsTest, WithoutABrowserTheAboutMenuItemShowsTheAboutBox) {
  // Opening is switched on, but with BROWSER unset and PATH pointing to the test's empty folder no
  // program is found there to show a page, so the plug-in falls back to the About box.
  Urls().SetMode(UrlMode::kOpen);
  const ScopedEnvironment browser("BROWSER", std::nullopt);
  const ScopedEnvironment path("PATH", folder_.c_str());
  EXPECT_EQ(ChooseAboutMenuItem(), 0);
  EXPECT_EQ(standardOutput_.rfind("Orvanta Zelta Writer\n", 0), 0u);
  EXPECT_EQ(errorOutput_, "");
}
#endif

// The plug-in answers the unusable target with the four-character code PATH. Its message goes to
// the error output, and the standard output stays empty.
TEST_F(PluginDialogsTest, AFailedExportShowsItsMessageOnTheErrorOutput) {
  EXPECT_EQ(Export(std::string(400, 'x')), platform::FourCharCode('P', 'A', 'T', 'H'));
  EXPECT_EQ(errorOutput_, kExportFailure);
  EXPECT_EQ(standardOutput_, "");
}

// The starred entries are the defaults: version 3, compression 45 and 150 dpi. JPEG is checked, so
// the compression popup is enabled. Inspection ends in Cancel, which the plug-in does not treat as
// a failure, so Export answers kNoError.
TEST_F(PluginDialogsTest, TheOptionsDialogOpensWithTheDefaultsOfAnEmptyStore) {
  Dialogs().Scripts().SetInspect(kOptions, true);
  EXPECT_EQ(Export(Target()), platform::kNoError);
  EXPECT_EQ(standardOutput_,
            "dialog \"Zelta Writer\"\n"
            "  1 default push button \"OK\"\n"
            "  2 push button \"Cancel\"\n"
            "  1001 radio button \"JPEG (lossy)\" checked\n"
            "  1002 radio button \"Lossless\" unchecked\n"
            "  -1 static text \"Version:\"\n"
            "  -1 static text \"Compression:\"\n"
            "  1006 check box \"Export Gradient Meshes\" checked\n"
            "  1007 check box \"Export Patterns and Brushes\" checked\n"
            "  1008 check box \"Export Text Objects\" checked\n"
            "  1009 check box \"Export Chart Items\" unchecked\n"
            "  1010 check box \"Export Layers as Separate Files\" unchecked\n"
            "  1011 check box \"Export File as Protected\" unchecked\n"
            "  -1 static text \"Rasterize at (dpi):\"\n"
            "  1014 radio button \"Match to Content\" checked\n"
            "  1015 radio button \"Preserve Artboard Bounds\" unchecked\n"
            "  1016 radio button \"Add Border to Content\" unchecked\n"
            "  1003 combo box \"Version:\"\n"
            "        2 \"Zelta 2\"\n"
            "      * 3 \"Zelta 3\"\n"
            "        4 \"Zelta 4\"\n"
            "  1004 combo box \"Compression:\"\n"
            "        15 \"Maximum\"\n"
            "        30 \"High\"\n"
            "      * 45 \"Medium-High\"\n"
            "        60 \"Medium\"\n"
            "        75 \"Medium-Low\"\n"
            "        90 \"Low\"\n"
            "        100 \"None\"\n"
            "  1012 combo box \"Rasterize at (dpi):\"\n"
            "        300 \"300\"\n"
            "      * 150 \"150\"\n"
            "        72 \"72\"\n"
            "        36 \"36\"\n"
            "  -1 group box \"Image Settings\"\n"
            "  -1 group box \"File and Objects\"\n"
            "  -1 group box \"Movie Size\"\n"
            "  3 push button \"Help\"\n");
  // Inspected, hence cancelled: nothing saved, nothing exported.
  EXPECT_TRUE(ActivePreferenceStore().Values().empty());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "movie.zmv"));
  EXPECT_EQ(errorOutput_, "");
}

// The script picks entries by text ("300") and by id (4). Clicking 1002 and 1015 clears the
// buttons checked by default, 1001 and 1014, so their keys are saved as false; setting 1007, which
// is on by default, changes nothing.
TEST_F(PluginDialogsTest, TheUsersChoicesAreSavedAfterOk) {
  UsePreferenceStore(std::make_unique<PreferenceStore>(folder_ / "preferences", nullptr));
  Dialogs().Scripts().Set(
      kOptions, {Click(1002), Choose(1012, "300"), Choose(1003, 4), Click(1015),
                 SetCheck(1011, true), SetCheck(1006, false), SetCheck(1007, true), Click(1)});
  Export(Target());  // the export itself is the document model's business
  // A report would mean that an action was refused or left over, and the saved values would then
  // not be those of the whole script.
  EXPECT_TRUE(Dialogs().Reports().empty());

  // Read back from the file, as the next session would.
  const PreferenceStore saved(folder_ / "preferences", nullptr);
  const struct {
    const char* key;
    bool value;
  } booleans[] = {
      {"rbJPEG", false},           {"rbLZW", true},
      {"cbGradientMesh", false},   {"cbPatterns", true},
      {"cbTextAsPath", true},      {"cbChartItems", false},
      {"cbExportSepFiles", false}, {"cbExportProtected", true},
      {"rbMatchContent", false},   {"rbPreserveArtboard", true},
      {"rbAddBorder", false},
  };
  // Items the script did not touch, such as the one behind cbChartItems, are saved too, with their
  // defaults.
  for (const auto& row : booleans)
    EXPECT_EQ(saved.GetBoolean(kSection, row.key), row.value) << row.key;
  EXPECT_EQ(saved.GetInteger(kSection, "puFileVersion"), 4);
  // The compression keeps its default of 45 although Lossless was chosen, which disables its
  // popup.
  EXPECT_EQ(saved.GetInteger(kSection, "puJPEGCompression"), 45);
  EXPECT_EQ(saved.GetInteger(kSection, "puRasterizeRez"), 300);
  // Eleven booleans and three integers make 14 keys, so nothing else was written.
  EXPECT_EQ(saved.Values().size(), 14u);
  EXPECT_TRUE(saved.Warnings().empty());
}

// Clicking 1002, Lossless, makes the plug-in disable 1004. The refused choice cancels the dialog
// before OK is reached, and a cancelled export still answers kNoError.
TEST_F(PluginDialogsTest, TheDisabledCompressionPopupRefusesAChoiceAndNothingIsSaved) {
  Dialogs().Scripts().Set(kOptions, {Click(1002), Choose(1004, "None"), Click(1)});
  EXPECT_EQ(Export(Target()), platform::kNoError);
  EXPECT_TRUE(ActivePreferenceStore().Values().empty());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "movie.zmv"));
  ASSERT_EQ(Dialogs().Reports().size(), 1u);
  EXPECT_EQ(
      DescribeReport(Dialogs().Reports()[0]),
      "\"Cool Options Dialog for Export\": cannot choose 1004 \"None\": item 1004 (combo box) is "
      "disabled");
  // The refusal goes to the host's diagnostics as well as to the reports, and just once.
  const auto& log = HostSession::Instance().Diagnostics();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("item 1004 (combo box) is disabled"), std::string::npos);
}

// Help opens its page without closing the dialog, so Cancel is still played, and the change to
// 1006 is discarded with it.
TEST_F(PluginDialogsTest, TheOptionsHelpButtonOpensTheContextHelpAndCancelSavesNothing) {
  Dialogs().Scripts().Set(kOptions, {Click(1006), Click(3), Click(2)});
  EXPECT_EQ(Export(Target()), platform::kNoError);
  const std::vector<std::string> expected = {HelpPage("Zelta%20Writer%20Help/Contexthelp.htm")};
  EXPECT_EQ(Urls().PrintedUrls(), expected);
  EXPECT_TRUE(ActivePreferenceStore().Values().empty());
  EXPECT_TRUE(Dialogs().Reports().empty());
}

}  // namespace
}  // namespace zelta::host::testing
