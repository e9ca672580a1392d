/*
 * Checks that the resource parsers accept sound data and answer damaged data with ResourceError.
 * The damage comes from hand-built .res entries, from compiled resources with chosen bytes changed
 * or cut at each length, and from seeded random changes to the whole file. ParseResFile splits a
 * file into entries, whose data then goes to the parser for their type. Tests that need the
 * compiled file read it anew and change only their own copies.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "host/resources/dialog_template.h"
#include "host/resources/file_bytes.h"
#include "host/resources/pipl.h"
#include "host/resources/res_file.h"
#include "host/resources/resource_error.h"
#include "host/resources/resource_name.h"
#include "host/resources/string_table.h"

namespace zelta::host::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<ResEntry> CompiledEntries() {
  return ParseResFile(ReadFileBytes(ZELTA_COMPILED_RESOURCES_FILE));
}

// Parses the whole file on each call and returns a copy of the first entry with this type and
// numeric name; the language is not compared. The exception for a missing resource makes gtest
// fail the calling test.
Bytes EntryData(const ResourceName& type, std::uint16_t id) {
  for (const ResEntry& entry : CompiledEntries()) {
    if (SameResourceName(entry.type, type) && SameResourceName(entry.name, ResourceName(id))) {
      return entry.data;
    }
  }
  throw std::runtime_error("resource " + std::to_string(id) + " is missing");
}

void Append32(Bytes& bytes, std::uint32_t value) {
  // Least significant byte first: 0x0005FFFF goes out as FF FF 05 00, the .res form of the numeric
  // name 5.
  for (int shift = 0; shift < 32; shift += 8) {
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

// One .res entry with ordinal type and name.
Bytes ResEntryBytes(std::uint32_t dataSize, std::uint32_t headerSize, const Bytes& data) {
  Bytes bytes;
  // Both sizes are written as given, even when false; the header itself takes 32 bytes in any
  // case, 8 here and 24 in the six words below.
  Append32(bytes, dataSize);
  Append32(bytes, headerSize);
  for (std::uint32_t word : {0x0005FFFFu, 0x0001FFFFu, 0u, 0x04091030u, 0u, 0u}) {
    Append32(bytes, word);
  }
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

TEST(ResFileParser, ReadsWellFormedEntries) {
  const Bytes file = ResEntryBytes(3, 32, {1, 2, 3});
  const auto entries = ParseResFile(file);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(SameResourceName(entries[0].type, ResourceName(std::uint16_t{5})));
  EXPECT_TRUE(SameResourceName(entries[0].name, ResourceName(std::uint16_t{1})));
  EXPECT_EQ(entries[0].language, 1033);
  EXPECT_EQ(entries[0].memoryFlags, 0x1030);
  EXPECT_EQ(entries[0].data, (Bytes{1, 2, 3}));

  // String names, case-insensitive lookup as on Windows.
  Bytes named;
  Append32(named, 0);
  // The sizes take 8 bytes, the type name 8, its terminator with padding 4, the numeric name 4 and
  // the remaining fields 16, which makes 40.
  Append32(named, 40);
  for (char16_t unit : std::u16string(u"Pipl")) {
    named.push_back(static_cast<std::uint8_t>(unit));
    named.push_back(0);
  }
  for (std::uint32_t word : {0u, 0x0007FFFFu, 0u, 0x04091030u, 0u, 0u}) Append32(named, word);
  const auto namedEntries = ParseResFile(named);
  ASSERT_EQ(namedEntries.size(), 1u);
  EXPECT_TRUE(SameResourceName(namedEntries[0].type, PiplResourceType()));
  EXPECT_EQ(DescribeResourceName(namedEntries[0].type), "\"Pipl\"");
}

TEST(ResFileParser, RefusesCorruptFiles) {
  // With a data size of 0xFFFFFFF0, adding the 32-byte header wraps to 16 in 32 bits, so a bounds
  // check on such a sum would let the entry through.
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"cut inside the sizes", {0, 0, 0, 0, 32, 0}},
      {"header smaller than its fixed fields", ResEntryBytes(0, 28, {})},
      {"header larger than the file", ResEntryBytes(0, 64, {})},
      {"data larger than the file", ResEntryBytes(9, 32, {1, 2, 3})},
      {"data size near 4 GiB", ResEntryBytes(0xFFFFFFF0, 32, {1, 2, 3})},
      {"header size near 4 GiB", ResEntryBytes(0, 0xFFFFFFFC, {})},
      {"name not terminated inside the header",
       [] {
         Bytes b;
         Append32(b, 0);
         Append32(b, 32);
         for (int i = 0; i < 24; ++i) b.push_back('A');
         return b;
       }()},
      {"second entry cut short", [] {
         // This entry is 36 bytes, a multiple of four, so the next one starts without padding and
         // only its ten bytes can cause the error.
         Bytes b = ResEntryBytes(4, 32, {1, 2, 3, 4});
         b.insert(b.end(), {0, 0, 0, 0, 32, 0, 0, 0, 0xFF, 0xFF});
         return b;
       }()},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(ParseResFile(c.file), ResourceError) << c.what;
  }
}

TEST(PiplParser, NeedsEveryByteOfItsProperties) {
  const Bytes pipl = EntryData(PiplResourceType(), 16000);
  ASSERT_EQ(pipl.size(), 79u);
  // The properties end at byte 78; every shorter prefix is truncated.
  for (std::size_t length = 0; length < 78; ++length) {
    EXPECT_THROW(ParsePipl(std::span(pipl).first(length)), ResourceError) << length;
  }
  EXPECT_EQ(PluginEntryPointName(ParsePipl(std::span(pipl).first(78))), "PluginMain");
}

TEST(PiplParser, RefusesPropertyListsAHostCannotUse) {
  const Bytes pipl = EntryData(PiplResourceType(), 16000);
  const auto changed = [&pipl](std::size_t at, std::uint8_t value) {
    Bytes copy = pipl;
    copy.at(at) = value;
    return copy;
  };
  // The list header takes 10 bytes, and vendor, key, id and length take 16 before the data of each
  // property. The properties therefore start at 10, 30 and 50, and their data at 26, 46 and 66.
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"kind is not SPEA", changed(26, 'X')},
      {"kind from another vendor", changed(10, 'X')},
      {"interface version 3", changed(46, 3)},
      {"interface version of 5 bytes", changed(42, 5)},
      {"no entry point", changed(54, 'X')},  // key wx86 becomes something else
      {"entry point without NUL", [&] {
         Bytes copy = changed(76, 'x');
         // The name fills bytes 66 to 75, with its NUL at 76 and a zero pad byte at 77. Both zeros
         // must go, or the name would still end inside its 12 bytes.
         copy[77] = 'y';
         return copy;
       }()},
      {"empty entry point", changed(66, 0)},
      {"property count too large", changed(9, 0x10)},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(PluginEntryPointName(ParsePipl(c.bytes)), ResourceError) << c.what;
  }
}

TEST(DialogTemplateParser, RefusesTruncatedAndExtendedTemplates) {
  for (const std::uint16_t id : {16200, 16050, 16051}) {
    const Bytes dialog = EntryData(kDialogResourceType, id);
    EXPECT_NO_THROW(ParseDialogTemplate(dialog));
    for (std::size_t length = 0; length < dialog.size(); ++length) {
      EXPECT_THROW(ParseDialogTemplate(std::span(dialog).first(length)), ResourceError)
          << id << " cut to " << length;
    }
  }
  // A leading 1 followed by 0xFFFF marks the extended dialog format, which this parser refuses.
  const Bytes extended = {0x01, 0x00, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                          0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_THROW(ParseDialogTemplate(extended), ResourceError);

  // An item count the data cannot hold is refused before anything is allocated for it.
  Bytes manyItems = EntryData(kDialogResourceType, 16051);
  // The 16-bit item count sits at offset 8, after the 4-byte style and the 4-byte extended style.
  manyItems[8] = 0xFF;
  manyItems[9] = 0xFF;
  EXPECT_THROW(ParseDialogTemplate(manyItems), ResourceError);
}

TEST(StringBlockParser, RefusesTruncatedBlocks) {
  for (const std::uint16_t block : {1004, 1005}) {
    const Bytes data = EntryData(kStringResourceType, block);
    EXPECT_NO_THROW(ParseStringBlock(data));
    for (std::size_t length = 0; length < data.size(); ++length) {
      EXPECT_THROW(ParseStringBlock(std::span(data).first(length)), ResourceError)
          << block << " cut to " << length;
    }
  }
}

// Parses a damaged .res file and everything in it the way the stand-in host would.
void ParseEverything(std::span<const std::uint8_t> file) {
  for (const ResEntry& entry : ParseResFile(file)) {
    // An error in one entry is dropped so that the entries after it are still parsed. An error
    // from ParseResFile arises outside this try and reaches the caller.
    try {
      if (SameResourceName(entry.type, PiplResourceType())) {
        PluginEntryPointName(ParsePipl(entry.data));
      } else if (SameResourceName(entry.type, ResourceName(kDialogResourceType))) {
        ParseDialogTemplate(entry.data);
      } else if (SameResourceName(entry.type, ResourceName(kStringResourceType))) {
        ParseStringBlock(entry.data);
      }
    } catch (const ResourceError&) {
    }
  }
}

TEST(ResourceParsers, SurviveRandomDamage) {
  const Bytes original = ReadFileBytes(ZELTA_COMPILED_RESOURCES_FILE);
  std::mt19937 random(1033);
  int refused = 0;
  for (int round = 0; round < 4000; ++round) {
    Bytes damaged = original;
    const int changes = 1 + static_cast<int>(random() % 8);
    for (int c = 0; c < changes; ++c) {
      damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
    }
    // The cut comes after the byte changes: a cut to length 0 before them would make the modulo
    // above divide by zero.
    if (random() % 4 == 0) damaged.resize(random() % damaged.size());
    try {
      ParseEverything(damaged);
    } catch (const ResourceError&) {
      // Counts only files whose entry structure was refused, as ParseEverything keeps errors
      // inside entries to itself.
      ++refused;
    }
  }
  // Damage often hits the entry headers; the parsers must notice, not read on.
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace zelta::host::testing
