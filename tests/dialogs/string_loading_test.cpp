// The ADM Basic Suite's string loading from the plug-in's string table.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/error_codes.h"
#include "tests/dialogs/suite_fixture.h"

namespace zelta::host::testing {
namespace {

using StringLoadingTest = DialogSuiteTest;

// The string id is the sum of list id and index, so 16075 + 2 and 16077 + 0 reach the same text,
// and a list id of 0 lets the index carry the whole id.
TEST_F(StringLoadingTest, ListIdPlusIndexWithTheSizeHonoured) {
  const struct {
    std::int32_t listId;
    std::int32_t index;
    // Counts the NUL: "Maximum" needs 8, size 5 keeps "Maxi" and size 1 leaves just the NUL. A
    // shortened text still returns kNoError.
    std::int32_t size;
    const char* text;
  } cases[] = {
      {16050, 1, 256, "-108"},
      {16050, 3, 255, "271"},
      {16050, 11, 256, "<Others>"},
      {16064, 0, 256, "Maximum"},
      {16064, 0, 5, "Maxi"},
      {16064, 0, 8, "Maximum"},
      {16064, 0, 2, "M"},
      {16064, 0, 1, ""},
      {16071, 3, 256, "36"},
      {16075, 2, 256, "Zelta 4"},
      {16077, 0, 256, "Zelta 4"},
      {0, 16062, 256, "Exporting as a Zelta ZMV file cannot complete because an error occured."},
  };
  const auto& basic = AdmBasicSuiteTable();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.listId) + "+" + std::to_string(c.index) + " size " +
                 std::to_string(c.size));
    // Must stay larger than the biggest size in the table, 256, because buffer[c.size] is read
    // below.
    char buffer[300];
    // Without a NUL in the filling, the text compares equal only if the call wrote its own
    // terminator.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(basic.GetIndexString(plugin_, c.listId, c.index, buffer, c.size), platform::kNoError);
    EXPECT_STREQ(buffer, c.text);
    // Nothing beyond the size given is touched.
    EXPECT_EQ(buffer[c.size], 'x');
  }
}

TEST_F(StringLoadingTest, AMissingStringGivesAnEmptyBufferAndAnError) {
  const auto& basic = AdmBasicSuiteTable();
  const struct {
    std::int32_t listId;
    std::int32_t index;
  } missing[] = {{16050, 13}, {16078, 0}, {100, 0}};
  for (const auto& m : missing) {
    // The old content shows that a failed lookup clears the buffer, so a caller who ignores the
    // error does not go on with stale text.
    char buffer[16] = "previous";
    EXPECT_NE(basic.GetIndexString(plugin_, m.listId, m.index, buffer, sizeof buffer),
              platform::kNoError);
    EXPECT_STREQ(buffer, "");
  }
}

TEST_F(StringLoadingTest, BadArgumentsAreBadParameters) {
  const auto& basic = AdmBasicSuiteTable();
  char buffer[16] = "previous";
  EXPECT_EQ(basic.GetIndexString(plugin_, 16064, 0, buffer, 0), platform::kBadParameterError);
  EXPECT_STREQ(buffer, "previous");  // no room even for the NUL: untouched
  EXPECT_EQ(basic.GetIndexString(plugin_, 16064, 0, buffer, -4), platform::kBadParameterError);
  EXPECT_EQ(basic.GetIndexString(plugin_, 16064, 0, nullptr, 16), platform::kBadParameterError);
  // Ids outside 0 .. 65535, also when list id plus index would overflow.
  EXPECT_EQ(basic.GetIndexString(plugin_, 0x7FFFFFFF, 0x7FFFFFFF, buffer, 16),
            platform::kBadParameterError);
  // Unlike the call with size 0, a refused id with room for the NUL leaves an empty string.
  EXPECT_STREQ(buffer, "");
  // The sum is -1, just below the lowest id.
  EXPECT_EQ(basic.GetIndexString(plugin_, 16064, -16065, buffer, 16), platform::kBadParameterError);
  // A non-null pointer that the plug-in directory never handed out has to be refused too.
  int notAPlugin = 0;
  EXPECT_EQ(basic.GetIndexString(reinterpret_cast<platform::PluginRef>(&notAPlugin), 16064, 0,
                                 buffer, 16),
            platform::kBadParameterError);
}

TEST_F(StringLoadingTest, PassesTheGate) {
  const auto& basic = AdmBasicSuiteTable();
  char buffer[16] = "previous";
  // String 16064 loads in the other tests, so the error returned here can come only from the armed
  // fault. The failed call still empties the buffer and is still counted by the gate.
  Session().ArmFault(1, platform::kOutOfMemoryError);
  EXPECT_EQ(basic.GetIndexString(plugin_, 16064, 0, buffer, 16), platform::kOutOfMemoryError);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(Session().Gate().OperationCount("ADM Basic Suite", "GetIndexString"), 1u);
}

}  // namespace
}  // namespace zelta::host::testing
