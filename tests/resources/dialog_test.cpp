/*
 * Checks the dialog resources of each library that ResourceLibraries lists against tables written
 * out by hand. Each test reads its dialogs through LoadDialog, which fetches the stored bytes by
 * id and parses them, from a source that SetUp opens anew. ExpectDialog compares a whole dialog
 * with its table, item by item in stored order, while the last two tests check that the plug-in's
 * own constants agree with the same resources. A change to a dialog therefore has to be repeated
 * in its table here and, where an item id changes, in the constants.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/resources/dialog_template.h"
#include "host/resources/resource_name.h"
#include "plugin/resources/maker_web_page.h"
#include "plugin/resources/resource_ids.h"
#include "tests/resources/resource_libraries.h"

namespace zelta::host::testing {
namespace {

// Several items of one dialog share this id, so it cannot identify a control. Rows that carry it
// are matched by their position alone.
constexpr std::uint16_t kNoId = 0xFFFF;  // -1
// ExpectDialog holds all three dialogs to this one value, so a dialog with a style of its own
// would need a style field in ExpectedDialog.
constexpr std::uint32_t kDialogStyle = 0x90C800C0;

// One row of a dialog table. The window class is a number because ExpectDialog accepts only items
// whose class is stored as an ordinal, not as a name. Extended style and creation data have no
// field, since they must be zero and empty for every item.
struct ExpectedItem {
  std::uint16_t id;
  std::uint16_t windowClass;
  std::uint32_t style;
  std::int16_t x, y, width, height;
  // Compared through TitleText, so "" also matches an item that has no title at all, as in the
  // combo box rows.
  std::string text;
};

struct ExpectedDialog {
  std::uint16_t id;
  std::string title;
  std::int16_t width, height;
  std::vector<ExpectedItem> items;
};

// Row order is part of the expectation and does not follow the ids: 1016 is followed by 1003. Six
// rows have kNoId, three static labels and three button-class items such as "Image Settings".
// Moving a combo box row also affects ItemConstantsNameTheirControls, which expects 1003, 1004 and
// 1012 in that order.
const ExpectedDialog kOptionsDialog = {
    16200, "Zelta Writer", 283, 199,
    {
        {1, kButtonClass, 0x50010001, 227, 178, 44, 14, "OK"},
        {2, kButtonClass, 0x50010000, 227, 161, 44, 14, "Cancel"},
        {1001, kButtonClass, 0x50030009, 28, 22, 61, 10, "&JPEG (lossy)"},
        {1002, kButtonClass, 0x50030009, 28, 35, 62, 10, "&Lossless"},
        {kNoId, kStaticClass, 0x50020000, 28, 75, 27, 8, "&Version:"},
        {kNoId, kStaticClass, 0x50020000, 108, 21, 50, 8, "&Compression:"},
        {1006, kButtonClass, 0x50010003, 158, 73, 94, 10, "Export &Gradient Meshes"},
        {1007, kButtonClass, 0x50010003, 158, 86, 108, 10, "Export Patterns and &Brushes"},
        {1008, kButtonClass, 0x50010003, 158, 99, 89, 10, "Export Text &Objects"},
        {1009, kButtonClass, 0x50010003, 158, 112, 84, 10, "Export C&hart Items"},
        {1010, kButtonClass, 0x50010003, 28, 112, 118, 10, "Export Layers as &Separate Files"},
        {1011, kButtonClass, 0x50010003, 28, 99, 94, 10, "Export File as &Protected"},
        {kNoId, kStaticClass, 0x50020000, 96, 36, 61, 8, "&Rasterize at (dpi):"},
        {1014, kButtonClass, 0x50030009, 28, 147, 77, 10, "&Match to Content"},
        {1015, kButtonClass, 0x50030009, 28, 160, 104, 10, "Preserve &Artboard Bounds"},
        {1016, kButtonClass, 0x50030009, 28, 173, 98, 10, "A&dd Border to Content"},
        {1003, kComboBoxClass, 0x50210103, 61, 74, 79, 34, ""},
        {1004, kComboBoxClass, 0x50210003, 160, 19, 83, 12, ""},
        {1012, kComboBoxClass, 0x50210103, 160, 35, 83, 12, ""},
        {kNoId, kButtonClass, 0x50000007, 12, 9, 259, 44, "Image Settings"},
        {kNoId, kButtonClass, 0x50000007, 12, 61, 259, 70, "File and Objects"},
        {kNoId, kButtonClass, 0x50000007, 12, 135, 147, 53, "Movie Size"},
        {3, kButtonClass, 0x50010000, 227, 137, 44, 14, "Help"},
    }};

// Texts must match to the character, including the space that ends "Orvanta Zelta Writer ".
// ZELTA_VERSION is joined to "Version " as adjacent string literals, so it must be a literal
// itself, and the libraries must have been built with the same value.
const ExpectedDialog kAboutDialog = {
    16050, "About Zelta Writer", 195, 218,
    {
        {1, kButtonClass, 0x50010001, 144, 198, 42, 14, "OK"},
        {kNoId, kStaticClass, 0x50020000, 13, 6, 93, 9, "Orvanta Zelta Writer "},
        {kNoId, kStaticClass, 0x50020000, 13, 171, 177, 19,
         "Copyright 2026 Orvanta. All rights reserved."},
        {kNoId, kStaticClass, 0x50020000, 13, 16, 64, 8, "Version " ZELTA_VERSION},
        {kNoId, kStaticClass, 0x50020000, 13, 35, 158, 19,
         "The Adobe Illustrator Solution for Producing High-Impact, Vector Based Web "
         "Graphics."},
        {kNoId, kStaticClass, 0x50020000, 13, 57, 171, 34,
         "Zelta Writer provides easy output of artwork to the standard Zelta file format "
         "allowing immediate delivery of high-impact, vector-based graphics to the widest Web "
         "audience."},
        {kNoId, kStaticClass, 0x50020000, 13, 97, 153, 19,
         "For more information on using Zelta Writer, please see the online help."},
        {kNoId, kStaticClass, 0x50020000, 13, 119, 171, 46,
         "For news, tips and examples of vector graphics on the Web, and for updates of Zelta "
         "Writer, visit the Orvanta web site at www.orvanta.example."},
        {1025, kButtonClass, 0x50010000, 96, 198, 42, 14, "Help"},
        {1026, kButtonClass, 0x50010000, 48, 198, 42, 14, "Orvanta"},
        {1027, kButtonClass, 0x50010000, 144, 9, 42, 14, "Team..."},
    }};

// Item ids are unique only within a dialog: 2 is the message text here but the Cancel button in
// the options dialog.
const ExpectedDialog kErrorDialog = {
    16051, "Zelta ZMV", 263, 73,
    {
        {1, kButtonClass, 0x50010001, 205, 50, 50, 14, "OK"},
        {2, kStaticClass, 0x50020000, 15, 11, 237, 28, "Message"},
    }};

// The text of an item title; an empty title is stored like none.
std::string TitleText(const TemplateName& title) {
  if (std::holds_alternative<std::monostate>(title)) return "";
  if (const auto* text = std::get_if<std::string>(&title)) return *text;
  // Records a failure without stopping, so the caller still goes on to compare the remaining
  // items.
  ADD_FAILURE() << "title is an ordinal";
  return "";
}

// A missing dialog throws instead of returning something empty. GoogleTest reports the exception
// as a failure of the running test, so callers need no check of their own.
DialogTemplate LoadDialog(const ResourceSource& source, std::uint16_t id) {
  const auto bytes = source.Find(kDialogResourceType, id, kResourceLanguage);
  if (!bytes) throw std::runtime_error("dialog " + std::to_string(id) + " is missing");
  return ParseDialogTemplate(*bytes);
}

// Differences in single values are recorded and the comparison goes on, so one run shows them all.
// The ASSERT checks guard accesses that would be invalid otherwise, and they leave only this
// function, not the calling test.
void ExpectDialog(const ResourceSource& source, const ExpectedDialog& expected) {
  const DialogTemplate dialog = LoadDialog(source, expected.id);
  EXPECT_EQ(dialog.style, kDialogStyle);
  EXPECT_EQ(dialog.extendedStyle, 0u);
  EXPECT_EQ(dialog.x, 0);
  EXPECT_EQ(dialog.y, 0);
  EXPECT_EQ(dialog.width, expected.width);
  EXPECT_EQ(dialog.height, expected.height);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(dialog.menu));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(dialog.windowClass));
  EXPECT_EQ(dialog.title, expected.title);
  ASSERT_TRUE(dialog.font.has_value());
  EXPECT_EQ(dialog.font->pointSize, 8);
  EXPECT_EQ(dialog.font->name, "MS Sans Serif");

  // The loop indexes both lists with the same i, so their lengths must agree first.
  ASSERT_EQ(dialog.items.size(), expected.items.size());
  for (std::size_t i = 0; i < expected.items.size(); ++i) {
    const DialogItem& item = dialog.items[i];
    const ExpectedItem& want = expected.items[i];
    SCOPED_TRACE("item " + std::to_string(i) + " \"" + want.text + "\"");
    EXPECT_EQ(item.id, want.id);
    // std::get on the next line would throw if the class were stored as a name.
    ASSERT_TRUE(std::holds_alternative<std::uint16_t>(item.windowClass));
    EXPECT_EQ(std::get<std::uint16_t>(item.windowClass), want.windowClass);
    EXPECT_EQ(item.style, want.style);
    EXPECT_EQ(item.extendedStyle, 0u);
    EXPECT_EQ(item.x, want.x);
    EXPECT_EQ(item.y, want.y);
    EXPECT_EQ(item.width, want.width);
    EXPECT_EQ(item.height, want.height);
    EXPECT_EQ(TitleText(item.title), want.text);
    EXPECT_TRUE(item.creationData.empty());
  }
}

class DialogsInLibrary : public ::testing::TestWithParam<ResourceLibrary> {
 protected:
  // GoogleTest creates a new fixture object for each test, so no test sees a source that another
  // one has used.
  void SetUp() override { source_ = GetParam().open(); }
  std::unique_ptr<ResourceSource> source_;
};

TEST_P(DialogsInLibrary, OptionsDialogMatchesItsTable) { ExpectDialog(*source_, kOptionsDialog); }
TEST_P(DialogsInLibrary, AboutBoxMatchesItsTable) { ExpectDialog(*source_, kAboutDialog); }
TEST_P(DialogsInLibrary, ErrorDialogMatchesItsTable) { ExpectDialog(*source_, kErrorDialog); }

// The plug-in's item constants name the controls it means (found by their texts).
TEST_P(DialogsInLibrary, ItemConstantsNameTheirControls) {
  struct Named {
    std::int32_t dialog;
    std::int32_t item;
    std::string text;
  };
  const Named named[] = {
      {kOptionsDialogId, kOptionsOkItem, "OK"},
      {kOptionsDialogId, kOptionsCancelItem, "Cancel"},
      {kOptionsDialogId, kOptionsHelpItem, "Help"},
      {kOptionsDialogId, kJpegRadioItem, "&JPEG (lossy)"},
      {kOptionsDialogId, kLosslessRadioItem, "&Lossless"},
      {kOptionsDialogId, kGradientMeshesCheckItem, "Export &Gradient Meshes"},
      {kOptionsDialogId, kPatternsCheckItem, "Export Patterns and &Brushes"},
      {kOptionsDialogId, kTextCheckItem, "Export Text &Objects"},
      {kOptionsDialogId, kChartItemsCheckItem, "Export C&hart Items"},
      {kOptionsDialogId, kSeparateLayersCheckItem, "Export Layers as &Separate Files"},
      {kOptionsDialogId, kProtectFileCheckItem, "Export File as &Protected"},
      {kOptionsDialogId, kMatchContentRadioItem, "&Match to Content"},
      {kOptionsDialogId, kPreserveArtboardRadioItem, "Preserve &Artboard Bounds"},
      {kOptionsDialogId, kAddBorderRadioItem, "A&dd Border to Content"},
      {kAboutDialogId, kAboutOkItem, "OK"},
      {kAboutDialogId, kAboutHelpItem, "Help"},
      {kAboutDialogId, kAboutWebItem, "Orvanta"},
      {kAboutDialogId, kAboutTeamItem, "Team..."},
      {kErrorDialogId, kErrorOkItem, "OK"},
      {kErrorDialogId, kErrorMessageItem, "Message"},
  };
  for (const Named& entry : named) {
    SCOPED_TRACE(std::to_string(entry.dialog) + "/" + std::to_string(entry.item));
    const DialogTemplate dialog = LoadDialog(*source_, static_cast<std::uint16_t>(entry.dialog));
    int matches = 0;
    for (const DialogItem& item : dialog.items) {
      // Items are looked up by id and then compared by text. The constants are 32 bits wide and
      // stored ids 16, hence the cast; a constant of -1 would become 0xFFFF and match every item
      // without an id.
      if (item.id == static_cast<std::uint16_t>(entry.item)) {
        ++matches;
        EXPECT_EQ(TitleText(item.title), entry.text);
      }
    }
    // Zero means that the constant names no control, two or more that the id is ambiguous within
    // its dialog.
    EXPECT_EQ(matches, 1);
  }

  // The popups are the combo boxes, in the order version, compression, rasterize.
  const DialogTemplate options = LoadDialog(*source_, kOptionsDialogId);
  // Combo boxes have empty titles, so the text comparison above cannot tell them apart. Their
  // stored order is used instead.
  std::vector<std::int32_t> popups;
  for (const DialogItem& item : options.items) {
    if (item.windowClass == TemplateName(kComboBoxClass)) popups.push_back(item.id);
  }
  EXPECT_EQ(popups, (std::vector<std::int32_t>{kVersionPopupItem, kCompressionPopupItem,
                                               kRasterizePopupItem}));
}

// The About box points to the same site that its web button opens.
TEST_P(DialogsInLibrary, AboutBoxNamesTheMakersWebSite) {
  const std::string page = kMakerWebPage;
  const std::size_t hostStart = page.find("://") + 3;
  // Cuts the host out of the page address. With a five-letter scheme, "://" is found at 5 and the
  // host starts at 8; a slash at 12 then gives a length of 4. Without a later slash, find returns
  // npos and substr takes everything to the end.
  const std::string host = page.substr(hostStart, page.find('/', hostStart) - hostStart);
  // An empty string is found in every text, so the count below would include all items and say
  // nothing about the site.
  ASSERT_FALSE(host.empty());
  const DialogTemplate about = LoadDialog(*source_, kAboutDialogId);
  int mentions = 0;
  for (const DialogItem& item : about.items) {
    if (TitleText(item.title).find(host) != std::string::npos) ++mentions;
  }
  EXPECT_EQ(mentions, 1);
}

// Runs every test above once per library. GoogleTest needs LibraryTestName to return a different
// name for each of them.
INSTANTIATE_TEST_SUITE_P(Builds, DialogsInLibrary, ::testing::ValuesIn(ResourceLibraries()),
                         LibraryTestName);

}  // namespace
}  // namespace zelta::host::testing
