/*
 * Exercises acquiring and releasing suites through the basic suite's function table and compares
 * each answer with the session's bookkeeping. The fixture resets the session around each test, so
 * counts start at zero. A successful acquisition that hands out a table raises the outstanding
 * count and is paid back by a release of the same name and version. Refused calls leave the counts
 * as they were, and a refused acquisition also sets the caller's pointer to null.
 */
#include <set>
#include <string>

#include "host/core/served_suites.h"
#include "platform/error_codes.h"
#include "platform/plugin_message.h"
#include "platform/suite_catalog.h"
#include "tests/host/host_fixture.h"

namespace zelta::host {
namespace {

using BasicSuiteTest = HostTest;

TEST_F(BasicSuiteTest, EveryCatalogSuiteIsServedAtItsVersionInOrder) {
  // A set drops repeated addresses, so its final size is the number of distinct tables, not of
  // acquisitions.
  std::set<const void*> tables;
  for (const platform::SuiteName& entry : platform::kSuiteCatalog) {
    const void* suite = nullptr;
    ASSERT_EQ(Basic().AcquireSuite(entry.name, entry.version, &suite), platform::kNoError)
        << entry.name;
    ASSERT_NE(suite, nullptr) << entry.name;
    tables.insert(suite);
  }
  // One table per name: the text suite is the only name the catalog lists twice.
  EXPECT_EQ(tables.size(), platform::kSuiteCount - 1);
  // Counts are looked up by name alone, so both catalog entries of the text suite add to one
  // counter.
  EXPECT_EQ(Session().AcquireCount(platform::kTextSuiteName), 2u);
  // Outstanding acquisitions are counted per call, so the text suite's shared table counts twice
  // here.
  EXPECT_EQ(Session().OutstandingAcquisitions(), platform::kSuiteCount);

  for (const platform::SuiteName& entry : platform::kSuiteCatalog) {
    EXPECT_EQ(Basic().ReleaseSuite(entry.name, entry.version), platform::kNoError) << entry.name;
  }
  EXPECT_EQ(Session().OutstandingAcquisitions(), 0u);
  EXPECT_EQ(Session().ReleaseCount(platform::kTextSuiteName), 2u);
}

TEST_F(BasicSuiteTest, UncalledSuitesCarryTheirVersion) {
  const auto* undo =
      Acquire<platform::UncalledSuite>(platform::kUndoSuiteName, platform::kUndoSuiteVersion);
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->version, platform::kUndoSuiteVersion);
}

TEST_F(BasicSuiteTest, UnknownNameOrOtherVersionIsNotFoundAndNullsTheSuite) {
  struct Case {
    const char* name;
    std::int32_t version;
  };
  // The versions one above and one below show that the match is exact: a newer or older table is
  // not offered instead.
  const Case cases[] = {
      {"AI Nonexistent Suite", 1},
      {platform::kArtSuiteName, platform::kArtSuiteVersion + 1},
      {platform::kArtSuiteName, platform::kArtSuiteVersion - 1},
      {"ai art suite", platform::kArtSuiteVersion},  // names are exact
  };
  for (const Case& c : cases) {
    // Starts non-null, so the null check below proves that the failed call wrote to the pointer.
    const void* suite = &c;
    EXPECT_EQ(Basic().AcquireSuite(c.name, c.version, &suite), platform::kSuiteNotFoundError)
        << c.name << " " << c.version;
    EXPECT_EQ(suite, nullptr);
  }
  EXPECT_EQ(Session().OutstandingAcquisitions(), 0u);
  EXPECT_EQ(Session().AcquireCount(platform::kArtSuiteName), 0u);
}

TEST_F(BasicSuiteTest, NullArgumentsAreBadParameters) {
  // Pointing the variable at itself gives a non-null starting value without needing another
  // object.
  const void* suite = &suite;
  EXPECT_EQ(Basic().AcquireSuite(nullptr, 1, &suite), platform::kBadParameterError);
  EXPECT_EQ(suite, nullptr);
  EXPECT_EQ(Basic().AcquireSuite(platform::kArtSuiteName, platform::kArtSuiteVersion, nullptr),
            platform::kBadParameterError);
  EXPECT_EQ(Basic().ReleaseSuite(nullptr, 1), platform::kBadParameterError);
  EXPECT_EQ(Session().OutstandingAcquisitions(), 0u);
}

// Each release uses up one acquisition of the same name and version: after two acquisitions, two
// releases succeed and the third is refused.
TEST_F(BasicSuiteTest, ReleaseMustMatchAnAcquisition) {
  const char* name = platform::kLayerSuiteName;
  const std::int32_t version = platform::kLayerSuiteVersion;
  EXPECT_EQ(Basic().ReleaseSuite(name, version), platform::kBadParameterError);

  ASSERT_NE(Acquire<platform::LayerSuite>(name, version), nullptr);
  ASSERT_NE(Acquire<platform::LayerSuite>(name, version), nullptr);
  // These two refusals must not use up an acquisition, which the two successful releases after
  // them confirm.
  EXPECT_EQ(Basic().ReleaseSuite(name, version + 1), platform::kBadParameterError);
  EXPECT_EQ(Basic().ReleaseSuite("AI Nonexistent Suite", 1), platform::kBadParameterError);
  EXPECT_EQ(Basic().ReleaseSuite(name, version), platform::kNoError);
  EXPECT_EQ(Basic().ReleaseSuite(name, version), platform::kNoError);
  EXPECT_EQ(Basic().ReleaseSuite(name, version), platform::kBadParameterError);

  EXPECT_EQ(Session().AcquireCount(name), 2u);
  EXPECT_EQ(Session().ReleaseCount(name), 2u);
  EXPECT_EQ(Session().OutstandingAcquisitions(), 0u);
}

// The result is non-zero for equal strings, the opposite of strcmp, and a null on either side
// compares as unequal.
TEST_F(BasicSuiteTest, IsEqualComparesWholeStrings) {
  EXPECT_NE(Basic().IsEqual("SP Access", "SP Access"), 0);
  EXPECT_NE(Basic().IsEqual("", ""), 0);
  EXPECT_EQ(Basic().IsEqual("SP Access", "SP Acces"), 0);
  EXPECT_EQ(Basic().IsEqual("SP Access", "SP Access "), 0);
  EXPECT_EQ(Basic().IsEqual("SP Access", "sp access"), 0);
  EXPECT_EQ(Basic().IsEqual(nullptr, "SP Access"), 0);
  EXPECT_EQ(Basic().IsEqual("SP Access", nullptr), 0);
  // Strings that are equal but live apart.
  const std::string copy = "Startup";
  // The copy has its own storage, so a comparison of addresses would fail here.
  EXPECT_NE(Basic().IsEqual(copy.c_str(), platform::kSelectorStartup), 0);
}

// Success does not guarantee a table: a plug-in has to test the pointer as well as the code.
// Nothing is counted, so nothing has to be released.
TEST_F(BasicSuiteTest, NullServedSuiteIsMissingWithoutError) {
  Session().ServeNullSuite(platform::kRuntimeSuiteName);
  const void* suite = &suite;
  EXPECT_EQ(
      Basic().AcquireSuite(platform::kRuntimeSuiteName, platform::kRuntimeSuiteVersion, &suite),
      platform::kNoError);
  EXPECT_EQ(suite, nullptr);
  EXPECT_EQ(Session().AcquireCount(platform::kRuntimeSuiteName), 0u);
  EXPECT_EQ(Session().OutstandingAcquisitions(), 0u);
  // Others are untouched.
  EXPECT_NE(Acquire<platform::UserSuite>(platform::kUserSuiteName, platform::kUserSuiteVersion),
            nullptr);
}

// A refusal stays in force for repeated requests, unlike an armed fault, which is spent after one
// call.
TEST_F(BasicSuiteTest, RefusedSuiteAnswersItsCodeEveryTime) {
  Session().RefuseSuite(platform::kUrlSuiteName, platform::kOutOfMemoryError);
  for (int i = 0; i < 2; ++i) {
    const void* suite = &suite;
    EXPECT_EQ(Basic().AcquireSuite(platform::kUrlSuiteName, platform::kUrlSuiteVersion, &suite),
              platform::kOutOfMemoryError);
    EXPECT_EQ(suite, nullptr);
  }
  EXPECT_EQ(Session().OutstandingAcquisitions(), 0u);

  // Reset also lifts refusals, so one test's setting cannot reach the next.
  Session().Reset();
  EXPECT_NE(Acquire<platform::UrlSuite>(platform::kUrlSuiteName, platform::kUrlSuiteVersion),
            nullptr);
}

}  // namespace
}  // namespace zelta::host
