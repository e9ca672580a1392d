/*
 * Checks the gate that counts host calls and can make one chosen call fail. The tests arm a fault
 * for the k-th call, run a fixed sequence of three operations, and compare the answers with the
 * gate's record of what fired. The fault is used up when its turn comes, even if that call returns
 * a value and cannot report an error.
 */
#include "platform/error_codes.h"
#include "tests/host/host_fixture.h"

namespace zelta::host {
namespace {

using CallGateTest = HostTest;

// Differs from the other codes expected here, so seeing it shows that the answer came from the
// armed fault.
constexpr platform::HostError kChosenCode = platform::FourCharCode('T', 'E', 'S', 'T');

// Three host operations answering codes, then one answering a value.
struct ThreeCalls {
  platform::HostError acquire;
  platform::HostError release;
  platform::HostError text;
};

// Makes all three calls whatever the earlier ones answer, so call one is the acquisition, call two
// the release and call three the text. The fault positions in the tests rely on that order.
ThreeCalls RunThreeCalls() {
  const platform::BasicSuite& basic = BasicSuiteTable();
  const platform::UserSuite& user = UserSuiteTable();
  ThreeCalls result{};
  const void* suite = nullptr;
  result.acquire =
      basic.AcquireSuite(platform::kUserSuiteName, platform::kUserSuiteVersion, &suite);
  result.release = basic.ReleaseSuite(platform::kUserSuiteName, platform::kUserSuiteVersion);
  result.text = user.SetProgressText("working");
  return result;
}

TEST_F(CallGateTest, CountsEveryHostOperation) {
  RunThreeCalls();
  EXPECT_EQ(Session().CallCount(), 3u);
  EXPECT_NE(Basic().IsEqual("a", "a"), 0);
  EXPECT_EQ(Session().CallCount(), 4u);
  EXPECT_EQ(Session().Gate().OperationCount("SP Basic Suite", "AcquireSuite"), 1u);
  EXPECT_EQ(Session().Gate().OperationCount("SP Basic Suite", "IsEqual"), 1u);
  EXPECT_EQ(Session().Gate().OperationCount(platform::kUserSuiteName, "SetProgressText"), 1u);
}

TEST_F(CallGateTest, TheKthCallFailsOnceWithTheChosenCode) {
  for (std::uint64_t k = 1; k <= 3; ++k) {
    // The round with k = 2 leaves a suite held, which would upset the next round's release and
    // final count.
    Session().Reset();
    Session().ArmFault(k, kChosenCode);
    const ThreeCalls first = RunThreeCalls();
    const platform::HostError answers[] = {first.acquire, first.release, first.text};
    for (std::uint64_t i = 1; i <= 3; ++i) {
      // A failed acquisition leaves nothing to release, so the release that follows it
      // is refused in its turn.
      platform::HostError expected = platform::kNoError;
      if (i == k) expected = kChosenCode;
      if (k == 1 && i == 2) expected = platform::kBadParameterError;
      EXPECT_EQ(answers[i - 1], expected) << "k " << k << " call " << i;
    }
    EXPECT_TRUE(Session().Gate().FaultFired());

    // Spent: the same calls again all succeed.
    const ThreeCalls second = RunThreeCalls();
    EXPECT_EQ(second.acquire, platform::kNoError);
    // With k = 2 the first run left one acquisition held; this run adds a second and releases one,
    // so one remains.
    EXPECT_EQ(second.release, platform::kNoError);
    EXPECT_EQ(second.text, platform::kNoError);
    // Only a failed release leaves a suite held.
    EXPECT_EQ(Session().OutstandingAcquisitions(), k == 2 ? 1u : 0u);
  }
}

TEST_F(CallGateTest, CountsFromTheArmingAndNamesTheFailedOperation) {
  RunThreeCalls();
  // The three calls before the arming do not count, so position two is the next run's release, the
  // fifth call overall.
  Session().ArmFault(2, platform::kOutOfMemoryError);
  const ThreeCalls calls = RunThreeCalls();
  EXPECT_EQ(calls.acquire, platform::kNoError);
  EXPECT_EQ(calls.release, platform::kOutOfMemoryError);
  EXPECT_EQ(Session().Gate().FaultedOperation(), "SP Basic Suite/ReleaseSuite");
  // The failed release left the suite held.
  EXPECT_EQ(Session().OutstandingAcquisitions(), 1u);
}

TEST_F(CallGateTest, ValueOperationsAreCountedButNeverFail) {
  Session().ArmFault(1, kChosenCode);
  EXPECT_NE(Basic().IsEqual("same", "same"), 0);
  // The call took the fault's turn but had no code to return, so the gate does not report it as
  // fired.
  EXPECT_FALSE(Session().Gate().FaultFired());
  // The fault was spent on the value call.
  EXPECT_EQ(RunThreeCalls().acquire, platform::kNoError);

  Session().ArmFault(2, kChosenCode);
  // Cancel is call one after the arming and passes unharmed, which puts the acquisition at
  // position two.
  EXPECT_EQ(UserSuiteTable().Cancel(), 0);
  EXPECT_EQ(RunThreeCalls().acquire, kChosenCode);
}

TEST_F(CallGateTest, DisarmedGateFailsNothing) {
  // Position two would be the release, so its success below shows that disarming took effect.
  Session().ArmFault(2, kChosenCode);
  Session().DisarmFaults();
  const ThreeCalls calls = RunThreeCalls();
  EXPECT_EQ(calls.acquire, platform::kNoError);
  EXPECT_EQ(calls.release, platform::kNoError);
  EXPECT_EQ(calls.text, platform::kNoError);
  EXPECT_FALSE(Session().Gate().FaultFired());
}

TEST_F(CallGateTest, AFailedAcquisitionNullsTheSuiteAndCountsNothing) {
  Session().ArmFault(1, kChosenCode);
  const void* suite = &suite;
  EXPECT_EQ(Basic().AcquireSuite(platform::kMenuSuiteName, platform::kMenuSuiteVersion, &suite),
            kChosenCode);
  EXPECT_EQ(suite, nullptr);
  // The fault takes effect before the acquisition is recorded, so the plug-in owes no release.
  EXPECT_EQ(Session().AcquireCount(platform::kMenuSuiteName), 0u);
}

}  // namespace
}  // namespace zelta::host
