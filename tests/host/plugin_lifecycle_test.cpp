/*
 * Drives the fake plug-in through start-up, unload, reload and shutdown and checks what the host
 * keeps between those calls. The plug-in acquires the whole catalog around its interface calls and
 * holds one globals block, whose pointer passes through the instance's globals slot when the
 * module is unloaded and reloaded. The tests compare that slot, the plug-in's own pointer and the
 * session's counts. One test repeats start-up and shutdown with a fault at each host call in turn.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/core/host_session.h"
#include "host/core/plugin_instance.h"
#include "platform/error_codes.h"
#include "platform/suite_catalog.h"
#include "tests/host/test_modules.h"

namespace zelta::host {
namespace {

using FakeGlobalsFunction = void*(ZELTA_CALL*)();

// The instance is built before SetUp resets the session and is destroyed after TearDown resets it
// again, so it has to stay usable across resets.
class PluginLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { Session().Reset(); }
  void TearDown() override { Session().Reset(); }

  static HostSession& Session() { return HostSession::Instance(); }
  // The globals pointer the loaded fake plug-in holds right now.
  static void* PluginSideGlobals(const PluginInstance& plugin) {
    // Looked up afresh each time, since a function address from before an unload is no longer
    // valid after it. The cast must keep the calling convention of the export.
    const auto read =
        reinterpret_cast<FakeGlobalsFunction>(plugin.FindFunction("FakePluginGlobals"));
    return read == nullptr ? nullptr : read();
  }

  PluginInstance plugin_{TestModulePath(ZELTA_FAKE_PLUGIN_FILE)};
};

TEST_F(PluginLifecycleTest, StartupRegistersAndAcquiresEverySuiteAroundTheCall) {
  ASSERT_EQ(plugin_.Startup(), platform::kNoError);

  const auto formats = plugin_.FileFormats();
  ASSERT_EQ(formats.size(), 1u);
  EXPECT_EQ(formats[0]->title, "Zelta Player ZMV");
  EXPECT_EQ(formats[0]->name, "File Writer");
  EXPECT_EQ(formats[0]->extension, "zmv");
  EXPECT_EQ(formats[0]->options, 514);
  const auto items = plugin_.MenuItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->itemText, "About Vectors on the Web...");
  EXPECT_EQ(items[0]->groupName, "About");

  for (const platform::SuiteName& suite : platform::kSuiteCatalog) {
    // The catalog lists the text suite twice, so one pass over it acquires and releases that name
    // twice.
    const std::uint64_t times = std::string(suite.name) == platform::kTextSuiteName ? 2 : 1;
    EXPECT_EQ(Session().AcquireCount(suite.name), times) << suite.name;
    EXPECT_EQ(Session().ReleaseCount(suite.name), times) << suite.name;
  }
  EXPECT_EQ(Session().OutstandingAcquisitions(), 0u);
  // The one live block is the plug-in's globals, which must outlast the call.
  EXPECT_EQ(Session().Blocks().LiveBlockCount(), 1u);
}

TEST_F(PluginLifecycleTest, UnloadKeepsTheGlobalsSlotAndReloadHandsItBack) {
  ASSERT_EQ(plugin_.Startup(), platform::kNoError);
  void* const globals = PluginSideGlobals(plugin_);
  ASSERT_NE(globals, nullptr);
  // The plug-in writes its pointer to the message only on unload, so the slot is still empty after
  // start-up.
  EXPECT_EQ(plugin_.GlobalsSlot(), nullptr);

  ASSERT_EQ(plugin_.Unload(), platform::kNoError);
  EXPECT_FALSE(plugin_.IsLoaded());
  EXPECT_EQ(plugin_.GlobalsSlot(), globals);
  EXPECT_TRUE(Session().Blocks().IsLive(globals));
  EXPECT_EQ(Session().Blocks().NameOf(globals), "globals");
  EXPECT_EQ(plugin_.MenuItems().size(), 1u);  // registrations outlive the unload
  // An unloaded module has no functions to find, and sending it a message is a caller's error,
  // reported by an exception and not by a host code.
  EXPECT_EQ(plugin_.FindFunction("FakePluginGlobals"), nullptr);
  platform::MessageHeader message{};
  EXPECT_THROW(plugin_.Send(platform::kCallerInterface, platform::kSelectorAbout, message),
               std::logic_error);

  ASSERT_EQ(plugin_.Reload(), platform::kNoError);
  EXPECT_TRUE(plugin_.IsLoaded());
  EXPECT_EQ(PluginSideGlobals(plugin_), globals);
  // Reload reads the slot without clearing it, so both sides hold the same pointer until shutdown
  // frees the block and empties the slot.
  EXPECT_EQ(plugin_.GlobalsSlot(), globals);
  EXPECT_EQ(Session().OutstandingAcquisitions(), 0u);

  ASSERT_EQ(plugin_.Shutdown(), platform::kNoError);
  EXPECT_EQ(plugin_.GlobalsSlot(), nullptr);
  EXPECT_EQ(Session().Blocks().LiveBlockCount(), 0u);
}

TEST_F(PluginLifecycleTest, ShutdownFreesTheGlobalsAndDropsTheRegistrations) {
  ASSERT_EQ(plugin_.Startup(), platform::kNoError);
  ASSERT_EQ(plugin_.Shutdown(), platform::kNoError);
  EXPECT_EQ(Session().Blocks().LiveBlockCount(), 0u);
  EXPECT_TRUE(plugin_.MenuItems().empty());
  EXPECT_TRUE(plugin_.FileFormats().empty());
  EXPECT_EQ(Session().OutstandingAcquisitions(), 0u);
}

TEST_F(PluginLifecycleTest, ARefusedSuiteFailsTheCallWithItsCode) {
  Session().RefuseSuite(platform::kFileFormatSuiteName, platform::kOutOfMemoryError);
  EXPECT_EQ(plugin_.Startup(), platform::kOutOfMemoryError);
  EXPECT_TRUE(plugin_.FileFormats().empty());
  // The suites acquired before the refused one were all released.
  EXPECT_EQ(Session().OutstandingAcquisitions(), 0u);
  // The plug-in acquires in catalog order and stops at the first refusal: the blocks suite comes
  // before the refused one and was acquired, while this later one was not.
  EXPECT_EQ(Session().AcquireCount(platform::kBlocksSuiteName), 1u);
  EXPECT_EQ(Session().AcquireCount(platform::kAdmBasicSuiteName), 0u);
}

TEST_F(PluginLifecycleTest, AFaultAtAnyHostCallReachesTheHostThroughThePlugin) {
  ASSERT_EQ(plugin_.Startup(), platform::kNoError);
  ASSERT_EQ(plugin_.Shutdown(), platform::kNoError);
  // A run without faults measures how many host calls there are, which sets the range of the loop
  // below.
  const std::uint64_t calls = Session().CallCount();
  // Start-up and shutdown each acquire and release the whole catalog, about four calls per entry,
  // so a smaller count means the run did not do its work.
  ASSERT_GT(calls, 2 * platform::kSuiteCount);

  constexpr platform::HostError kCode = platform::FourCharCode('F', 'A', 'I', 'L');
  std::uint64_t fired = 0;
  for (std::uint64_t k = 1; k <= calls; ++k) {
    Session().Reset();
    Session().ArmFault(k, kCode);
    const platform::HostError started = plugin_.Startup();
    // Called even when start-up failed, because the fault may lie in either call and a globals
    // block may already be allocated.
    const platform::HostError shut = plugin_.Shutdown();
    if (!Session().Gate().FaultFired()) continue;  // spent on a value call
    ++fired;
    const std::string& where = Session().Gate().FaultedOperation();
    // The plug-in's release loop returns no code and stops at the first failure, so the host can
    // see this fault only in the outstanding count.
    if (where == "SP Basic Suite/ReleaseSuite") {
      // A failed release is not the call's result; the suite simply stays held.
      EXPECT_GT(Session().OutstandingAcquisitions(), 0u) << "k " << k;
    } else {
      EXPECT_TRUE(started == kCode || shut == kCode) << "k " << k << " at " << where;
    }
  }
  // Without this check the loop could pass with nearly every round skipped.
  EXPECT_GT(fired, 2 * platform::kSuiteCount);
}

TEST_F(PluginLifecycleTest, DestroyingTheInstanceForgetsThePlugin) {
  platform::PluginRef ref = nullptr;
  {
    // A second instance of the same module file gets its own reference, and leaving this scope
    // destroys it.
    PluginInstance other(TestModulePath(ZELTA_FAKE_PLUGIN_FILE));
    ref = other.Ref();
    EXPECT_NE(ref, plugin_.Ref());
    EXPECT_NE(Session().Plugins().Find(ref), nullptr);
  }
  // The old reference serves only as a lookup key here, and must no longer find an entry.
  EXPECT_EQ(Session().Plugins().Find(ref), nullptr);
}

}  // namespace
}  // namespace zelta::host
