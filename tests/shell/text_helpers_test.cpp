/*
 * Checks the small text conversions used for host strings, error codes and help page addresses,
 * without any host session. Each works on a caller's buffer or on a plain value, so the tests
 * compare exact bytes, including what a refused call leaves behind. A help address takes two steps
 * on one buffer: first the folder part is built from the plug-in's path, then a page name is
 * appended.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "plugin/shell/error_list.h"
#include "plugin/shell/length_prefixed.h"
#include "plugin/shell/url_text.h"

namespace zelta {
namespace {

// The length byte takes over the room of the terminator: 16 characters need 17 bytes in either
// form, so the text can shift by one within its own buffer.
TEST(LengthPrefixedTest, ConvertsInPlaceAndBack) {
  char buffer[32] = "Zelta Player ZMV";
  unsigned char* prefixed = ToLengthPrefixed(buffer);
  ASSERT_EQ(prefixed, reinterpret_cast<unsigned char*>(buffer));
  EXPECT_EQ(prefixed[0], 16);
  EXPECT_EQ(std::memcmp(prefixed + 1, "Zelta Player ZMV", 16), 0);
  EXPECT_STREQ(FromLengthPrefixed(prefixed), "Zelta Player ZMV");

  char empty[1] = "";
  EXPECT_EQ(ToLengthPrefixed(empty)[0], 0);
}

// One byte can hold a length up to 255. At 256 the answer is null and the text is untouched, so
// the caller can still use it.
TEST(LengthPrefixedTest, LeavesLongStringsUnchanged) {
  std::string text(255, 'a');
  text.push_back(0);
  EXPECT_NE(ToLengthPrefixed(text.data()), nullptr);  // 255 fits the length byte
  std::string tooLong(256, 'b');
  EXPECT_EQ(ToLengthPrefixed(tooLong.data()), nullptr);
  EXPECT_EQ(tooLong, std::string(256, 'b'));
}

// Text that is no number is read as four characters with the first in the lowest byte: "MEM!"
// gives 0x4D, 0x45, 0x4D, 0x21 from low to high. Missing characters count as zero.
TEST(CodeTextValueTest, NumbersAndFourCharacterCodes) {
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"-108", -108},
      {"271", 271},
      {"MEM!", 0x214D454D},
      {"MRAP", 0x5041524D},
      {"!sel", 0x6C657321},
      {"<Others>", 0x68744F3C},  // only the first four characters count
      {"-108.9", -108},          // toward zero
      {"65537", 1},              // cut to 16 bits
      {"32768", -32768},         // and sign-extended
      {"99999999999", -1},       // saturates, then is cut: 0x7FFFFFFF -> 0xFFFF
      {"AB", 0x4241},
  };
  for (const auto& c : cases) EXPECT_EQ(CodeTextValue(c.text), c.value) << c.text;
}

// Walks the printable ASCII range in order, so a character wrongly added or missing shows up in
// the string. Hyphen, slash and vertical bar stay as they are.
TEST(UrlTextTest, EscapesExactlyTheTableCharacters) {
  std::string escaped;
  for (int c = 0x20; c < 0x7F; ++c) {
    if (IsUrlEscaped(static_cast<unsigned char>(c))) escaped.push_back(static_cast<char>(c));
  }
  EXPECT_EQ(escaped, " !\"#$%&'()*+,.:;<=>?@[\\]^_`{}~");
  EXPECT_EQ(escaped.size(), 30u);

  char text[64] = "a b.c\\d-e/f|g";
  ASSERT_TRUE(EscapeUrlText(text, sizeof(text)));
  EXPECT_STREQ(text, "a%20b%2Ec%5Cd-e/f|g");
}

// Two spaces grow by two characters each, so 5 becomes 9, more than the 8 bytes hold. The text
// must come back whole, not half escaped.
TEST(UrlTextTest, RefusesAnEscapedTextThatDoesNotFit) {
  char text[8] = "a b c";  // escapes to 9 characters
  EXPECT_FALSE(EscapeUrlText(text, sizeof(text)));
  EXPECT_STREQ(text, "a b c");
}

TEST(UrlTextTest, BuildsHelpPageUrls) {
  const struct {
    const char* path;
    const char* page;
    const char* url;
  } cases[] = {
      {"C:\\Apps\\Host\\Plug-ins\\Zelta Writer.aip", kContextHelpPage,
       "file:///C|/Apps%5CHost%5CPlug-ins%5CZelta%20Writer%20Help/Contexthelp.htm"},
      {"C:\\Apps\\v1.2\\Zelta Writer.aip", kTeamPage,
       "file:///C|/Apps%5Cv1%2E2%5CZelta%20Writer%20Help/AboutTeam.htm"},
      {"/opt/plugins/writer.so", kTeamPage,
       "file:////opt/plugins/writer%2EsoZelta%20Writer%20Help/AboutTeam.htm"},
  };
  for (const auto& c : cases) {
    char path[kUrlBufferSize] = {};
    std::strcpy(path, c.path);
    char url[kUrlBufferSize] = {};
    ASSERT_TRUE(BuildPluginFolderUrl(path, url)) << c.path;
    ASSERT_TRUE(AppendUrlPage(url, c.page));
    EXPECT_STREQ(url, c.url);
  }
}

TEST(UrlTextTest, RefusesUrlsBeyondTheBuffer) {
  // 120 spaces escape to 360 characters: no URL, never a truncated one.
  char path[kUrlBufferSize] = {};
  std::memset(path, ' ', 120);
  // Filled beforehand so that the empty string afterwards proves that the failing call cleared it.
  char url[kUrlBufferSize] = "unchanged";
  EXPECT_FALSE(BuildPluginFolderUrl(path, url));
  EXPECT_STREQ(url, "");

  char nearlyFull[kUrlBufferSize] = {};
  // Leaves room for nine characters and the terminator, too little for the page name. Unlike the
  // folder step, a failed append keeps the text it was given.
  std::memset(nearlyFull, 'x', kUrlBufferSize - 10);
  EXPECT_FALSE(AppendUrlPage(nearlyFull, kContextHelpPage));
  EXPECT_EQ(std::strlen(nearlyFull), kUrlBufferSize - 10);

  EXPECT_FALSE(BuildPluginFolderUrl(nullptr, url));
}

}  // namespace
}  // namespace zelta
