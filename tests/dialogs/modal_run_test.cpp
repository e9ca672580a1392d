// A modal run as the dialog manager plays it: init, the user's script, the notify procedures
// handing on to the default handling, the closing item; refusals, inspection and the way a
// command-line host shows the error dialog and the About box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/dialogs/dialog_manager.h"
#include "platform/error_codes.h"
#include "tests/dialogs/dialog_test_support.h"

namespace zelta::host::testing {
namespace {

using platform::DialogRef;
using platform::HostError;
using platform::ItemRef;
using platform::NotifierRef;

// What the procedures below saw, in order.
std::vector<std::string> events;
// Items whose procedure does not hand on to the default handling.
std::vector<std::int32_t> swallowing;
HostError initAnswer = 0;
// Overwritten at each notification, so after a run keptNotifier and keptItem hold the last one's
// references. By then they are stale, which the test of reference lifetimes needs.
NotifierRef keptNotifier = nullptr;
ItemRef keptItem = nullptr;

const platform::AdmItemSuite& Items() { return AdmItemSuiteTable(); }
const platform::AdmDialogSuite& Dialogs() { return AdmDialogSuiteTable(); }

std::int32_t IdOf(ItemRef item) {
  std::int32_t id = 0;
  Items().GetId(item, &id);
  return id;
}

// Logs "proc" before the default handling and "passed" after it, so a "proc" without its "passed"
// means that the default was held back. The value logged is the one after the user's action:
// clicking the unchecked 1006 gives "proc 1006 on".
void ZELTA_CALL RecordingProc(ItemRef item, NotifierRef notifier) {
  platform::HostBool value = 0;
  EXPECT_EQ(Items().GetBooleanValue(item, &value), platform::kNoError);
  DialogRef fromNotifier = nullptr;
  DialogRef fromItem = nullptr;
  EXPECT_EQ(AdmNotifierSuiteTable().GetDialog(notifier, &fromNotifier), platform::kNoError);
  EXPECT_EQ(Items().GetDialog(item, &fromItem), platform::kNoError);
  EXPECT_EQ(fromNotifier, fromItem);
  keptNotifier = notifier;
  keptItem = item;
  const std::int32_t id = IdOf(item);
  events.push_back("proc " + std::to_string(id) + (value ? " on" : " off"));
  for (std::int32_t swallowed : swallowing) {
    // Leaving here skips DefaultNotify, and with it the closing that OK and Cancel get from the
    // default handling.
    if (swallowed == id) return;
  }
  // The call returns even when it closes the dialog, so "passed 1" is still logged for OK.
  EXPECT_EQ(Items().DefaultNotify(item, notifier), platform::kNoError);
  events.push_back("passed " + std::to_string(id));
}

// Puts the recording procedure on OK, Cancel, Help, a check box and a popup, disables the
// compression popup and fills the rasterize popup.
HostError ZELTA_CALL InitOptions(DialogRef dialog) {
  events.push_back("init");
  for (std::int32_t id : {1, 2, 3, 1006, 1012}) {
    ItemRef item = nullptr;
    EXPECT_EQ(Dialogs().GetItem(dialog, id, &item), platform::kNoError);
    EXPECT_EQ(Items().SetNotifyProc(item, RecordingProc), platform::kNoError);
  }
  ItemRef item = nullptr;
  Dialogs().GetItem(dialog, 1004, &item);
  Items().Enable(item, 0);
  Dialogs().GetItem(dialog, 1012, &item);
  platform::ListRef list = nullptr;
  Items().GetList(item, &list);
  const char* texts[] = {"300", "150"};
  // Inserts at 0 and then at 1, so "300" comes first. The entry ids equal the shown numbers, and
  // the second entry, 150, starts out selected.
  for (int i = 0; i < 2; ++i) {
    platform::EntryRef entry = nullptr;
    EXPECT_EQ(AdmListSuiteTable().InsertEntry(list, i, &entry), platform::kNoError);
    AdmEntrySuiteTable().SetText(entry, texts[i]);
    AdmEntrySuiteTable().SetId(entry, i == 0 ? 300 : 150);
    if (i == 1) AdmEntrySuiteTable().Select(entry, 1);
  }
  // Lets the inspected view show that it was taken after init: 1007 is the one box listed there as
  // checked.
  Dialogs().GetItem(dialog, 1007, &item);
  Items().SetBooleanValue(item, 1);
  // The answer comes after the items have been changed, so a failing init leaves a prepared dialog
  // that must still not appear.
  return initAnswer;
}

// As the plug-in's error dialog: OK hands on to the default, item 2 shows the user data.
HostError ZELTA_CALL InitMessage(DialogRef dialog) {
  ItemRef ok = nullptr;
  ItemRef message = nullptr;
  void* text = nullptr;
  Dialogs().GetItem(dialog, 1, &ok);
  Items().SetNotifyProc(ok, RecordingProc);
  // Gets back the pointer that Run put into the request as userData; it has to be a
  // null-terminated text that lives until the run ends.
  Dialogs().GetUserData(dialog, &text);
  Dialogs().GetItem(dialog, 2, &message);
  Items().SetText(message, static_cast<const char*>(text));
  return platform::kNoError;
}

// The manager, the session and the event variables outlive a test, so they are reset before it.
// Run plays one dialog to its end and answers with the id of the closing item, or 0 if the dialog
// was not shown.
class ModalRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostSession::Instance().Reset();
    Manager().Reset();
    // The sinks capture this fixture, so TearDown has to take them out of the manager before the
    // fixture is destroyed.
    Manager().SetStandardOutput([this](std::string_view text) { standardOutput_ += text; });
    Manager().SetErrorOutput([this](std::string_view text) { errorOutput_ += text; });
    events.clear();
    swallowing.clear();
    initAnswer = 0;
    keptNotifier = nullptr;
    keptItem = nullptr;
  }
  void TearDown() override {
    Manager().Reset();
    Manager().SetStandardOutput(nullptr);
    Manager().SetErrorOutput(nullptr);
    HostSession::Instance().Reset();
  }
  static DialogManager& Manager() { return DialogManager::Instance(); }

  std::int32_t Run(const std::string& name, std::uint16_t resourceId, platform::DialogInitProc init,
                   std::vector<UserAction> script, void* userData = nullptr) {
    // The script is filed under the dialog's name and found again through request.name, so both
    // must be the same string.
    Manager().Scripts().Set(name, std::move(script));
    const DialogTemplate dialogTemplate = PluginDialogTemplate(resourceId);
    ModalRequest request;
    request.name = name;
    request.resourceId = resourceId;
    // Points to the local template above, which has to stay alive until RunModal returns.
    request.dialogTemplate = &dialogTemplate;
    request.init = init;
    request.userData = userData;
    return Manager().RunModal(request);
  }
  std::string Reports() const {
    std::string text;
    for (const DialogReport& report : Manager().Reports()) text += DescribeReport(report) + "\n";
    return text;
  }

  std::string standardOutput_;
  std::string errorOutput_;
};

constexpr const char* kOptions = "Cool Options Dialog for Export";

// Clicking 1006 logs "on", since the box starts unchecked; Help and the popup log "off" and leave
// the dialog open. OK is the last action and closes the dialog, so nothing is left over to report.
TEST_F(ModalRunTest, TheProcedureSeesTheNewStateAndOkClosesThroughTheDefaultHandling) {
  EXPECT_EQ(
      Run(kOptions, 16200, InitOptions, {Click(1006), Click(3), Choose(1012, "300"), Click(1)}), 1);
  const std::vector<std::string> expected = {"init",        "proc 1006 on", "passed 1006",
                                             "proc 3 off",  "passed 3",     "proc 1012 off",
                                             "passed 1012", "proc 1 off",   "passed 1"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(Reports(), "");
  EXPECT_EQ(standardOutput_ + errorOutput_, "");
  EXPECT_EQ(Manager().OpenDialogCount(), 0u);
}

// Cancel ends the run after its default handling. The click on 1006 that follows is not played, as
// the missing "proc 1006" shows, but the report names it.
TEST_F(ModalRunTest, CancelClosesWithItsIdAndLaterActionsAreReportedUnplayed) {
  EXPECT_EQ(Run(kOptions, 16200, InitOptions, {Click(2), Click(1006)}), 2);
  const std::vector<std::string> expected = {"init", "proc 2 off", "passed 2"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(Reports(),
            "\"Cool Options Dialog for Export\": closed with 2 before these actions: "
            "click 1006\n");
}

// With the script used up and the dialog still open, the manager presses OK itself, through the
// same notification as a scripted click.
TEST_F(ModalRunTest, AScriptThatLeavesTheDialogOpenEndsWithOk) {
  EXPECT_EQ(Run(kOptions, 16200, InitOptions, {Click(1006)}), 1);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), "passed 1");
  EXPECT_EQ(Run(kOptions, 16200, nullptr, {}), 1);  // no procedures: the default handling alone
}

// InitOptions has disabled 1004, so the second action is refused. The run stops there: OK is not
// played, and the answer 2 comes without a call to Cancel's procedure, hence no "proc 2" in the
// log.
TEST_F(ModalRunTest, ARefusedActionClosesWithCancelAndSaysWhy) {
  EXPECT_EQ(Run(kOptions, 16200, InitOptions, {Click(1006), Choose(1004, "None"), Click(1)}), 2);
  const std::vector<std::string> expected = {"init", "proc 1006 on", "passed 1006"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(Reports(),
            "\"Cool Options Dialog for Export\": cannot choose 1004 \"None\": "
            "item 1004 (combo box) is disabled\n");
}

// OK's procedure returns before DefaultNotify, so the dialog stays open after the press. The
// manager then ends the run with 2 without notifying Cancel, and the last event stays "proc 1
// off".
TEST_F(ModalRunTest, AnOkThatDoesNotCloseEndsTheRunWithCancel) {
  swallowing = {1};
  EXPECT_EQ(Run(kOptions, 16200, InitOptions, {}), 2);
  EXPECT_EQ(events.back(), "proc 1 off");
  EXPECT_EQ(Reports(),
            "\"Cool Options Dialog for Export\": pressing OK did not close it; "
            "closed with Cancel\n");
}

// The answer 0 can be told apart from OK (1) and Cancel (2). The scripted click on OK is neither
// played nor reported.
TEST_F(ModalRunTest, AFailingInitShowsNothingAndAnswersZero) {
  initAnswer = platform::kBadParameterError;
  EXPECT_EQ(Run(kOptions, 16200, InitOptions, {Click(1)}), 0);
  const std::vector<std::string> expected = {"init"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(Reports(),
            "\"Cool Options Dialog for Export\": its initialisation answered "
            "0x5041524D; not shown\n");
}

// Both references come from the closing OK. Using them after the run is refused, and the output is
// cleared as well: id starts at 7 so that the 0 written by GetId can be seen.
TEST_F(ModalRunTest, ReferencesLiveOnlyAsLongAsTheirDialogAndNotification) {
  EXPECT_EQ(Run(kOptions, 16200, InitOptions, {Click(1006)}), 1);
  ASSERT_NE(keptNotifier, nullptr);
  DialogRef dialog = nullptr;
  EXPECT_EQ(AdmNotifierSuiteTable().GetDialog(keptNotifier, &dialog), platform::kBadParameterError);
  EXPECT_EQ(dialog, nullptr);
  std::int32_t id = 7;
  EXPECT_EQ(Items().GetId(keptItem, &id), platform::kBadParameterError);
  EXPECT_EQ(id, 0);
}

// The script is set but not played: the answer is 2, yet neither the clicks nor Cancel reach a
// procedure, and the unplayed actions are not reported.
TEST_F(ModalRunTest, AnInspectedDialogIsShownAfterInitAndCancelledWithoutNotifications) {
  Manager().Scripts().SetInspect(kOptions, true);
  EXPECT_EQ(Run(kOptions, 16200, InitOptions, {Click(1006), Click(1)}), 2);
  const std::vector<std::string> expected = {"init"};
  EXPECT_EQ(events, expected);
  // The popups have no text of their own, so the view names them by the static text to their left,
  // such as "Compression:" for 1004. Radio buttons and check boxes also show their state.
  EXPECT_EQ(standardOutput_,
            "dialog \"Zelta Writer\"\n"
            "  1 default push button \"OK\"\n"
            "  2 push button \"Cancel\"\n"
            "  1001 radio button \"JPEG (lossy)\" unchecked\n"
            "  1002 radio button \"Lossless\" unchecked\n"
            "  -1 static text \"Version:\"\n"
            "  -1 static text \"Compression:\"\n"
            "  1006 check box \"Export Gradient Meshes\" unchecked\n"
            "  1007 check box \"Export Patterns and Brushes\" checked\n"
            "  1008 check box \"Export Text Objects\" unchecked\n"
            "  1009 check box \"Export Chart Items\" unchecked\n"
            "  1010 check box \"Export Layers as Separate Files\" unchecked\n"
            "  1011 check box \"Export File as Protected\" unchecked\n"
            "  -1 static text \"Rasterize at (dpi):\"\n"
            "  1014 radio button \"Match to Content\" unchecked\n"
            "  1015 radio button \"Preserve Artboard Bounds\" unchecked\n"
            "  1016 radio button \"Add Border to Content\" unchecked\n"
            "  1003 combo box \"Version:\"\n"
            "  1004 combo box \"Compression:\" disabled\n"
            "  1012 combo box \"Rasterize at (dpi):\"\n"
            "        300 \"300\"\n"
            "      * 150 \"150\"\n"
            "  -1 group box \"Image Settings\"\n"
            "  -1 group box \"File and Objects\"\n"
            "  -1 group box \"Movie Size\"\n"
            "  3 push button \"Help\"\n");
  EXPECT_EQ(Reports(), "");
}

// No action is scripted, so the manager's own press of OK gives the answer 1. The message passes
// through userData into item 2, and the host adds the line end when it writes the text out.
TEST_F(ModalRunTest, TheErrorDialogsMessageGoesToTheErrorOutput) {
  char message[] = "The selection is not valid for this export.";
  EXPECT_EQ(Run("Error Dialog", 16051, InitMessage, {}, message), 1);
  EXPECT_EQ(errorOutput_, "The selection is not valid for this export.\n");
  EXPECT_EQ(standardOutput_, "");
  const std::vector<std::string> expected = {"proc 1 off", "passed 1"};
  EXPECT_EQ(events, expected);
}

TEST_F(ModalRunTest, TheAboutBoxsTextsGoToTheStandardOutputInReadingOrder) {
  EXPECT_EQ(Run("About Dialog", 16050, nullptr, {}), 1);
  const std::vector<std::string> lines = [&] {
    std::vector<std::string> split;
    std::size_t start = 0;
    // Collects the pieces between line ends: "a\nb\n" gives "a" and "b". Text after the last line
    // end would be left out.
    for (std::size_t end; (end = standardOutput_.find('\n', start)) != std::string::npos;
         start = end + 1) {
      split.push_back(standardOutput_.substr(start, end - start));
    }
    return split;
  }();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Orvanta Zelta Writer");  // the template's trailing blank is not shown
  // rfind with position 0 tests for a prefix, so the version number itself may change.
  EXPECT_EQ(lines[1].rfind("Version ", 0), 0u);
  EXPECT_EQ(lines[2],
            "The Adobe Illustrator Solution for Producing High-Impact, Vector Based Web "
            "Graphics.");
  EXPECT_EQ(lines[6], "Copyright 2026 Orvanta. All rights reserved.");
  EXPECT_EQ(errorOutput_, "");
}

TEST_F(ModalRunTest, PresentationCanBeChangedPerDialogName) {
  Manager().SetPresentation("About Dialog", Presentation::kNone);
  Manager().SetPresentation(kOptions, Presentation::kStaticTextsToErrorOutput);
  EXPECT_EQ(Run("About Dialog", 16050, nullptr, {}), 1);
  EXPECT_EQ(Run(kOptions, 16200, nullptr, {}), 1);
  EXPECT_EQ(standardOutput_, "");
  // The order is from the top down, not that of the template: the tops are 21 for "Compression:",
  // 36 for "Rasterize at (dpi):" and 75 for "Version:", which the template lists before the other
  // two. Group box titles are left out.
  EXPECT_EQ(errorOutput_, "Compression:\nRasterize at (dpi):\nVersion:\n");
}

}  // namespace
}  // namespace zelta::host::testing
