/*
 * Checks block allocation through the suite's function table against the live block records the
 * session keeps. The fixture acquires the suite before each test; the tests then allocate and
 * free, and read back the live count, byte total or stored name. A refused allocation must leave
 * both the caller's pointer null and the records unchanged.
 */
#include <cstring>

#include "platform/error_codes.h"
#include "tests/host/host_fixture.h"

namespace zelta::host {
namespace {

class BlocksSuiteTest : public HostTest {
 protected:
  // The base set-up has to come first, because its reset would wipe out the acquisition made here.
  void SetUp() override {
    HostTest::SetUp();
    blocks_ =
        Acquire<platform::BlocksSuite>(platform::kBlocksSuiteName, platform::kBlocksSuiteVersion);
    ASSERT_NE(blocks_, nullptr);
  }
  const platform::BlocksSuite* blocks_ = nullptr;
};

TEST_F(BlocksSuiteTest, TracksLiveBlocksByName) {
  void* first = nullptr;
  void* second = nullptr;
  ASSERT_EQ(blocks_->AllocateBlock(8, "globals", &first), platform::kNoError);
  // An empty, unnamed request is valid: it gets an address of its own and counts as a live block,
  // but adds no bytes.
  ASSERT_EQ(blocks_->AllocateBlock(0, nullptr, &second), platform::kNoError);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(Session().Blocks().LiveBlockCount(), 2u);
  EXPECT_EQ(Session().Blocks().LiveBytes(), 8u);
  EXPECT_EQ(Session().Blocks().NameOf(first), "globals");
  std::memset(first, 0, 8);  // the whole block is usable

  EXPECT_EQ(blocks_->FreeBlock(first), platform::kNoError);
  EXPECT_FALSE(Session().Blocks().IsLive(first));
  EXPECT_EQ(blocks_->FreeBlock(second), platform::kNoError);
  EXPECT_EQ(Session().Blocks().LiveBlockCount(), 0u);
}

TEST_F(BlocksSuiteTest, FreeingAFreedUnknownOrNullBlockIsABadParameter) {
  void* block = nullptr;
  ASSERT_EQ(blocks_->AllocateBlock(16, "x", &block), platform::kNoError);
  ASSERT_EQ(blocks_->FreeBlock(block), platform::kNoError);
  EXPECT_EQ(blocks_->FreeBlock(block), platform::kBadParameterError);

  int notABlock = 0;
  // This address did not come from the allocator, so it has to be recognised as unknown and
  // refused.
  EXPECT_EQ(blocks_->FreeBlock(&notABlock), platform::kBadParameterError);
  EXPECT_EQ(blocks_->FreeBlock(nullptr), platform::kBadParameterError);
  EXPECT_EQ(blocks_->AllocateBlock(4, "x", nullptr), platform::kBadParameterError);
  EXPECT_EQ(Session().Blocks().LiveBlockCount(), 0u);
}

TEST_F(BlocksSuiteTest, ExhaustedMemoryIsOutOfMemoryWithANullBlock) {
  // The limit covers the total of live bytes and is inclusive: with 60 held, 41 more makes 101 and
  // is refused, while 40 more makes exactly 100 and fits.
  Session().Blocks().SetByteLimit(100);
  void* kept = nullptr;
  ASSERT_EQ(blocks_->AllocateBlock(60, "kept", &kept), platform::kNoError);

  void* refused = &refused;
  EXPECT_EQ(blocks_->AllocateBlock(41, "refused", &refused), platform::kOutOfMemoryError);
  EXPECT_EQ(refused, nullptr);
  // Added to the 60 live bytes in 32 bits, this size would wrap round to 59 and slip under the
  // limit.
  EXPECT_EQ(blocks_->AllocateBlock(0xFFFFFFFFu, "huge", &refused), platform::kOutOfMemoryError);
  EXPECT_EQ(Session().Blocks().LiveBlockCount(), 1u);

  void* fits = nullptr;
  EXPECT_EQ(blocks_->AllocateBlock(40, "fits", &fits), platform::kNoError);
  EXPECT_EQ(blocks_->FreeBlock(fits), platform::kNoError);
  EXPECT_EQ(blocks_->FreeBlock(kept), platform::kNoError);
}

TEST_F(BlocksSuiteTest, AFaultedAllocationHandsOutNothing) {
  // Counting starts at the arming, so the fixture's own acquisition does not use up the fault and
  // the allocation is call one.
  Session().ArmFault(1, platform::kOutOfMemoryError);
  void* block = &block;
  EXPECT_EQ(blocks_->AllocateBlock(8, "globals", &block), platform::kOutOfMemoryError);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(Session().Blocks().LiveBlockCount(), 0u);
}

TEST_F(BlocksSuiteTest, ResetFreesWhatIsLeft) {
  void* leaked = nullptr;
  ASSERT_EQ(blocks_->AllocateBlock(32, "leaked", &leaked), platform::kNoError);
  // After this the pointer dangles, so the test looks at the totals and not at the block.
  Session().Reset();
  EXPECT_EQ(Session().Blocks().LiveBlockCount(), 0u);
  EXPECT_EQ(Session().Blocks().LiveBytes(), 0u);
}

}  // namespace
}  // namespace zelta::host
