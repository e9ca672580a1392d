// The preference file's text form.
#include "host/preferences/preference_file_format.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zelta::host {
namespace {

// Pins the preference text in both directions: FormatPreferences turns values keyed by section and
// key into text, and ParsePreferences gives back either such values or an error with a line
// number. An exact round trip comes first, then a looser layout that parsing accepts, then texts
// it rejects. The last test ties the name checks to the same grammar, since a name is storable
// only if it survives the round trip.
TEST(PreferenceFileFormat, WrittenFilesReadBackToTheSameValues) {
  // The smallest value is spelt as a subtraction because 2147483648 does not fit an int before the
  // minus applies. The section name ends in a bracket, so its heading ends in two and only the
  // last one closes it.
  const PreferenceValues storable = {
      {{"ZeltaWriterPlugin", "rbJPEG"}, true},
      {{"ZeltaWriterPlugin", "puJPEGCompression"}, std::int32_t{45}},
      {{"ZeltaWriterPlugin", "cbChartItems"}, false},
      {{"Other Section]", "min"}, std::int32_t{-2147483647 - 1}},
      {{"Other Section]", "max"}, std::int32_t{2147483647}},
      {{"Other Section]", "key ] with no equals"}, true},
  };
  const std::string text = FormatPreferences(storable);
  // The output is sorted by section and then key, whatever order the values were listed in.
  EXPECT_EQ(text,
            "# Zelta Writer preferences: [section] and key = bool:true|false or int:N\n"
            "\n[Other Section]]\n"
            "key ] with no equals = bool:true\n"
            "max = int:2147483647\n"
            "min = int:-2147483648\n"
            "\n[ZeltaWriterPlugin]\n"
            "cbChartItems = bool:false\n"
            "puJPEGCompression = int:45\n"
            "rbJPEG = bool:true\n");
  const auto parsed = ParsePreferences(text);
  ASSERT_TRUE(std::holds_alternative<PreferenceValues>(parsed));
  EXPECT_EQ(std::get<PreferenceValues>(parsed), storable);
}

TEST(PreferenceFileFormat, HandWrittenLayoutIsAccepted) {
  // Covers a byte order mark, both line endings, padding inside and outside the brackets, and a
  // last line without a newline. Leading zeros do not mean octal: -0300 is -300.
  const auto parsed = ParsePreferences(
      "\xEF\xBB\xBF; edited by hand\r\n"
      "  [ ZeltaWriterPlugin ]  \r\n"
      "\r\n"
      "\trbLZW=bool:true\r\n"
      "  # note\n"
      "puRasterizeRez   =   int:-0300");
  ASSERT_TRUE(std::holds_alternative<PreferenceValues>(parsed));
  const PreferenceValues expected = {{{"ZeltaWriterPlugin", "rbLZW"}, true},
                                     {{"ZeltaWriterPlugin", "puRasterizeRez"}, std::int32_t{-300}}};
  EXPECT_EQ(std::get<PreferenceValues>(parsed), expected);
  EXPECT_TRUE(std::get<PreferenceValues>(ParsePreferences("")).empty());
}

TEST(PreferenceFileFormat, AnythingElseNamesTheLineAtFault) {
  const struct {
    const char* text;
    std::size_t line;
  } cases[] = {
      {"rbJPEG = bool:true\n", 1},
      {"[S]\nrbJPEG = true\n", 2},
      {"[S]\nrbJPEG = bool:yes\n", 2},
      {"[S]\nrbJPEG = bool:True\n", 2},
      {"[S]\nn = int:\n", 2},
      {"[S]\nn = int:12a\n", 2},
      {"[S]\nn = int:+5\n", 2},
      {"[S]\nn = int:2147483648\n", 2},
      {"[S]\nn = int:-2147483649\n", 2},
      {"[S]\n\nn = int:1\nn = bool:false\n", 4},
      {"[S]\njust words\n", 2},
      {"[S\n", 1},
      {"[]\n", 1},
      {"[S]\n = int:1\n", 2},
      {"[S]\nkey\x01 = int:1\n", 2},
      {"\0binary", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed =
        ParsePreferences(std::string_view(c.text, c.text[0] == 0 ? 7 : std::strlen(c.text)));
    ASSERT_TRUE(std::holds_alternative<PreferenceParseError>(parsed));
    EXPECT_EQ(std::get<PreferenceParseError>(parsed).line, c.line);
  }
}

TEST(PreferenceFileFormat, OnlyNamesThatReadBackUnchangedAreStorable) {
  EXPECT_TRUE(IsStorableKeyName("rbJPEG"));
  EXPECT_TRUE(IsStorableKeyName("a b"));
  EXPECT_TRUE(IsStorableSectionName("[odd]"));
  // A key may not start with a bracket, though a section may: the key would open its own line and
  // look like a heading.
  for (const char* key : {"", " lead", "trail ", "a=b", "#x", ";x", "[x", "new\nline"}) {
    EXPECT_FALSE(IsStorableKeyName(key)) << key;
  }
  for (const char* section : {"", " lead", "trail\t", "tab\x7f"}) {
    EXPECT_FALSE(IsStorableSectionName(section)) << section;
  }
}

}  // namespace
}  // namespace zelta::host
