// PluginMain driven by the stand-in host in this process: which calls acquire the host's
// suites, what each row of the dispatch table does, and how failures travel.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "platform/error_codes.h"
#include "platform/plugin_entry.h"
#include "platform/plugin_message.h"
#include "platform/suite_catalog.h"
#include "plugin/shell/host_services.h"
#include "plugin/shell/plugin_globals.h"

// The entry point is declared here by hand, so the signature and C linkage have to match its
// definition. It is noexcept, which means that a failure can reach the host only as the returned
// code.
extern "C" platform::HostError ZELTA_CALL PluginMain(const char* caller, const char* selector,
                                                     void* message) noexcept;

namespace zelta {
namespace {

using host::HostSession;
using platform::HostError;

// Injected as a host failure and expected back unchanged. It has to differ from
// kSuiteNotFoundError, the code for which the error list stays unread.
constexpr HostError kSomeFailure = platform::FourCharCode('B', 'O', 'O', 'M');

// The host session, the globals pointer, the suite slots and the nesting counter are all shared by
// the whole process, so one test's leftovers would change the next test's counts. SetUp and
// TearDown therefore both clean up.
class DispatchTest : public ::testing::Test {
 protected:
  // The plug-in is registered once per test, and several tests call Reset() again halfway while
  // still using plugin_. The globals and the nesting are cleared separately because they belong to
  // the plug-in's side, not to the session.
  void SetUp() override {
    Session().Reset();
    plugin_ = Session().Plugins().Add("/plugins/Zelta Writer.so");
    SetGlobals(nullptr);
    ResetSuiteNesting();
  }
  // Shutdown has to come first: it frees the globals block and still needs a working host session
  // and a registered plug-in. It is skipped when no globals exist, as after a refused start-up.
  void TearDown() override {
    if (Globals() != nullptr) Send(platform::kCallerInterface, platform::kSelectorShutdown);
    Session().Plugins().Remove(plugin_);
    Session().Reset();
  }

  static HostSession& Session() { return HostSession::Instance(); }

  // The globals slot starts out null. A test about handing globals over fills header.globals
  // itself or reads it after the call.
  platform::MessageHeader Header() const {
    return {0, plugin_, nullptr, &host::BasicSuiteTable()};
  }

  // The header is a local copy, so whatever the plug-in writes into its globals slot is lost on
  // return. Tests that inspect the slot call PluginMain with their own header.
  HostError Send(const char* caller, const char* selector) {
    platform::MessageHeader header = Header();
    return PluginMain(caller, selector, &header);
  }

  // Go on the menu needs the item handle behind the header, which Send does not supply.
  HostError SendMenuGo(platform::MenuItemHandle item) {
    platform::MenuMessage message{Header(), item};
    return PluginMain(platform::kCallerMenu, platform::kSelectorGo, &message);
  }

  static std::uint64_t Acquisitions() {
    // Counted per name: the text suite's two slots add to one count.
    std::set<std::string> names;
    // The set drops the repeated name. Summing over catalog rows instead would add the shared
    // count twice: two text acquisitions would show up as four.
    for (const auto& suite : platform::kSuiteCatalog) names.insert(suite.name);
    std::uint64_t total = 0;
    for (const std::string& name : names) total += Session().AcquireCount(name);
    return total;
  }

  // Reading strings is the trace that error reporting leaves at the host, so zero reads means that
  // the failure was not reported.
  static std::uint64_t ErrorListReads() {
    return Session().Gate().OperationCount(platform::kAdmBasicSuiteName, "GetIndexString");
  }

  // Checks the release from both sides: the host's counts must balance, and the plug-in must have
  // nesting 0 and null slots. A slot left filled would point at a suite no longer held. A suite
  // that was refused or never requested passes with 0 acquired and 0 released.
  void ExpectAllReleased() const {
    EXPECT_EQ(Session().OutstandingAcquisitions(), 0u);
    for (const auto& suite : platform::kSuiteCatalog) {
      EXPECT_EQ(Session().AcquireCount(suite.name), Session().ReleaseCount(suite.name)) << suite.name;
    }
    EXPECT_EQ(SuiteNesting(), 0);
    for (const SuiteTableEntry& row : HostServicesTable()) EXPECT_EQ(*row.slot, nullptr) << row.name;
  }

  platform::PluginRef plugin_ = nullptr;
};

TEST_F(DispatchTest, AccessCallsTouchNoSuite) {
  // The made-up selector shows that an unknown access call also succeeds without suites, not just
  // the two known ones.
  for (const char* selector : {platform::kSelectorUnload, platform::kSelectorReload, "Anything"}) {
    EXPECT_EQ(Send(platform::kCallerAccess, selector), 0) << selector;
  }
  EXPECT_EQ(Acquisitions(), 0u);
}

TEST_F(DispatchTest, EveryOtherRowAcquiresAndReleasesEverySuite) {
  // Covers known and unknown selectors as well as an unknown caller. Check is the one row with a
  // nonzero answer, and it must release its suites like the others.
  const struct {
    const char* caller;
    const char* selector;
    HostError result;
  } rows[] = {
      {platform::kCallerInterface, "Anything", 0},
      {platform::kCallerFileFormat, platform::kSelectorGetParameters, 0},
      {platform::kCallerFileFormat, platform::kSelectorGo, 0},  // no export operation requested
      {platform::kCallerFileFormat, platform::kSelectorCheck, 1},
      {platform::kCallerFileFormat, "Anything", 0},
      {platform::kCallerMenu, platform::kSelectorUpdate, 0},
      {platform::kCallerMenu, "Anything", 0},
      {"Somebody Else", platform::kSelectorGo, 0},
  };
  // Resetting in each round lets the exact comparison with kSuiteCount work, since acquisitions
  // would otherwise add up over the rows. The same zeroed file format message serves every caller.
  for (const auto& row : rows) {
    Session().Reset();
    platform::FileFormatMessage message{};
    message.header = Header();
    EXPECT_EQ(PluginMain(row.caller, row.selector, &message), row.result) << row.caller << "/" << row.selector;
    EXPECT_EQ(Acquisitions(), platform::kSuiteCount) << row.caller << "/" << row.selector;
    ExpectAllReleased();
  }
}

// Any nonzero result counts as a failure here, even the 1 that Check answers. The resets between
// the three parts clear both the refusal and the read count, so each part sees only its own reads.
TEST_F(DispatchTest, CheckResultReachesErrorReportingButSuiteNotFoundDoesNot) {
  EXPECT_EQ(Send(platform::kCallerFileFormat, platform::kSelectorCheck), 1);
  EXPECT_GT(ErrorListReads(), 0u);

  // The last row fails after the dialog suites are held: any code but S!Fd is reported.
  Session().Reset();
  Session().RefuseSuite(platform::kPluginsSuiteName, kSomeFailure);
  EXPECT_EQ(Send(platform::kCallerMenu, platform::kSelectorUpdate), kSomeFailure);
  EXPECT_GT(ErrorListReads(), 0u);

  Session().Reset();
  Session().RefuseSuite(platform::kPluginsSuiteName, platform::kSuiteNotFoundError);
  EXPECT_EQ(Send(platform::kCallerMenu, platform::kSelectorUpdate), platform::kSuiteNotFoundError);
  EXPECT_EQ(ErrorListReads(), 0u);
  ExpectAllReleased();
}

TEST_F(DispatchTest, FailedAcquisitionStopsAtItsRowAndRunsNoHandler) {
  // Row 0 fails with nothing held, and the last row fails with everything else held. Row 10 is the
  // second text slot: refusing its name already stops the call at row 9, so only the nine rows 0
  // to 8 were acquired, hence k - 1.
  const std::size_t rows[] = {0, 4, 10, platform::kSuiteCount - 1};
  for (std::size_t k : rows) {
    Session().Reset();
    const char* failing = platform::kSuiteCatalog[k].name;
    Session().RefuseSuite(failing, kSomeFailure);
    EXPECT_EQ(Send(platform::kCallerInterface, platform::kSelectorStartup), kSomeFailure) << failing;
    // The start-up handler is what sets the globals and allocates their block, so a null pointer
    // and no live block together show that it never ran.
    EXPECT_EQ(Globals(), nullptr) << "the start-up handler ran although " << failing << " failed";
    EXPECT_EQ(Session().Blocks().LiveBlockCount(), 0u);
    // Earlier rows were held (the second text slot shares its name with the first).
    EXPECT_EQ(Acquisitions(), k == 10 ? k - 1 : k) << failing;
    ExpectAllReleased();
  }
}

TEST_F(DispatchTest, NestedCallsShareTheOuterSuites) {
  // Plays the part of an outer call that is still running, which leaves the nesting at 1.
  ASSERT_EQ(AcquireHostServices(host::BasicSuiteTable()), 0);
  const std::uint64_t outer = Acquisitions();
  EXPECT_EQ(outer, platform::kSuiteCount);

  // The inner call raises the nesting to 2 and brings it back to 1. Only the step between 0 and 1
  // talks to the host, so the acquisition count stays put and all suites remain held.
  EXPECT_EQ(Send(platform::kCallerMenu, platform::kSelectorUpdate), 0);
  EXPECT_EQ(Acquisitions(), outer);
  EXPECT_EQ(Session().OutstandingAcquisitions(), platform::kSuiteCount);
  EXPECT_EQ(SuiteNesting(), 1);

  // The outer level has to be closed by hand; only this release brings the nesting to 0 and gives
  // the suites back.
  ReleaseHostServices(host::BasicSuiteTable());
  ExpectAllReleased();
}

TEST_F(DispatchTest, AFailedReleaseIsReleasedByTheNextOuterCall) {
  // The first host call after the acquisitions that is a release: it fails, so every row
  // stays held after the call.
  std::uint64_t k = 1;
  // ArmFault(k) makes the k-th host call fail. Trying k = 1, 2, 3 and so on finds the first
  // release without fixing the number of calls that come before it; earlier rounds fail some other
  // call and are discarded.
  for (; k < 200; ++k) {
    Session().Reset();
    ResetSuiteNesting();
    // Reset() clears the host's side, but the slots are the plug-in's own. One left filled by the
    // previous round would count as still held, so fewer acquisitions would follow.
    for (const SuiteTableEntry& row : HostServicesTable()) *row.slot = nullptr;
    Session().ArmFault(k, kSomeFailure);
    const HostError result = Send(platform::kCallerMenu, platform::kSelectorUpdate);
    if (Session().Gate().FaultedOperation().find("ReleaseSuite") != std::string::npos) {
      // The handler had already succeeded, and a failing release does not replace its result.
      EXPECT_EQ(result, 0);
      break;
    }
  }
  // Without this check, a search that never met a release would go on to test an unrelated state.
  ASSERT_LT(k, 200u);
  EXPECT_EQ(Session().OutstandingAcquisitions(), platform::kSuiteCount);
  EXPECT_EQ(ErrorListReads(), 0u);  // a failed release is not reported

  // The next outermost call uses what is still held and releases it.
  EXPECT_EQ(Send(platform::kCallerMenu, platform::kSelectorUpdate), 0);
  ExpectAllReleased();
}

TEST_F(DispatchTest, StartupRegistersBothAndKeepsTheMenuHandle) {
  ASSERT_EQ(Send(platform::kCallerInterface, platform::kSelectorStartup), 0);
  ASSERT_NE(Globals(), nullptr);
  EXPECT_EQ(Globals()->basicSuite, &host::BasicSuiteTable());

  const auto items = Session().MenuItems().ItemsOf(plugin_);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->groupName, "About");
  EXPECT_EQ(items[0]->itemText, "About Vectors on the Web...");
  const auto formats = Session().FileFormats().FormatsOf(plugin_);
  ASSERT_EQ(formats.size(), 1u);
  // The handle kept in the globals must lead to the registered item, because a later Go is
  // compared with it.
  EXPECT_EQ(Session().MenuItems().Find(Globals()->aboutMenuItem), items[0]);

  // Only the About item leads to the web page.
  const std::uint64_t browserQueries = Session().Gate().OperationCount(platform::kUrlSuiteName, "IsBrowserAvailable");
  // A Go for an item that is not the plug-in's own is ignored and still answers 0. Comparing with
  // the count taken beforehand keeps the check independent of earlier queries.
  EXPECT_EQ(SendMenuGo(nullptr), 0);
  EXPECT_EQ(Session().Gate().OperationCount(platform::kUrlSuiteName, "IsBrowserAvailable"), browserQueries);
  EXPECT_EQ(SendMenuGo(Globals()->aboutMenuItem), 0);
  EXPECT_EQ(Session().Gate().OperationCount(platform::kUrlSuiteName, "IsBrowserAvailable"), browserQueries + 1);
}

TEST_F(DispatchTest, FailingMenuRegistrationSkipsTheFormat) {
  // Find the start-up's k-th host call that is the menu registration, then fail it.
  for (std::uint64_t k = 1; k < 200; ++k) {
    Session().Reset();
    SetGlobals(nullptr);
    Session().ArmFault(k, kSomeFailure);
    const HostError result = Send(platform::kCallerInterface, platform::kSelectorStartup);
    // The faulted operation reads as suite name, slash, function name. A round that hit another
    // call says nothing about the menu, so it is undone and the next k is tried.
    if (Session().Gate().FaultedOperation() != std::string(platform::kMenuSuiteName) + "/AddMenuItem") {
      // Must happen before the next round sets the globals to null, which would lose the only
      // pointer to the block.
      if (Globals() != nullptr) Send(platform::kCallerInterface, platform::kSelectorShutdown);
      continue;
    }
    EXPECT_EQ(result, kSomeFailure);
    EXPECT_TRUE(Session().FileFormats().FormatsOf(plugin_).empty());
    // An empty format list alone could also come from an attempt that failed; the call count shows
    // that none was made.
    EXPECT_EQ(Session().Gate().OperationCount(platform::kFileFormatSuiteName, "AddFileFormat"), 0u);
    return;
  }
  FAIL() << "start-up never registered its menu item";
}

TEST_F(DispatchTest, ShutdownFreesTheGlobalsAndClearsTheSlot) {
  ASSERT_EQ(Send(platform::kCallerInterface, platform::kSelectorStartup), 0);
  EXPECT_EQ(Session().Blocks().LiveBlockCount(), 1u);
  platform::MessageHeader header = Header();
  // Passes the globals in the slot, as a host would hand them back. The header is the test's own
  // so that the cleared slot can be seen after the call.
  header.globals = Globals();
  EXPECT_EQ(PluginMain(platform::kCallerInterface, platform::kSelectorShutdown, &header), 0);
  EXPECT_EQ(Globals(), nullptr);
  EXPECT_EQ(header.globals, nullptr);
  EXPECT_EQ(Session().Blocks().LiveBlockCount(), 0u);
  ExpectAllReleased();
}

TEST_F(DispatchTest, UnloadAndReloadHandTheGlobalsOverTheSlot) {
  ASSERT_EQ(Send(platform::kCallerInterface, platform::kSelectorStartup), 0);
  PluginGlobals* const globals = Globals();

  platform::MessageHeader unload = Header();
  EXPECT_EQ(PluginMain(platform::kCallerAccess, platform::kSelectorUnload, &unload), 0);
  // The slot was null before the call, so the pointer can only have been written by Unload.
  EXPECT_EQ(unload.globals, globals);

  // As if the library came back fresh: nothing of the old state but what the host kept.
  SetGlobals(nullptr);
  platform::MessageHeader reload = Header();
  reload.globals = unload.globals;
  EXPECT_EQ(PluginMain(platform::kCallerAccess, platform::kSelectorReload, &reload), 0);
  EXPECT_EQ(Globals(), globals);
  EXPECT_EQ(SuiteNesting(), 0);

  // Reload takes over whatever the slot holds, null included, instead of keeping the pointer it
  // had.
  platform::MessageHeader empty = Header();
  EXPECT_EQ(PluginMain(platform::kCallerAccess, platform::kSelectorReload, &empty), 0);
  EXPECT_EQ(Globals(), nullptr);
  SetGlobals(globals);  // so that TearDown shuts down and frees the block
}

// A library that comes back may have been left in the middle of a call: Reload starts the
// nesting afresh, so the next call is the outermost one and releases what is held.
TEST_F(DispatchTest, ReloadStartsTheNestingAfresh) {
  // Acquiring without a matching release leaves the state of an interrupted call: suites held and
  // nesting at 1.
  ASSERT_EQ(AcquireHostServices(host::BasicSuiteTable()), 0);
  ASSERT_EQ(SuiteNesting(), 1);
  platform::MessageHeader reload = Header();
  EXPECT_EQ(PluginMain(platform::kCallerAccess, platform::kSelectorReload, &reload), 0);
  EXPECT_EQ(SuiteNesting(), 0);

  // With the old nesting of 1 this call would go to 2 and back to 1, and the suites would stay
  // held for good.
  EXPECT_EQ(Send(platform::kCallerMenu, platform::kSelectorUpdate), 0);
  ExpectAllReleased();
}

// Both a missing message and a header without the basic suite table are refused with the parameter
// error, since without that table no other suite can be acquired.
TEST_F(DispatchTest, RefusesMessagesWithoutTheirBasics) {
  EXPECT_EQ(PluginMain(platform::kCallerInterface, platform::kSelectorStartup, nullptr),
            platform::kBadParameterError);
  platform::MessageHeader header = Header();
  header.basic = nullptr;
  EXPECT_EQ(PluginMain(platform::kCallerInterface, platform::kSelectorStartup, &header),
            platform::kBadParameterError);
}

}  // namespace
}  // namespace zelta
