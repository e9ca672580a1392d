// The ADM suites' operations as the plug-in calls them: through the gate, on the objects of
// open dialogs only, with every bad or null reference refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/error_codes.h"
#include "tests/dialogs/suite_fixture.h"

namespace zelta::host::testing {
namespace {

using platform::HostError;

const platform::AdmDialogSuite& DialogSuite() { return AdmDialogSuiteTable(); }
const platform::AdmItemSuite& ItemSuite() { return AdmItemSuiteTable(); }
const platform::AdmListSuite& ListSuite() { return AdmListSuiteTable(); }
const platform::AdmEntrySuite& EntrySuite() { return AdmEntrySuiteTable(); }

// A usable procedure for SetNotifyProc, so that a refusal can be due to the item reference alone.
void ZELTA_CALL NoNotify(platform::ItemRef, platform::NotifierRef) {}

// What the checks run inside an init procedure found.
std::vector<std::string> failures;
// The init procedure is passed as a plain function and cannot capture anything, so the test's
// checks reach it through this variable. It must be assigned before Modal is called, and since the
// checks capture locals by reference, it is of use only within the test that set it.
std::function<void(platform::DialogRef)> insideInit;

// Answers success whatever the checks found; their failures travel through the list instead, and
// the dialog goes on as usual.
HostError ZELTA_CALL RunInsideInit(platform::DialogRef dialog) {
  insideInit(dialog);
  return platform::kNoError;
}

// The list outlives a test, so a test using it clears it first and, once Modal has returned, turns
// its entries into test failures.
void Expect(bool holds, const std::string& what) {
  if (!holds) failures.push_back(what);
}

using AdmSuitesTest = DialogSuiteTest;

// The address of a local integer serves as a reference that is not null but was never given out.
// The suites have to recognise this without treating the memory behind it as one of their objects.
TEST_F(AdmSuitesTest, ReferencesOfNoOpenDialogAreBadParameters) {
  int bogus = 0;
  auto* dialog = reinterpret_cast<platform::DialogRef>(&bogus);
  auto* item = reinterpret_cast<platform::ItemRef>(&bogus);
  auto* list = reinterpret_cast<platform::ListRef>(&bogus);
  auto* entry = reinterpret_cast<platform::EntryRef>(&bogus);
  auto* notifier = reinterpret_cast<platform::NotifierRef>(&bogus);
  void* userData = &bogus;
  platform::PluginRef plugin = plugin_;
  // The outputs start with something other than the cleared value, as otherwise an operation that
  // left them untouched would pass.
  platform::ItemRef itemOut = item;
  platform::DialogRef dialogOut = dialog;
  platform::ListRef listOut = list;
  platform::EntryRef entryOut = entry;
  std::int32_t id = 5;
  platform::HostBool value = 1;

  // Each entry makes one call with either the bogus or the null reference; the remaining arguments
  // are filled in, so the reference under test is what gets refused. DefaultNotify is the
  // exception, as its notifier is bogus too.
  const std::vector<std::pair<const char*, std::function<HostError(bool null)>>> operations = {
      {"Dialog GetUserData",
       [&](bool null) { return DialogSuite().GetUserData(null ? nullptr : dialog, &userData); }},
      {"Dialog GetPluginRef",
       [&](bool null) { return DialogSuite().GetPluginRef(null ? nullptr : dialog, &plugin); }},
      {"Dialog GetItem",
       [&](bool null) { return DialogSuite().GetItem(null ? nullptr : dialog, 1, &itemOut); }},
      {"Item SetNotifyProc",
       [&](bool null) { return ItemSuite().SetNotifyProc(null ? nullptr : item, NoNotify); }},
      {"Item DefaultNotify",
       [&](bool null) { return ItemSuite().DefaultNotify(null ? nullptr : item, notifier); }},
      {"Item GetId", [&](bool null) { return ItemSuite().GetId(null ? nullptr : item, &id); }},
      {"Item GetDialog",
       [&](bool null) { return ItemSuite().GetDialog(null ? nullptr : item, &dialogOut); }},
      {"Item GetList",
       [&](bool null) { return ItemSuite().GetList(null ? nullptr : item, &listOut); }},
      {"Item Enable", [&](bool null) { return ItemSuite().Enable(null ? nullptr : item, 1); }},
      {"Item SetText", [&](bool null) { return ItemSuite().SetText(null ? nullptr : item, "x"); }},
      {"Item GetBooleanValue",
       [&](bool null) { return ItemSuite().GetBooleanValue(null ? nullptr : item, &value); }},
      {"Item SetBooleanValue",
       [&](bool null) { return ItemSuite().SetBooleanValue(null ? nullptr : item, 1); }},
      {"List InsertEntry",
       [&](bool null) { return ListSuite().InsertEntry(null ? nullptr : list, 0, &entryOut); }},
      {"List GetSelectedEntry",
       [&](bool null) { return ListSuite().GetSelectedEntry(null ? nullptr : list, &entryOut); }},
      {"Entry GetId", [&](bool null) { return EntrySuite().GetId(null ? nullptr : entry, &id); }},
      {"Entry SetId", [&](bool null) { return EntrySuite().SetId(null ? nullptr : entry, 3); }},
      {"Entry Select", [&](bool null) { return EntrySuite().Select(null ? nullptr : entry, 1); }},
      {"Entry SetText",
       [&](bool null) { return EntrySuite().SetText(null ? nullptr : entry, "x"); }},
      {"Notifier GetDialog",
       [&](bool null) {
         return AdmNotifierSuiteTable().GetDialog(null ? nullptr : notifier, &dialogOut);
       }},
  };
  for (const auto& [name, operation] : operations) {
    for (bool null : {false, true}) {
      SCOPED_TRACE(std::string(name) + (null ? " null" : " bogus"));
      EXPECT_EQ(operation(null), platform::kBadParameterError);
    }
  }
  // Answers are cleared rather than left holding what the caller had.
  EXPECT_EQ(userData, nullptr);
  EXPECT_EQ(plugin, nullptr);
  EXPECT_EQ(itemOut, nullptr);
  EXPECT_EQ(dialogOut, nullptr);
  EXPECT_EQ(listOut, nullptr);
  EXPECT_EQ(entryOut, nullptr);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(value, 0);
  // Each one passed the gate, twice.
  EXPECT_EQ(Session().CallCount(), 2 * operations.size());
}

// The checks run inside the init procedure, because their references are good only while the
// dialog is open. They also prepare the state that the printed inspection is compared with after
// Modal returns.
TEST_F(AdmSuitesTest, OperationsOnAnOpenDialog) {
  failures.clear();
  int userData = 0;
  insideInit = [&](platform::DialogRef dialog) {
    // The pointer handed to Modal must come back unchanged.
    void* data = nullptr;
    Expect(DialogSuite().GetUserData(dialog, &data) == 0 && data == &userData, "user data");
    Expect(DialogSuite().GetUserData(dialog, nullptr) == platform::kBadParameterError,
           "null user data");
    platform::PluginRef plugin = nullptr;
    Expect(DialogSuite().GetPluginRef(dialog, &plugin) == 0 && plugin == plugin_, "plug-in");

    platform::ItemRef check = nullptr;
    // Starts out non-null so that the failed lookup can be seen to clear it.
    platform::ItemRef missing = reinterpret_cast<platform::ItemRef>(&userData);
    Expect(DialogSuite().GetItem(dialog, 1006, &check) == 0 && check != nullptr, "item 1006");
    Expect(DialogSuite().GetItem(dialog, 1005, &missing) == platform::kBadParameterError &&
               missing == nullptr,
           "no item 1005");
    std::int32_t id = 0;
    Expect(ItemSuite().GetId(check, &id) == 0 && id == 1006, "item id");
    platform::DialogRef owner = nullptr;
    Expect(ItemSuite().GetDialog(check, &owner) == 0 && owner == dialog, "item dialog");
    // Asking a check box for its list is no error: the call succeeds and replaces this non-null
    // start with null.
    platform::ListRef list = reinterpret_cast<platform::ListRef>(&userData);
    Expect(ItemSuite().GetList(check, &list) == 0 && list == nullptr, "a check box has no list");
    platform::HostBool value = 0;
    // Anything other than zero counts as true and reads back as 1, so the 7 is not kept.
    Expect(ItemSuite().SetBooleanValue(check, 7) == 0 &&
               ItemSuite().GetBooleanValue(check, &value) == 0 && value == 1,
           "boolean value");
    Expect(ItemSuite().GetBooleanValue(check, nullptr) == platform::kBadParameterError,
           "null value");
    Expect(ItemSuite().SetText(check, nullptr) == platform::kBadParameterError, "null text");
    // The default handling belongs to a notification.
    Expect(ItemSuite().DefaultNotify(check, nullptr) == platform::kBadParameterError,
           "no notifier");

    platform::ItemRef popup = nullptr;
    // The result is not examined here; without a valid popup the next check would fail.
    DialogSuite().GetItem(dialog, 1003, &popup);
    Expect(ItemSuite().GetList(popup, &list) == 0 && list != nullptr, "a popup has a list");
    platform::EntryRef entry = nullptr;
    // The list is still empty, so index 0 is the one place to insert and index 1 already lies past
    // the end.
    Expect(ListSuite().InsertEntry(list, 1, &entry) == platform::kBadParameterError &&
               entry == nullptr,
           "insert past the end");
    Expect(ListSuite().InsertEntry(list, 0, &entry) == 0 && entry != nullptr, "insert");
    // Starts as the new entry, so a null answer shows both that inserting does not select and that
    // the output is cleared.
    platform::EntryRef selected = entry;
    Expect(ListSuite().GetSelectedEntry(list, &selected) == 0 && selected == nullptr,
           "none selected");
    Expect(EntrySuite().SetId(entry, 4) == 0 && EntrySuite().Select(entry, 1) == 0, "select");
    Expect(ListSuite().GetSelectedEntry(list, &selected) == 0 && selected == entry, "selected");
    Expect(EntrySuite().GetId(entry, &id) == 0 && id == 4, "entry id");
    Expect(EntrySuite().GetId(entry, nullptr) == platform::kBadParameterError, "null entry id");
    Expect(EntrySuite().SetText(entry, nullptr) == platform::kBadParameterError, "null entry text");
    Expect(ItemSuite().Enable(popup, 0) == 0, "disable");
  };
  // Makes the host print the dialog's state, which the last two expectations search for.
  Dialogs().Scripts().SetInspect("Options", true);
  EXPECT_EQ(DialogSuite().Modal(plugin_, "Options", 16200, 0, RunInsideInit, &userData, 0), 2);
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
  EXPECT_NE(standardOutput_.find("  1006 check box \"Export Gradient Meshes\" checked\n"),
            std::string::npos);
  // The star marks the selected entry, followed by its id 4. Its text is empty because the one
  // attempt to set it passed null and was refused.
  EXPECT_NE(standardOutput_.find("  1003 combo box \"Version:\" disabled\n      * 4 \"\"\n"),
            std::string::npos);
}

// The five calls fail for different reasons, and each must return 0, add one line to the log in
// call order, leave a report and still be counted by the gate.
TEST_F(AdmSuitesTest, ModalAnswersZeroAndLogsWhyWhenTheDialogCannotBeBuilt) {
  int bogus = 0;
  const auto other = reinterpret_cast<platform::PluginRef>(&bogus);
  // Registered with the session, so the reference itself is valid, unlike the stranger's; what
  // fails is reading a template from that path.
  const platform::PluginRef noResources = Session().Plugins().Add(BuiltPluginPath() + ".missing");
  EXPECT_EQ(DialogSuite().Modal(plugin_, "Nothing", 999, 0, nullptr, nullptr, 0), 0);
  EXPECT_EQ(DialogSuite().Modal(other, "Stranger", 16200, 0, nullptr, nullptr, 0), 0);
  EXPECT_EQ(DialogSuite().Modal(plugin_, nullptr, 16200, 0, nullptr, nullptr, 0), 0);
  // 70000 is more than 16 bits can hold, and its message differs from the one for 999, an ordinary
  // number that the plug-in simply lacks.
  EXPECT_EQ(DialogSuite().Modal(plugin_, "Huge", 70000, 0, nullptr, nullptr, 0), 0);
  EXPECT_EQ(DialogSuite().Modal(noResources, "Unreadable", 16200, 0, nullptr, nullptr, 0), 0);
  Session().Plugins().Remove(noResources);

  const auto& log = Session().Diagnostics();
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[0], "ADM Dialog Suite: Modal: \"Nothing\": the plug-in has no dialog resource 999");
  EXPECT_EQ(
      log[1],
      "ADM Dialog Suite: Modal: \"Stranger\": the plug-in reference is not one the host gave out");
  EXPECT_EQ(log[2], "ADM Dialog Suite: Modal: \"\": no dialog name given");
  EXPECT_EQ(log[3], "ADM Dialog Suite: Modal: \"Huge\": there is no dialog resource 70000");
  // Just the fixed beginning is compared; the cause after the colon is left open.
  EXPECT_NE(log[4].find("\"Unreadable\": its template cannot be read: "), std::string::npos);
  EXPECT_EQ(Dialogs().Reports().size(), 5u);
  EXPECT_EQ(Session().Gate().OperationCount("ADM Dialog Suite", "Modal"), 5u);
}

TEST_F(AdmSuitesTest, ARefusedUserActionReachesTheHostsLog) {
  Dialogs().Scripts().Set("Options", {Click(1005)});
  // A refused action ends the dialog with 2, distinct from the 0 given when no dialog could be
  // built.
  EXPECT_EQ(DialogSuite().Modal(plugin_, "Options", 16200, 0, nullptr, nullptr, 0), 2);
  ASSERT_EQ(Session().Diagnostics().size(), 1u);
  EXPECT_EQ(Session().Diagnostics()[0],
            "ADM Dialog Suite: Modal: \"Options\": cannot click 1005: there is no item 1005");
}

// The fault strikes one call and is then spent, so the same Enable call fails the first time and
// works the second.
TEST_F(AdmSuitesTest, AnArmedFaultFailsTheChosenOperation) {
  failures.clear();
  insideInit = [&](platform::DialogRef dialog) {
    platform::ItemRef item = nullptr;
    // Armed inside the init procedure, so counting begins with the GetItem call below and the
    // second call is the first Enable.
    Session().ArmFault(2, platform::kOutOfMemoryError);
    Expect(DialogSuite().GetItem(dialog, 1, &item) == 0, "first call goes on");
    Expect(ItemSuite().Enable(item, 0) == platform::kOutOfMemoryError, "second call fails");
    Expect(ItemSuite().Enable(item, 0) == 0, "third call goes on");
  };
  EXPECT_EQ(DialogSuite().Modal(plugin_, "Options", 16200, 0, RunInsideInit, nullptr, 0), 2);
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
  // The third call disabled OK: the user cannot press it.
  ASSERT_EQ(Dialogs().Reports().size(), 1u);
  // The test sets no script of its own, yet a click on item 1 was attempted; its refusal proves
  // that the third call really took effect.
  EXPECT_EQ(Dialogs().Reports()[0].message,
            "cannot click 1: item 1 (default push button \"OK\") is disabled");
}

}  // namespace
}  // namespace zelta::host::testing
