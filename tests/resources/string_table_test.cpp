/*
 * Checks the plug-in's string resources in each built artefact, and the block arithmetic and
 * decoding on plain values. The fixture opens a source before each test, and Load sends an id
 * through LoadResourceString, which yields no value for an absent string. The tables here repeat
 * the expected texts, so a change to the resource script has to be made in both places.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host/resources/string_table.h"
#include "plugin/resources/resource_ids.h"
#include "tests/resources/resource_libraries.h"

namespace zelta::host::testing {
namespace {

struct ExpectedString {
  std::uint16_t id;
  const char* text;
};

// 16063 is left out on purpose: it has no text, and a test below relies on that.
const ExpectedString kStrings[] = {
    {16051, "-108"},
    {16052, "The export cannot complete because there isn't enough memory (RAM) available."},
    {16053, "271"},
    {16054, "The export cannot complete because there isn't enough memory (RAM) available."},
    {16055, "MEM!"},
    {16056,
     "Exporting as a Zelta ZMV file cannot complete because of insufficient memory being "
     "available.  Try closing other documents inside of Adobe Illustrator."},
    {16057, "MRAP"},
    {16058,
     "Exporting as a Zelta ZMV file cannot complete because of an internal parameter error.  "},
    {16059, "!sel"},
    {16060, "The selection is not valid for this export."},
    {16061, "<Others>"},
    {16062, "Exporting as a Zelta ZMV file cannot complete because an error occured."},
    {16064, "Maximum"},
    {16065, "High"},
    {16066, "Medium-High"},
    {16067, "Medium"},
    {16068, "Medium-Low"},
    {16069, "Low"},
    {16070, "None"},
    {16071, "300"},
    {16072, "150"},
    {16073, "72"},
    {16074, "36"},
    {16075, "Zelta 2"},
    {16076, "Zelta 3"},
    {16077, "Zelta 4"},
};

class StringsInLibrary : public ::testing::TestWithParam<ResourceLibrary> {
 protected:
  void SetUp() override { source_ = GetParam().open(); }
  std::optional<std::string> Load(std::int32_t id) const {
    // The cast lets callers pass the 32-bit id constants; an id above 65535 would wrap to another
    // string.
    return LoadResourceString(*source_, static_cast<std::uint16_t>(id), kResourceLanguage);
  }
  std::unique_ptr<ResourceSource> source_;
};

TEST_P(StringsInLibrary, ErrorListAndPopupEntriesHaveTheirTexts) {
  for (const ExpectedString& expected : kStrings) {
    SCOPED_TRACE(expected.id);
    EXPECT_EQ(Load(expected.id), std::optional<std::string>(expected.text));
  }
}

TEST_P(StringsInLibrary, ErrorListEndsAtTheEmptyCodeText) {
  EXPECT_TRUE(Load(kErrorStringList).has_value());  // placeholder, present but never loaded
  // This is the last slot of block 1004, which spans 16048 to 16063. An empty slot reads as no
  // value, not as an empty string.
  EXPECT_EQ(Load(16063), std::nullopt);
  // Nothing else lives in the two blocks.
  for (const std::int32_t id : {16048, 16049, 16078, 16079}) {
    EXPECT_EQ(Load(id), std::nullopt) << id;
  }
  EXPECT_EQ(LoadResourceString(*source_, 16051, 0), std::nullopt);  // only US English
}

TEST_P(StringsInLibrary, PopupListConstantsCoverTheirEntries) {
  struct List {
    std::int32_t first;
    std::int32_t count;
    const char* firstText;
    const char* lastText;
  };
  const List lists[] = {{kCompressionStringsFirst, kCompressionStringCount, "Maximum", "None"},
                        {kRasterizeStringsFirst, kRasterizeStringCount, "300", "36"},
                        {kVersionStringsFirst, kVersionStringCount, "Zelta 2", "Zelta 4"}};
  for (const List& list : lists) {
    SCOPED_TRACE(list.first);
    EXPECT_EQ(Load(list.first), std::optional<std::string>(list.firstText));
    // The last entry is first + count - 1. For the list from \"Maximum\" at 16064 to \"None\" at
    // 16070 the count must be 7; with 8 the check would meet \"300\".
    EXPECT_EQ(Load(list.first + list.count - 1), std::optional<std::string>(list.lastText));
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, StringsInLibrary, ::testing::ValuesIn(ResourceLibraries()),
                         LibraryTestName);

// A block holds 16 strings, so the block is id / 16 + 1: 16063 / 16 is 1003, giving 1004, and
// 16064 starts block 1005.
TEST(StringBlockId, CountsBlocksFromOne) {
  EXPECT_EQ(StringBlockId(0), 1);
  EXPECT_EQ(StringBlockId(15), 1);
  EXPECT_EQ(StringBlockId(16), 2);
  EXPECT_EQ(StringBlockId(16050), 1004);
  EXPECT_EQ(StringBlockId(16063), 1004);
  EXPECT_EQ(StringBlockId(16064), 1005);
  EXPECT_EQ(StringBlockId(65535), 4096);
}

TEST(StringBlock, DecodesUtf16IncludingNonAscii) {
  // Strings 0 and 2 present, the rest absent: "A\u00e9", "\U0001F600".
  std::vector<std::uint8_t> block = {2, 0, 'A', 0, 0xE9, 0, 0, 0, 2, 0, 0x3D, 0xD8, 0x00, 0xDE};
  // The three strings above take 14 bytes; the other 13 are zero lengths of two bytes each, which
  // completes the 16 a block must have.
  block.resize(block.size() + 13 * 2, 0);
  const auto strings = ParseStringBlock(block);
  EXPECT_EQ(strings[0], "A\xC3\xA9");
  EXPECT_EQ(strings[1], "");
  // The surrogate pair D83D DE00 becomes one code point of four UTF-8 bytes, not two separate
  // characters.
  EXPECT_EQ(strings[2], "\xF0\x9F\x98\x80");
  EXPECT_EQ(strings[15], "");
}

}  // namespace
}  // namespace zelta::host::testing
