// Texts as the controls show them, and the written form of user actions.
#include "host/dialogs/dialog_text.h"

#include <gtest/gtest.h>

#include "host/dialogs/dialog_builder.h"
#include "host/dialogs/user_action.h"
#include "tests/dialogs/dialog_test_support.h"

namespace zelta::host::testing {
namespace {

// "&&" stands for one shown "&" while a single "&" vanishes: "R&&D &Team" becomes "R&D Team". A
// marker at the very end goes too, leaving the blank before it. The style bit 0x80 on a static
// text switches this off.
TEST(DialogText, MnemonicMarkersAreNotShownExceptWhereTheStyleSaysSo) {
  const struct {
    std::uint16_t windowClass;
    std::uint32_t style;
    const char* text;
    const char* shown;
  } cases[] = {
      {kButtonClass, kCheckBoxStyle, "Export &Gradient Meshes", "Export Gradient Meshes"},
      {kButtonClass, kPushButtonStyle, "R&&D &Team", "R&D Team"},
      {kButtonClass, kPushButtonStyle, "Trailing &", "Trailing "},
      {kStaticClass, kStaticStyle, "&Version:", "Version:"},
      {kStaticClass, kStaticStyle | 0x80, "Tom & Jerry", "Tom & Jerry"},  // SS_NOPREFIX
  };
  for (const auto& c : cases) {
    const auto dialog = BuildDialog(
        MadeUpTemplate("T", {TemplateItem(5, c.windowClass, c.style, 0, 0, 9, 9, c.text)}));
    EXPECT_EQ(DisplayText(*dialog->items[0]), c.shown) << c.text;
  }
}

// The popup has no text of its own in the template, so its description drops the quoted part
// instead of showing empty quotes.
TEST(DialogText, ItemsAreDescribedByIdKindAndShownText) {
  const auto dialog = BuildDialog(PluginDialogTemplate(16200));
  EXPECT_EQ(DescribeItem(*FindItemById(*dialog, 1010)),
            "item 1010 (check box \"Export Layers as Separate Files\")");
  EXPECT_EQ(DescribeItem(*FindItemById(*dialog, 1003)), "item 1003 (combo box)");
}

// Quotes, line breaks and backslashes are written as escapes, so that an item stays on one line:
// the three characters a\b come out as the four a\\b.
TEST(DialogText, TheViewQuotesTextsAndMarksTheSelectedEntry) {
  auto dialog = BuildDialog(MadeUpTemplate(
      "Say \"hi\"", {TemplateItem(4, kStaticClass, kStaticStyle, 0, 0, 9, 9, "line\none"),
                     TemplateItem(6, kComboBoxClass, kPopupStyle | kDisabled, 0, 0, 9, 9, "")}));
  ListObject& list = *dialog->items[1]->list;
  InsertEntry(list, 0)->text = "a\\b";
  EntryObject* second = InsertEntry(list, 1);
  // The first entry is given no id and shows as 0; this one shows -3 and, having no text, empty
  // quotes. The star marks the selected entry.
  second->id = -3;
  SelectEntry(*second, true);
  EXPECT_EQ(RenderDialog(*dialog),
            "dialog \"Say \\\"hi\\\"\"\n"
            "  4 static text \"line\\none\"\n"
            "  6 combo box \"\" disabled\n"
            "        0 \"a\\\\b\"\n"
            "      * -3 \"\"\n");
}

// After "choose" the id ends at the next colon and the rest is the entry's text, so "Zelta: 4"
// keeps its own colon. A leading "#" turns the rest into a number: "#300" picks by entry id. An
// empty text is accepted, but "#" without digits, "10x", a capital "Click" and 99999999999, too
// big for 32 bits, are refused.
TEST(UserActions, WrittenFormsParseAndDescribe) {
  const struct {
    const char* text;
    std::optional<UserAction> action;
    const char* description;
  } cases[] = {
      {"click:1002", Click(1002), "click 1002"},
      {"click:-1", Click(-1), "click -1"},
      {"check:1006", SetCheck(1006, true), "check 1006"},
      {"uncheck:1011", SetCheck(1011, false), "uncheck 1011"},
      {"choose:1004:None", Choose(1004, "None"), "choose 1004 \"None\""},
      {"choose:1004:Medium-High", Choose(1004, "Medium-High"), "choose 1004 \"Medium-High\""},
      {"choose:1003:Zelta: 4", Choose(1003, "Zelta: 4"), "choose 1003 \"Zelta: 4\""},
      {"choose:1012:#300", Choose(1012, 300), "choose 1012 #300"},
      {"choose:1012:", Choose(1012, ""), "choose 1012 \"\""},
      {"click:", std::nullopt, nullptr},
      {"click:10x", std::nullopt, nullptr},
      {"click:99999999999", std::nullopt, nullptr},
      {"press:1", std::nullopt, nullptr},
      {"choose:1004", std::nullopt, nullptr},
      {"choose:1004:#", std::nullopt, nullptr},
      {"choose:x:None", std::nullopt, nullptr},
      {"Click:1", std::nullopt, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseUserAction(c.text);
    EXPECT_EQ(parsed, c.action);
    // Refused forms have no description, so the null pointer must not reach the comparison if one
    // of them parses after all.
    if (parsed && c.description != nullptr) {
      EXPECT_EQ(DescribeUserAction(*parsed), c.description);
    }
  }
}

}  // namespace
}  // namespace zelta::host::testing
