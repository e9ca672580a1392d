/*
 * Tests two stages of bringing a plug-in into the host: reading the entry point name from its
 * property list, and loading a library by path. The first group hands EntryPointFromPropertyList
 * byte vectors made by PropertyListBuilder, so a list can be wrong in one chosen way with no
 * library on disk. The second group constructs PluginInstance on built test modules or scratch
 * files and checks the LoadFailure code and message carried by PluginLoadError. The host session
 * is one shared instance, so the fixture resets it before and after a test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/core/host_session.h"
#include "host/core/plugin_instance.h"
#include "host/core/plugin_load_error.h"
#include "host/core/plugin_property_check.h"
#include "host/core/utf8_path.h"
#include "tests/host/test_modules.h"

namespace zelta::host {
namespace {

// Whether the message says what it should.
::testing::AssertionResult Mentions(const std::string& message, const std::string& part) {
  // An AssertionResult instead of a bool lets EXPECT_TRUE print both texts when the part is not
  // found.
  if (message.find(part) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "\"" << message << "\" does not mention \"" << part << "\"";
}

// Property lists built byte by byte, little-endian, codes stored as numbers.
class PropertyListBuilder {
 public:
  // Vendor and key are kept as bare pointers, so they must outlive the builder, as string literals
  // do. Nothing is checked here, which lets a test build lists that the reader has to refuse.
  PropertyListBuilder& Add(const char* key, std::vector<std::uint8_t> data,
                           const char* vendor = "ADBE") {
    properties_.push_back({vendor, key, std::move(data)});
    return *this;
  }
  PropertyListBuilder& AddNumber(const char* key, std::uint32_t value,
                                 const char* vendor = "ADBE") {
    return Add(key,
               {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)},
               vendor);
  }
  PropertyListBuilder& AddCode(const char* key, const char* code, const char* vendor = "ADBE") {
    // The code becomes a number first and is then stored lowest byte first, so "SPEA" stands in
    // the bytes as "AEPS".
    return AddNumber(key, Code(code), vendor);
  }
  PropertyListBuilder& AddText(const char* key, const std::string& text) {
    std::vector<std::uint8_t> data(text.begin(), text.end());
    // The zero belongs to the data and counts in its stored length: "PluginMain" takes 11 bytes,
    // and an empty text still takes one.
    data.push_back(0);
    return Add(key, data);
  }

  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> out;
    // The list header is 10 bytes: a 16-bit 1, a 32-bit 0 and the number of properties.
    Put16(out, 1);
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(properties_.size()));
    for (const Property& p : properties_) {
      Put32(out, Code(p.vendor));
      Put32(out, Code(p.key));
      Put32(out, 0);
      // The stored length is that of the data alone, without the padding that follows it.
      Put32(out, static_cast<std::uint32_t>(p.data.size()));
      // After the 10-byte list header the offset has remainder 2 modulo 4, and the 16 bytes before
      // the data keep it there. Returning to remainder 2 therefore pads the data to a multiple of
      // 4: 11 bytes become 12.
      out.insert(out.end(), p.data.begin(), p.data.end());
      while (out.size() % 4 != 2) out.push_back(0);  // padded from the start of the data
    }
    out.push_back(0);
    return out;
  }

  static PropertyListBuilder Valid(const std::string& entry = "PluginMain") {
    PropertyListBuilder builder;
    builder.AddCode("kind", "SPEA").AddNumber("ivrs", 2).AddText("wx86", entry);
    return builder;
  }

 private:
  struct Property {
    const char* vendor;
    const char* key;
    std::vector<std::uint8_t> data;
  };
  static std::uint32_t Code(const char* c) {
    // Packs the first character into the highest byte. It reads four characters without looking at
    // the length, so a code must have at least that many. Going through unsigned char keeps
    // characters above 127 from being taken as negative.
    return (std::uint32_t{static_cast<unsigned char>(c[0])} << 24) |
           (std::uint32_t{static_cast<unsigned char>(c[1])} << 16) |
           (std::uint32_t{static_cast<unsigned char>(c[2])} << 8) |
           std::uint32_t{static_cast<unsigned char>(c[3])};
  }
  static void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  static void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<Property> properties_;
};

TEST(PropertyListCheck, TheLayoutOfThePlugInIsAccepted) {
  const std::vector<std::uint8_t> bytes = PropertyListBuilder::Valid().Bytes();
  // 10 bytes of header, 20 each for "kind" and "ivrs", 16 + 11 + 1 for "wx86" with its padding,
  // and the closing zero: 79.
  ASSERT_EQ(bytes.size(), 79u);
  EXPECT_EQ(EntryPointFromPropertyList(bytes), "PluginMain");
  EXPECT_EQ(EntryPointFromPropertyList(PropertyListBuilder::Valid("OtherMain").Bytes()),
            "OtherMain");
}

TEST(PropertyListCheck, RefusalsSayWhatIsWrong) {
  using Builder = PropertyListBuilder;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* mentioned;
  };
  std::vector<std::uint8_t> truncated = Builder::Valid().Bytes();
  // Cuts inside the header of the second property, which runs from offset 30 to 45, while the
  // count in the list header still says three.
  truncated.resize(40);
  // Vendor and key identify a property together, so a "kind" under another vendor is refused just
  // as a missing one is. The unterminated name goes through Add because AddText would supply the
  // zero.
  const Case cases[] = {
      {"wrong kind",
       Builder().AddCode("kind", "SPEB").AddNumber("ivrs", 2).AddText("wx86", "PluginMain").Bytes(),
       "kind"},
      {"wrong interface version",
       Builder().AddCode("kind", "SPEA").AddNumber("ivrs", 3).AddText("wx86", "PluginMain").Bytes(),
       "interface version 3"},
      {"no entry point", Builder().AddCode("kind", "SPEA").AddNumber("ivrs", 2).Bytes(), "wx86"},
      {"no kind", Builder().AddNumber("ivrs", 2).AddText("wx86", "PluginMain").Bytes(), "kind"},
      {"kind of another vendor",
       Builder()
           .AddCode("kind", "SPEA", "XXXX")
           .AddNumber("ivrs", 2)
           .AddText("wx86", "PluginMain")
           .Bytes(),
       "kind"},
      {"empty entry point name",
       Builder().AddCode("kind", "SPEA").AddNumber("ivrs", 2).AddText("wx86", "").Bytes(), "empty"},
      {"unterminated entry point name",
       Builder()
           .AddCode("kind", "SPEA")
           .AddNumber("ivrs", 2)
           .Add("wx86", {'M', 'a', 'i', 'n'})
           .Bytes(),
       "terminated"},
      {"truncated", truncated, "property list"},
  };
  for (const Case& c : cases) {
    try {
      // The returned name does not matter: getting past this call already means the list was
      // accepted. An exception of another type is not caught below and fails the test as well.
      EntryPointFromPropertyList(c.bytes);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const PluginLoadError& error) {
      EXPECT_EQ(error.Failure(), LoadFailure::kPropertyListRefused) << c.what;
      EXPECT_TRUE(Mentions(error.what(), c.mentioned)) << c.what;
    }
  }
}

// Loading by path: the refusal says why, naming the file.
class PluginLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override { HostSession::Instance().Reset(); }
  void TearDown() override {
    std::error_code ignored;
    // The overload with an error code does not throw when the removal fails, so the session is
    // still reset afterwards.
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ignored);
    HostSession::Instance().Reset();
  }

  std::filesystem::path Scratch() {
    // The directory is made on the first call and reused by later ones, so a test that needs no
    // files creates nothing. The test name and the fixture's address in its name keep tests apart.
    if (scratch_.empty()) {
      const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
      scratch_ = std::filesystem::temp_directory_path() /
                 ("zelta-host-" + std::string(test->name()) + "-" +
                  std::to_string(reinterpret_cast<std::uintptr_t>(this)));
      std::filesystem::create_directories(scratch_);
    }
    return scratch_;
  }

  static LoadFailure FailureLoading(const std::string& path, std::string* message = nullptr) {
    try {
      // The instance lives only inside the try block, so a plug-in that loads against expectation
      // is destroyed before the failure is reported.
      PluginInstance plugin(path);
    } catch (const PluginLoadError& error) {
      if (message != nullptr) *message = error.what();
      return error.Failure();
    }
    ADD_FAILURE() << path << " was loaded";
    // The function has to return something here. ADD_FAILURE has already failed the test, even for
    // a caller that expects kFileMissing.
    return LoadFailure::kFileMissing;
  }

  std::filesystem::path scratch_;
};

TEST_F(PluginLoadingTest, TheFakePluginLoadsByItsEntryName) {
  PluginInstance plugin(TestModulePath(ZELTA_FAKE_PLUGIN_FILE));
  EXPECT_TRUE(plugin.IsLoaded());
  EXPECT_EQ(plugin.EntryName(), "PluginMain");
  EXPECT_NE(HostSession::Instance().Plugins().Find(plugin.Ref()), nullptr);
}

TEST_F(PluginLoadingTest, ThePluginIsToldItsAbsolutePath) {
  const std::filesystem::path absolute = PathFromUtf8(TestModulePath(ZELTA_FAKE_PLUGIN_FILE));
  const std::filesystem::path relative = std::filesystem::relative(absolute);
  // Guards the premise of the test: with an absolute path passed in, the checks below would prove
  // nothing about the conversion.
  ASSERT_TRUE(relative.is_relative());
  PluginInstance plugin(PathToUtf8(relative));
  const platform::PluginObject* record = HostSession::Instance().Plugins().Find(plugin.Ref());
  ASSERT_NE(record, nullptr);
  // equivalent() asks whether both paths lead to the same file, so a different spelling is
  // accepted. It would also hold for the relative path, hence the separate check that the recorded
  // one is absolute.
  EXPECT_TRUE(std::filesystem::equivalent(PathFromUtf8(record->filePath), absolute));
  EXPECT_TRUE(PathFromUtf8(record->filePath).is_absolute());
}

TEST_F(PluginLoadingTest, NoSuchFile) {
  // Scratch() creates the directory, so the file itself is the one thing missing. The space in the
  // name has to come through into the message unchanged.
  const std::string path = PathToUtf8(Scratch() / "Missing Writer.aip");
  std::string message;
  EXPECT_EQ(FailureLoading(path, &message), LoadFailure::kFileMissing);
  EXPECT_TRUE(Mentions(message, path));
}

TEST_F(PluginLoadingTest, AFileThatIsNoLibraryHasNoResources) {
  const std::filesystem::path path = Scratch() / "notes.aip";
  // The temporary stream is destroyed at the end of the statement, which writes out and closes the
  // file before the load.
  std::ofstream(path) << "not a library\n";
  std::string message;
  EXPECT_EQ(FailureLoading(PathToUtf8(path), &message), LoadFailure::kNoResources);
  EXPECT_TRUE(Mentions(message, "resources"));
}

TEST_F(PluginLoadingTest, ALibraryWithoutPropertyListIsRefused) {
#ifdef _WIN32
  const LoadFailure expected = LoadFailure::kNoPropertyList;  // resources readable, none there
#else
  const LoadFailure expected = LoadFailure::kNoResources;  // no resource section at all
#endif
  EXPECT_EQ(FailureLoading(TestModulePath(ZELTA_BARE_LIBRARY_FILE)), expected);
}

TEST_F(PluginLoadingTest, ALibraryWithoutItsEntryPointIsRefused) {
  std::string message;
  // The library gets past the property list stage, and the message must name the entry point that
  // was looked up, not merely say that one is missing.
  EXPECT_EQ(FailureLoading(TestModulePath(ZELTA_NO_ENTRY_PLUGIN_FILE), &message),
            LoadFailure::kEntryPointMissing);
  EXPECT_TRUE(Mentions(message, "PluginMain"));
}

#ifndef _WIN32
TEST_F(PluginLoadingTest, ALibraryTheSystemCannotLoadIsRefused) {
  // A copy of the fake plug-in marked as a relocatable object: its sections, and so its
  // property list, read as before, but the loader will not map it.
  const std::filesystem::path path = Scratch() / "relocatable.so";
  // The patch goes into a copy because other tests load the module itself.
  std::filesystem::copy_file(PathFromUtf8(TestModulePath(ZELTA_FAKE_PLUGIN_FILE)), path);
  {
    // Opening for reading and writing keeps the contents; output alone would empty the file. The
    // block closes the stream, so the change is on disk before the load.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(16);  // e_type
    // The ELF type field follows the 16 identification bytes and is two bytes wide. 1, lowest byte
    // first, is the value for a relocatable object.
    const char relocatable[2] = {1, 0};
    file.write(relocatable, 2);
  }
  std::string message;
  EXPECT_EQ(FailureLoading(PathToUtf8(path), &message), LoadFailure::kLibraryNotLoadable);
  EXPECT_TRUE(Mentions(message, "cannot load"));
}
#endif

}  // namespace
}  // namespace zelta::host
