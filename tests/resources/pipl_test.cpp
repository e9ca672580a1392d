/*
 * Pins the plug-in's property list byte for byte and field by field in each built artefact that
 * carries it, and checks what the compiled .res file holds. The parameterised tests open a
 * ResourceSource through the library's own function, look the list up by type, id and language,
 * and compare or parse the bytes found. Lookup, parser and built resource are thus tested
 * together, and the same expectations hold for a .res file and a loaded library.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "host/resources/file_bytes.h"
#include "host/resources/pipl.h"
#include "host/resources/res_file.h"
#include "host/resources/resource_name.h"
#include "plugin/resources/resource_ids.h"
#include "tests/resources/resource_libraries.h"

namespace zelta::host::testing {
namespace {

// The property list as the host expects it, byte for byte.
const std::vector<std::uint8_t> kExpectedPipl = {
    0x01, 0x00,              // format word 1
    0x00, 0x00, 0x00, 0x00,  // version 0
    0x03, 0x00, 0x00, 0x00,  // three properties
    // ADBE kind, id 0, length 4, SPEA
    'E', 'B', 'D', 'A', 'd', 'n', 'i', 'k', 0, 0, 0, 0, 4, 0, 0, 0, 'A', 'E', 'P', 'S',
    // ADBE ivrs, id 0, length 4, 2
    'E', 'B', 'D', 'A', 's', 'r', 'v', 'i', 0, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0,
    // ADBE wx86, id 0, length 12, "PluginMain", NUL, pad byte
    'E', 'B', 'D', 'A', '6', '8', 'x', 'w', 0, 0, 0, 0, 12, 0, 0, 0,
    'P', 'l', 'u', 'g', 'i', 'n', 'M', 'a', 'i', 'n', 0, 0,
    0x00};  // trailing byte

class PiplInLibrary : public ::testing::TestWithParam<ResourceLibrary> {};

// The list header takes 10 bytes, the properties 20, 20 and 28, and the trailing byte 1, which
// makes 79. The first assertion guards the expected table itself against a slip in editing.
TEST_P(PiplInLibrary, IsTheSeventyNineBytesHostsExpect) {
  ASSERT_EQ(kExpectedPipl.size(), 79u);
  const auto source = GetParam().open();
  const auto pipl = source->Find(PiplResourceType(), kPiplResourceId, kResourceLanguage);
  ASSERT_TRUE(pipl.has_value());
  EXPECT_EQ(*pipl, kExpectedPipl);
}

TEST_P(PiplInLibrary, NamesPluginMainAsEntryPoint) {
  const auto source = GetParam().open();
  const auto pipl = source->Find(PiplResourceType(), kPiplResourceId, kResourceLanguage);
  ASSERT_TRUE(pipl.has_value());
  const PiplList list = ParsePipl(*pipl);
  EXPECT_EQ(list.format, 1);
  EXPECT_EQ(list.version, 0u);
  ASSERT_EQ(list.properties.size(), 3u);
  // The bytes hold each code reversed, 'E' 'B' 'D' 'A' for ADBE, so this passes only if the parser
  // and FourCharCode agree on the byte order.
  EXPECT_EQ(list.properties[0].vendor, FourCharCode("ADBE"));
  EXPECT_EQ(list.properties[0].key, FourCharCode("kind"));
  EXPECT_EQ(list.properties[1].key, FourCharCode("ivrs"));
  EXPECT_EQ(list.properties[2].key, FourCharCode("wx86"));
  EXPECT_EQ(PluginEntryPointName(list), "PluginMain");
}

TEST_P(PiplInLibrary, IsFoundOnlyUnderItsTypeIdAndLanguage) {
  const auto source = GetParam().open();
  // Type names match without regard to case, while id and language must match exactly: the lookups
  // below get no fallback to another language.
  EXPECT_TRUE(source->Find(std::u16string(u"pipl"), kPiplResourceId, kResourceLanguage));
  EXPECT_FALSE(source->Find(PiplResourceType(), kPiplResourceId, 0));      // neutral
  EXPECT_FALSE(source->Find(PiplResourceType(), kPiplResourceId, 2057));   // English (UK)
  EXPECT_FALSE(source->Find(PiplResourceType(), kPiplResourceId + 1, kResourceLanguage));
  EXPECT_FALSE(source->Find(std::uint16_t{10}, kPiplResourceId, kResourceLanguage));  // RCDATA
}

INSTANTIATE_TEST_SUITE_P(Builds, PiplInLibrary, ::testing::ValuesIn(ResourceLibraries()),
                         LibraryTestName);

// The compiled resources hold exactly the plug-in's resources, all in US English.
TEST(CompiledResources, AreThePluginsResourcesInUsEnglish) {
  const auto entries = ParseResFile(ReadFileBytes(ZELTA_COMPILED_RESOURCES_FILE));
  // Must stop the test when it fails, since front() on an empty vector is undefined.
  ASSERT_FALSE(entries.empty());
  // A .res file begins with an empty entry of type and name 0.
  EXPECT_TRUE(entries.front().data.empty());
  EXPECT_TRUE(SameResourceName(entries.front().type, ResourceName(std::uint16_t{0})));

  struct Expected {
    ResourceName type;
    std::uint16_t id;
  };
  const std::vector<Expected> expected = {
      {PiplResourceType(), 16000},    {kDialogResourceType, 16050},
      {kDialogResourceType, 16051},   {kDialogResourceType, 16200},
      {kStringResourceType, 1004},    {kStringResourceType, 1005}};
  // Six resources and the leading empty entry make seven. Together with the loop below, which
  // finds each of the six exactly once, this leaves no room for an extra or duplicate entry.
  ASSERT_EQ(entries.size(), expected.size() + 1);
  for (const Expected& resource : expected) {
    SCOPED_TRACE(DescribeResourceName(resource.type) + " " + std::to_string(resource.id));
    int found = 0;
    // Starts at 1 to pass over the leading empty entry.
    for (std::size_t i = 1; i < entries.size(); ++i) {
      if (SameResourceName(entries[i].type, resource.type) &&
          SameResourceName(entries[i].name, ResourceName(resource.id))) {
        ++found;
        EXPECT_EQ(entries[i].language, 1033);
      }
    }
    EXPECT_EQ(found, 1);
  }
}

}  // namespace
}  // namespace zelta::host::testing
