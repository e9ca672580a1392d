// The runtime dialog built from a template, and its popup lists.
#include <gtest/gtest.h>

#include "host/dialogs/dialog_builder.h"
#include "tests/dialogs/dialog_test_support.h"

namespace zelta::host::testing {
namespace {

// One row of the options dialog's item table. Rows are matched to the built items by position,
// because several items share the id -1.
struct ExpectedItem {
  std::int32_t id;
  ItemKind kind;
  ItemRect rect;
  const char* text;
};

// The rectangles hold edges, not sizes: OK at {227, 178, 271, 192} is 271 - 227 = 44 units wide
// and 192 - 178 = 14 high. The texts keep their "&" markers, since stripping them is left to
// DisplayText.
TEST(DialogModel, OptionsTemplateGivesEveryItemInTemplateOrder) {
  const auto dialog = BuildDialog(PluginDialogTemplate(16200));
  EXPECT_EQ(dialog->title, "Zelta Writer");
  const ExpectedItem expected[] = {
      {1, ItemKind::kDefaultPushButton, {227, 178, 271, 192}, "OK"},
      {2, ItemKind::kPushButton, {227, 161, 271, 175}, "Cancel"},
      {1001, ItemKind::kRadioButton, {28, 22, 89, 32}, "&JPEG (lossy)"},
      {1002, ItemKind::kRadioButton, {28, 35, 90, 45}, "&Lossless"},
      {-1, ItemKind::kStaticText, {28, 75, 55, 83}, "&Version:"},
      {-1, ItemKind::kStaticText, {108, 21, 158, 29}, "&Compression:"},
      {1006, ItemKind::kCheckBox, {158, 73, 252, 83}, "Export &Gradient Meshes"},
      {1007, ItemKind::kCheckBox, {158, 86, 266, 96}, "Export Patterns and &Brushes"},
      {1008, ItemKind::kCheckBox, {158, 99, 247, 109}, "Export Text &Objects"},
      {1009, ItemKind::kCheckBox, {158, 112, 242, 122}, "Export C&hart Items"},
      {1010, ItemKind::kCheckBox, {28, 112, 146, 122}, "Export Layers as &Separate Files"},
      {1011, ItemKind::kCheckBox, {28, 99, 122, 109}, "Export File as &Protected"},
      {-1, ItemKind::kStaticText, {96, 36, 157, 44}, "&Rasterize at (dpi):"},
      {1014, ItemKind::kRadioButton, {28, 147, 105, 157}, "&Match to Content"},
      {1015, ItemKind::kRadioButton, {28, 160, 132, 170}, "Preserve &Artboard Bounds"},
      {1016, ItemKind::kRadioButton, {28, 173, 126, 183}, "A&dd Border to Content"},
      {1003, ItemKind::kComboBox, {61, 74, 140, 108}, ""},
      {1004, ItemKind::kComboBox, {160, 19, 243, 31}, ""},
      {1012, ItemKind::kComboBox, {160, 35, 243, 47}, ""},
      {-1, ItemKind::kGroupBox, {12, 9, 271, 53}, "Image Settings"},
      {-1, ItemKind::kGroupBox, {12, 61, 271, 131}, "File and Objects"},
      {-1, ItemKind::kGroupBox, {12, 135, 159, 188}, "Movie Size"},
      {3, ItemKind::kPushButton, {227, 137, 271, 151}, "Help"},
  };
  // The loop indexes the built items by the table's length, so a wrong count has to stop the test
  // here instead of reading past the end.
  ASSERT_EQ(dialog->items.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const ItemObject& item = *dialog->items[i];
    EXPECT_EQ(item.id, expected[i].id);
    EXPECT_EQ(item.kind, expected[i].kind);
    EXPECT_EQ(item.rect.left, expected[i].rect.left);
    EXPECT_EQ(item.rect.top, expected[i].rect.top);
    EXPECT_EQ(item.rect.right, expected[i].rect.right);
    EXPECT_EQ(item.rect.bottom, expected[i].rect.bottom);
    EXPECT_EQ(item.text, expected[i].text);
    EXPECT_EQ(item.dialog, dialog.get());
    EXPECT_TRUE(item.enabled);
    EXPECT_FALSE(item.checked);
    EXPECT_EQ(item.notifyProc, nullptr);
    // Only popups have an entry list, empty until the plug-in fills it.
    EXPECT_EQ(item.list != nullptr, item.kind == ItemKind::kComboBox);
    if (item.list != nullptr) {
      EXPECT_TRUE(item.list->entries.empty());
      EXPECT_EQ(item.list->item, &item);
    }
  }
}

// An item's class may be a number or a name, and its title a text or a number. "Button" with the
// low style bits at 3 must give a check box, the capitals in "COMBOBOX" must be accepted, and an
// unknown class must still yield an item, of kind kOther, so that positions stay in step with the
// template.
TEST(DialogModel, ClassNamesDisabledItemsAndImageTitles) {
  DialogItem named = TemplateItem(7, 0, 0x50010003, 0, 0, 10, 10, "Named");
  named.windowClass = std::string("Button");
  DialogItem combo = TemplateItem(8, 0, kPopupStyle | kDisabled, 0, 0, 10, 10, "");
  combo.windowClass = std::string("COMBOBOX");
  // The 16-bit id 0xFFFF has to come out as kNoItemId, and a numeric title, 200 here, as an empty
  // text and not as digits.
  DialogItem image = TemplateItem(0xFFFF, kStaticClass, kStaticStyle, 0, 0, 10, 10, "");
  image.title = std::uint16_t{200};
  DialogItem unknown = TemplateItem(9, 0, 0, 0, 0, 10, 10, "");
  unknown.windowClass = std::string("SysListView32");

  const auto dialog = BuildDialog(MadeUpTemplate("T", {named, combo, image, unknown}));
  ASSERT_EQ(dialog->items.size(), 4u);
  EXPECT_EQ(dialog->items[0]->kind, ItemKind::kCheckBox);
  EXPECT_EQ(dialog->items[1]->kind, ItemKind::kComboBox);
  EXPECT_FALSE(dialog->items[1]->enabled);
  EXPECT_NE(dialog->items[1]->list, nullptr);
  EXPECT_EQ(dialog->items[2]->id, kNoItemId);
  EXPECT_EQ(dialog->items[2]->text, "");
  EXPECT_EQ(dialog->items[3]->kind, ItemKind::kOther);
}

// Traced: the first insertion at 0 gives [second], the next at 0 makes it [first, second], and
// index 2, equal to the size, appends third.
TEST(DialogModel, EntriesAreInsertedWhereAskedAndSelectedOneAtATime) {
  ListObject list;
  EntryObject* second = InsertEntry(list, 0);
  EntryObject* first = InsertEntry(list, 0);
  EntryObject* third = InsertEntry(list, 2);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(third, nullptr);
  // With three entries the valid positions are 0 to 3. Positions 4 and -1 give a null pointer and
  // leave the list as it was.
  EXPECT_EQ(InsertEntry(list, 4), nullptr);
  EXPECT_EQ(InsertEntry(list, -1), nullptr);
  ASSERT_EQ(list.entries.size(), 3u);
  // Pointers taken before later insertions must still name the same entries, so an insertion may
  // move the list's slots but not the entry objects.
  EXPECT_EQ(list.entries[0].get(), first);
  EXPECT_EQ(list.entries[1].get(), second);
  EXPECT_EQ(list.entries[2].get(), third);
  EXPECT_EQ(first->list, &list);

  EXPECT_EQ(SelectedEntry(list), nullptr);
  SelectEntry(*second, true);
  SelectEntry(*third, true);
  EXPECT_FALSE(second->selected);
  EXPECT_EQ(SelectedEntry(list), third);
  // Deselecting third leaves the list without a selection; second, cleared when third was
  // selected, does not come back.
  SelectEntry(*third, false);
  EXPECT_EQ(SelectedEntry(list), nullptr);
}

// The first close wins: closedWith stays 2 although item 1 asks to close afterwards.
TEST(DialogModel, ADialogClosesOnceWithTheFirstItem) {
  DialogObject dialog;
  CloseDialog(dialog, 2);
  CloseDialog(dialog, 1);
  EXPECT_EQ(dialog.closedWith, 2);
}

}  // namespace
}  // namespace zelta::host::testing
