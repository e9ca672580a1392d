// How a user's click or choice changes the controls, and which actions are refused.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "host/dialogs/action_player.h"
#include "host/dialogs/dialog_builder.h"
#include "host/dialogs/radio_groups.h"
#include "tests/dialogs/dialog_test_support.h"

namespace zelta::host::testing {
namespace {

// The notifications an action caused, with the item's state as the notify procedure sees it.
struct Notification {
  std::int32_t id;
  // Copied while the callback runs, so later clicks cannot alter what was recorded.
  bool checked;
};

class ActionTest : public ::testing::Test {
 protected:
  // An empty result means the action was carried out; otherwise the text gives the reason for the
  // refusal. The callback records and does nothing else, so no default handling follows.
  std::optional<std::string> Play(DialogObject& dialog, const UserAction& action) {
    return PlayUserAction(dialog, action, [this](ItemObject& item) {
      notifications_.push_back({item.id, item.checked});
    });
  }
  // Looks at the whole dialog, so comparing the set also catches a control that changed when it
  // should not have.
  static std::set<std::int32_t> CheckedIds(const DialogObject& dialog) {
    std::set<std::int32_t> ids;
    for (const auto& item : dialog.items) {
      if (item->checked) ids.insert(item->id);
    }
    return ids;
  }
  std::vector<Notification> notifications_;
};

// Two clicks on 1006 must be seen as on, then off. Had the notification come before the toggle,
// the first would still have read off.
TEST_F(ActionTest, ACheckBoxTogglesBeforeItIsNotified) {
  const auto dialog = BuildDialog(PluginDialogTemplate(16200));
  ASSERT_EQ(Play(*dialog, Click(1006)), std::nullopt);
  ASSERT_EQ(Play(*dialog, Click(1006)), std::nullopt);
  ASSERT_EQ(Play(*dialog, Click(1009)), std::nullopt);
  ASSERT_EQ(notifications_.size(), 3u);
  EXPECT_EQ(notifications_[0].id, 1006);
  EXPECT_TRUE(notifications_[0].checked);
  EXPECT_FALSE(notifications_[1].checked);
  EXPECT_TRUE(notifications_[2].checked);
  EXPECT_EQ(CheckedIds(*dialog), (std::set<std::int32_t>{1009}));
}

// Every radio button of the options dialog carries the group style; the group boxes decide.
TEST_F(ActionTest, RadioButtonsExcludeEachOtherWithinTheirGroupBox) {
  // The steps share one dialog, so each starts from the state the previous one left. 1001 and 1002
  // form one group, 1014 to 1016 another; the first click clears 1001 and leaves the other group's
  // three buttons on until one of them is clicked. Repeating 1016 shows that a second click does
  // not switch a radio button off, yet still notifies.
  const struct {
    std::int32_t click;
    std::set<std::int32_t> checked;
  } steps[] = {
      {1002, {1002, 1014, 1015, 1016}},
      {1001, {1001, 1014, 1015, 1016}},
      {1015, {1001, 1015}},
      {1016, {1001, 1016}},
      {1016, {1001, 1016}},
      {1002, {1002, 1016}},
  };
  const auto dialog = BuildDialog(PluginDialogTemplate(16200));
  // As the plug-in may set them from its preferences: all on.
  for (std::int32_t id : {1001, 1002, 1014, 1015, 1016}) FindItemById(*dialog, id)->checked = true;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.click);
    ASSERT_EQ(Play(*dialog, Click(step.click)), std::nullopt);
    EXPECT_EQ(CheckedIds(*dialog), step.checked);
    EXPECT_TRUE(notifications_.back().checked);
  }
}

TEST_F(ActionTest, TheInnermostGroupBoxCountsAndLooseRadiosFormOneGroup) {
  // Outer box (0,0)-(200,100) holds an inner box (10,10)-(90,90); 11 lies in the inner box,
  // 12 in the outer only, 13 and 14 in none.
  const auto dialog = BuildDialog(MadeUpTemplate(
      "Groups", {
                    TemplateItem(0xFFFF, kButtonClass, kGroupBoxStyle, 0, 0, 200, 100, "Outer"),
                    TemplateItem(0xFFFF, kButtonClass, kGroupBoxStyle, 10, 10, 80, 80, "Inner"),
                    TemplateItem(11, kButtonClass, kRadioStyle, 20, 20, 60, 10, "a"),
                    TemplateItem(12, kButtonClass, kRadioStyle, 100, 20, 60, 10, "b"),
                    TemplateItem(13, kButtonClass, kRadioStyle, 20, 120, 60, 10, "c"),
                    TemplateItem(14, kButtonClass, kRadioStyle, 20, 140, 60, 10, "d"),
                    // Crosses the outer box's edge: in no box.
                    TemplateItem(15, kButtonClass, kRadioStyle, 150, 95, 60, 10, "e"),
                }));
  // The group boxes share the id 0xFFFF, so they are told apart by their place in the template: 0
  // is the outer box, 1 the inner. Item 15 runs from y 95 to 105, past the outer box's bottom at
  // 100.
  EXPECT_EQ(EnclosingGroupBox(*dialog, *FindItemById(*dialog, 11)), dialog->items[1].get());
  EXPECT_EQ(EnclosingGroupBox(*dialog, *FindItemById(*dialog, 12)), dialog->items[0].get());
  EXPECT_EQ(EnclosingGroupBox(*dialog, *FindItemById(*dialog, 15)), nullptr);

  // With everything on, clicking 13 clears 14 and 15, its fellow loose buttons. Clicking 11
  // changes nothing, since 12 belongs to the outer box and not to the inner one. Clicking 15 then
  // clears 13, which confirms that 15 counts as loose.
  for (std::int32_t id : {11, 12, 13, 14, 15}) FindItemById(*dialog, id)->checked = true;
  ASSERT_EQ(Play(*dialog, Click(13)), std::nullopt);
  EXPECT_EQ(CheckedIds(*dialog), (std::set<std::int32_t>{11, 12, 13}));
  ASSERT_EQ(Play(*dialog, Click(11)), std::nullopt);
  EXPECT_EQ(CheckedIds(*dialog), (std::set<std::int32_t>{11, 12, 13}));
  ASSERT_EQ(Play(*dialog, Click(15)), std::nullopt);
  EXPECT_EQ(CheckedIds(*dialog), (std::set<std::int32_t>{11, 12, 15}));
}

// A click on a push button succeeds without leaving a check mark behind, and the notifications
// arrive in click order.
TEST_F(ActionTest, PushButtonsKeepNoStateButAreNotified) {
  const auto dialog = BuildDialog(PluginDialogTemplate(16200));
  ASSERT_EQ(Play(*dialog, Click(3)), std::nullopt);
  ASSERT_EQ(Play(*dialog, Click(1)), std::nullopt);
  EXPECT_TRUE(CheckedIds(*dialog).empty());
  ASSERT_EQ(notifications_.size(), 2u);
  EXPECT_EQ(notifications_[1].id, 1);
  // Closing is the default handling's business, not the click's.
  EXPECT_FALSE(dialog->closedWith);
}

// The first choice finds its entry by text, the second by id 15. Each must also deselect the entry
// chosen before, and the notification names the popup's item, not the entry.
TEST_F(ActionTest, ChoosingSelectsOneEntryByTextOrId) {
  const auto dialog = BuildDialog(PluginDialogTemplate(16200));
  ListObject& list = *FindItemById(*dialog, 1004)->list;
  const char* texts[] = {"Maximum", "High", "None"};
  const std::int32_t ids[] = {15, 30, 100};
  for (int i = 0; i < 3; ++i) {
    EntryObject* entry = InsertEntry(list, i);
    entry->text = texts[i];
    entry->id = ids[i];
  }
  // A selection made in advance gives the first choice something to clear.
  SelectEntry(*list.entries[1], true);

  ASSERT_EQ(Play(*dialog, Choose(1004, "None")), std::nullopt);
  EXPECT_EQ(SelectedEntry(list), list.entries[2].get());
  EXPECT_FALSE(list.entries[1]->selected);
  ASSERT_EQ(Play(*dialog, Choose(1004, 15)), std::nullopt);
  EXPECT_EQ(SelectedEntry(list), list.entries[0].get());
  EXPECT_FALSE(list.entries[2]->selected);
  ASSERT_EQ(notifications_.size(), 2u);
  EXPECT_EQ(notifications_[0].id, 1004);
}

// Asking for the state a box already has counts as success but causes no click, so nothing is
// notified. The two requests that do change something account for the two notifications.
TEST_F(ActionTest, ACheckBoxAlreadyInTheWantedStateIsNotClicked) {
  const auto dialog = BuildDialog(PluginDialogTemplate(16200));
  FindItemById(*dialog, 1007)->checked = true;
  ASSERT_EQ(Play(*dialog, SetCheck(1007, true)), std::nullopt);
  ASSERT_EQ(Play(*dialog, SetCheck(1006, false)), std::nullopt);
  EXPECT_TRUE(notifications_.empty());
  ASSERT_EQ(Play(*dialog, SetCheck(1007, false)), std::nullopt);
  ASSERT_EQ(Play(*dialog, SetCheck(1006, true)), std::nullopt);
  EXPECT_EQ(CheckedIds(*dialog), (std::set<std::int32_t>{1006}));
  EXPECT_EQ(notifications_.size(), 2u);
}

TEST_F(ActionTest, ActionsAUserCouldNotPerformAreRefusedAndChangeNothing) {
  const auto dialog = BuildDialog(PluginDialogTemplate(16200));
  ListObject& list = *FindItemById(*dialog, 1012)->list;
  // With one entry present, the refusals for 96 come from a failed match and not from an empty
  // list.
  EntryObject* entry = InsertEntry(list, 0);
  entry->text = "300";
  entry->id = 300;
  FindItemById(*dialog, 1004)->enabled = false;
  FindItemById(*dialog, 1008)->enabled = false;

  // Several cases fix which reason wins. Popup 1004 was never given an entry \"None\", yet the
  // answer is that it is disabled, so that check precedes the search. The wording also tells a
  // missing text, shown in quotes, from a missing id, shown after a number sign.
  const struct {
    UserAction action;
    const char* reason;
  } cases[] = {
      {Click(1005), "there is no item 1005"},
      {Click(1008), "item 1008 (check box \"Export Text Objects\") is disabled"},
      {SetCheck(1008, true), "item 1008 (check box \"Export Text Objects\") is disabled"},
      {Choose(1004, "None"), "item 1004 (combo box) is disabled"},
      {Choose(1006, "300"), "item 1006 (check box \"Export Gradient Meshes\") is not a popup"},
      {Choose(1012, "96"), "item 1012 (combo box) has no entry \"96\""},
      {Choose(1012, 96), "item 1012 (combo box) has no entry #96"},
      {SetCheck(1001, true), "item 1001 (radio button \"JPEG (lossy)\") is not a check box"},
  };
  for (const auto& refused : cases) {
    SCOPED_TRACE(DescribeUserAction(refused.action));
    EXPECT_EQ(Play(*dialog, refused.action), std::string(refused.reason));
  }
  // The dialog is examined after the whole run, so a refused action that still notified, checked
  // or selected something would show here.
  EXPECT_TRUE(notifications_.empty());
  EXPECT_TRUE(CheckedIds(*dialog).empty());
  EXPECT_FALSE(entry->selected);
}

}  // namespace
}  // namespace zelta::host::testing
