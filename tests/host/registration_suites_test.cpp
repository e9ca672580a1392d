/*
 * Tests how the host registers menu items and file formats for a plug-in through the function
 * tables of two suites. LengthPrefixed builds texts in the counted form that these calls take, and
 * the fixture acquires both suites so that the tests can call them directly. A test registers
 * through a suite and then looks into the session's own lists to see what was stored. Refused or
 * faulted calls must return an error, give no handle and leave the plug-in's list empty.
 */
#include <cstring>
#include <string>

#include "platform/error_codes.h"
#include "platform/plugin_message.h"
#include "tests/host/host_fixture.h"

namespace zelta::host {
namespace {

// A length-prefixed text in a buffer of exactly its size, as the plug-in builds it: no NUL
// after the last character.
class LengthPrefixed {
 public:
  // The length has to fit in one byte, so a text may have at most 255 characters; 256 would be
  // stored as 0. "Zelta Player ZMV" becomes the byte 16 followed by its 16 characters.
  explicit LengthPrefixed(const std::string& text) : bytes_(text.size() + 1) {
    bytes_[0] = static_cast<unsigned char>(text.size());
    std::memcpy(bytes_.data() + 1, text.data(), text.size());
  }
  const unsigned char* Bytes() const { return bytes_.data(); }
  // The same bytes, length first, for parameters declared as const char*. The result is not a C
  // string and must not go to functions that look for a NUL.
  const char* Chars() const { return reinterpret_cast<const char*>(bytes_.data()); }

 private:
  std::vector<unsigned char> bytes_;
};

class RegistrationSuitesTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    menu_ = Acquire<platform::MenuSuite>(platform::kMenuSuiteName, platform::kMenuSuiteVersion);
    formats_ = Acquire<platform::FileFormatSuite>(platform::kFileFormatSuiteName,
                                                  platform::kFileFormatSuiteVersion);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use both pointers
    // without checking them again.
    ASSERT_NE(menu_, nullptr);
    ASSERT_NE(formats_, nullptr);
  }
  const platform::MenuSuite* menu_ = nullptr;
  const platform::FileFormatSuite* formats_ = nullptr;
  const LengthPrefixed itemText_{"About Vectors on the Web..."};
  const LengthPrefixed title_{"Zelta Player ZMV"};
};

TEST_F(RegistrationSuitesTest, MenuItemIsCopiedAndGetsAHandle) {
  std::string group = "About";
  // The group is an ordinary C string while the item text is length-prefixed. The name passed to
  // AddMenuItem below is length-prefixed too, despite its char type.
  const platform::MenuRegistration record{group.c_str(), itemText_.Bytes()};
  platform::MenuItemHandle first = nullptr;
  platform::MenuItemHandle second = nullptr;
  ASSERT_EQ(menu_->AddMenuItem(plugin_, itemText_.Chars(), &record, 0, &first), platform::kNoError);
  // The same name and record a second time is no duplicate error: it makes a second item with its
  // own handle. The different options show below that the first item keeps its 0.
  ASSERT_EQ(menu_->AddMenuItem(plugin_, itemText_.Chars(), &record, 7, &second),
            platform::kNoError);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  // Rewrites the string whose characters the record pointed to, so a host that had kept the
  // pointer would no longer report "About".
  group = "Changed";  // the host holds its own copy

  const platform::MenuItemObject* item = Session().MenuItems().Find(first);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->plugin, plugin_);
  EXPECT_EQ(item->groupName, "About");
  EXPECT_EQ(item->itemText, "About Vectors on the Web...");
  EXPECT_EQ(item->itemName, "About Vectors on the Web...");
  EXPECT_EQ(item->options, 0);
  EXPECT_EQ(Session().MenuItems().ItemsOf(plugin_).size(), 2u);
}

TEST_F(RegistrationSuitesTest, MenuItemRefusesMissingOrEmptyParts) {
  const LengthPrefixed empty{""};
  const platform::MenuRegistration good{"About", itemText_.Bytes()};
  const platform::MenuRegistration noGroup{nullptr, itemText_.Bytes()};
  const platform::MenuRegistration emptyGroup{"", itemText_.Bytes()};
  const platform::MenuRegistration noText{"About", nullptr};
  const platform::MenuRegistration emptyText{"About", empty.Bytes()};
  // Its address serves as a pointer that is not null and yet belongs to no registered plug-in.
  int unknownPlugin = 0;
  struct Case {
    platform::PluginRef plugin;
    const char* name;
    const platform::MenuRegistration* record;
    bool withHandle;
  };
  // Each row breaks one argument or record field and leaves the others good, so a refusal can be
  // traced to that one part. The last row passes no place for the handle.
  const Case cases[] = {
      {nullptr, itemText_.Chars(), &good, true},
      {reinterpret_cast<platform::PluginRef>(&unknownPlugin), itemText_.Chars(), &good, true},
      {plugin_, nullptr, &good, true},
      {plugin_, empty.Chars(), &good, true},
      {plugin_, itemText_.Chars(), nullptr, true},
      {plugin_, itemText_.Chars(), &noGroup, true},
      {plugin_, itemText_.Chars(), &emptyGroup, true},
      {plugin_, itemText_.Chars(), &noText, true},
      {plugin_, itemText_.Chars(), &emptyText, true},
      {plugin_, itemText_.Chars(), &good, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // Starts with a value other than null, so the check below proves that a refused call clears
    // the handle and does not merely leave it alone.
    platform::MenuItemHandle handle = reinterpret_cast<platform::MenuItemHandle>(&unknownPlugin);
    EXPECT_EQ(menu_->AddMenuItem(c.plugin, c.name, c.record, 0, c.withHandle ? &handle : nullptr),
              platform::kBadParameterError)
        << "case " << i;
    if (c.withHandle) {
      EXPECT_EQ(handle, nullptr) << "case " << i;
    }
  }
  // Also catches a host that stores the item first and notices the missing handle pointer
  // afterwards.
  EXPECT_TRUE(Session().MenuItems().ItemsOf(plugin_).empty());
}

TEST_F(RegistrationSuitesTest, FileFormatIsCopiedAndGetsAHandle) {
  const platform::FileFormatRegistration record{0, title_.Bytes(), 3, "zmv"};
  platform::FileFormatHandle handle = nullptr;
  // Unlike the menu item's name, the format's name is a plain C string; the title in the record is
  // length-prefixed.
  ASSERT_EQ(formats_->AddFileFormat(plugin_, "File Writer", &record, platform::kFileFormatOptions,
                                    &handle),
            platform::kNoError);
  const platform::FileFormatObject* format = Session().FileFormats().Find(handle);
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->plugin, plugin_);
  EXPECT_EQ(format->name, "File Writer");
  EXPECT_EQ(format->title, "Zelta Player ZMV");
  EXPECT_EQ(format->titleOrder, 3);
  EXPECT_EQ(format->extension, "zmv");
  // Pins the numeric value of kFileFormatOptions, which the other tests here write out as 514.
  EXPECT_EQ(format->options, 514);
}

TEST_F(RegistrationSuitesTest, FileFormatRefusesMissingOrEmptyParts) {
  const LengthPrefixed empty{""};
  const platform::FileFormatRegistration good{0, title_.Bytes(), 0, "zmv"};
  const platform::FileFormatRegistration noTitle{0, nullptr, 0, "zmv"};
  const platform::FileFormatRegistration emptyTitle{0, empty.Bytes(), 0, "zmv"};
  const platform::FileFormatRegistration noExtension{0, title_.Bytes(), 0, nullptr};
  const platform::FileFormatRegistration emptyExtension{0, title_.Bytes(), 0, ""};
  struct Case {
    platform::PluginRef plugin;
    const char* name;
    const platform::FileFormatRegistration* record;
  };
  const Case cases[] = {
      {nullptr, "File Writer", &good},
      {plugin_, nullptr, &good},
      {plugin_, "", &good},
      {plugin_, "File Writer", nullptr},
      {plugin_, "File Writer", &noTitle},
      {plugin_, "File Writer", &emptyTitle},
      {plugin_, "File Writer", &noExtension},
      {plugin_, "File Writer", &emptyExtension},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    platform::FileFormatHandle handle = nullptr;
    EXPECT_EQ(
        formats_->AddFileFormat(cases[i].plugin, cases[i].name, cases[i].record, 514, &handle),
        platform::kBadParameterError)
        << "case " << i;
    EXPECT_EQ(handle, nullptr);
  }
  // The record is good, so the missing place for the handle is the sole reason to refuse.
  EXPECT_EQ(formats_->AddFileFormat(plugin_, "File Writer", &good, 514, nullptr),
            platform::kBadParameterError);
  EXPECT_TRUE(Session().FileFormats().FormatsOf(plugin_).empty());
}

TEST_F(RegistrationSuitesTest, AFaultedRegistrationRegistersNothing) {
  // A count of 1 makes the next suite call answer with the given error. The arguments below are
  // valid, so the error can come from the fault alone.
  Session().ArmFault(1, platform::kOutOfMemoryError);
  const platform::FileFormatRegistration record{0, title_.Bytes(), 0, "zmv"};
  platform::FileFormatHandle handle = nullptr;
  EXPECT_EQ(formats_->AddFileFormat(plugin_, "File Writer", &record, 514, &handle),
            platform::kOutOfMemoryError);
  EXPECT_EQ(handle, nullptr);
  EXPECT_TRUE(Session().FileFormats().FormatsOf(plugin_).empty());
}

}  // namespace
}  // namespace zelta::host
