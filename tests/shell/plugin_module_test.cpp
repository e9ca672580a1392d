// The built plug-in library, loaded and driven by the stand-in host as the real host would.
#include <gtest/gtest.h>

#include <memory>

#include "host/core/host_session.h"
#include "host/core/plugin_instance.h"
#include "platform/error_codes.h"

namespace zelta {
namespace {

using host::HostSession;

// Each plug-in instance is local to its test body, so it is destroyed before TearDown resets the
// session.
class PluginModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { HostSession::Instance().Reset(); }
  void TearDown() override { HostSession::Instance().Reset(); }
};

TEST_F(PluginModuleTest, StartsRegistersAndShutsDown) {
  host::PluginInstance plugin(ZELTA_PLUGIN_FILE);
  EXPECT_EQ(plugin.EntryName(), "PluginMain");
  ASSERT_EQ(plugin.Startup(), 0);

  const auto items = plugin.MenuItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->groupName, "About");
  EXPECT_EQ(items[0]->itemText, "About Vectors on the Web...");
  const auto formats = plugin.FileFormats();
  ASSERT_EQ(formats.size(), 1u);
  // The one live block holds the globals. The same count must be 0 after Shutdown, and the slot
  // must be null, so that no stale pointer stays with the host.
  EXPECT_EQ(HostSession::Instance().Blocks().LiveBlockCount(), 1u);

  EXPECT_EQ(plugin.Shutdown(), 0);
  EXPECT_EQ(plugin.GlobalsSlot(), nullptr);
  EXPECT_EQ(HostSession::Instance().Blocks().LiveBlockCount(), 0u);
  EXPECT_EQ(HostSession::Instance().OutstandingAcquisitions(), 0u);
}

// The globals live in a block from the host's allocator, not in the library's own data, which is
// why they can outlast the library. The instance keeps the pointer in its slot meanwhile.
TEST_F(PluginModuleTest, GlobalsSurviveUnloadingTheLibrary) {
  host::PluginInstance plugin(ZELTA_PLUGIN_FILE);
  ASSERT_EQ(plugin.Startup(), 0);

  ASSERT_EQ(plugin.Unload(), 0);
  EXPECT_FALSE(plugin.IsLoaded());
  ASSERT_NE(plugin.GlobalsSlot(), nullptr);
  EXPECT_TRUE(HostSession::Instance().Blocks().IsLive(plugin.GlobalsSlot()));
  // Saved so that the slot can be compared after Reload: the library must continue with the same
  // block, not allocate a second one.
  void* const kept = plugin.GlobalsSlot();

  ASSERT_EQ(plugin.Reload(), 0);
  EXPECT_TRUE(plugin.IsLoaded());
  EXPECT_EQ(plugin.GlobalsSlot(), kept);

  // The reloaded library frees the block it got back: nothing leaks.
  EXPECT_EQ(plugin.Shutdown(), 0);
  EXPECT_EQ(HostSession::Instance().Blocks().LiveBlockCount(), 0u);
}

}  // namespace
}  // namespace zelta
