#include "host/core/block_tracker.h"

#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "platform/error_codes.h"

namespace zelta::host {
namespace {

// New blocks are filled with this so that a plug-in reading a field it never wrote
// does not happen to see zero.
constexpr unsigned char kFreshBlockPattern = 0xA5;

// Blocks from this size on (a raster's pixels) come in huge pages where the system has them:
// the first touch of a large block then takes a few faults instead of one per 4 KiB page.
// They are not filled with the pattern: that would cost a pass over memory the plug-in is
// about to write whole.
constexpr std::uint32_t kLargeBlock = 8u << 20;
constexpr std::size_t kHugePage = 2u << 20;

void* AllocateMemory(std::uint32_t size) {
#if defined(__linux__)
  if (size >= kLargeBlock) {
    void* memory = nullptr;
    if (posix_memalign(&memory, kHugePage, size) != 0) return nullptr;
    madvise(memory, size, MADV_HUGEPAGE);
    return memory;
  }
#endif
  // A zero-sized request still gets a block of its own, so that it can be freed.
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

BlockTracker::~BlockTracker() { Reset(); }

platform::HostError BlockTracker::Allocate(std::uint32_t size, const char* debugName,
                                           void** block) {
  if (block == nullptr) return platform::kBadParameterError;
  *block = nullptr;
  if (size > byteLimit_ || liveBytes_ > byteLimit_ - size) return platform::kOutOfMemoryError;

  void* memory = AllocateMemory(size);
  if (memory == nullptr) return platform::kOutOfMemoryError;
  try {
    blocks_.emplace(memory, Block{size, debugName == nullptr ? std::string() : debugName});
  } catch (...) {
    std::free(memory);
    return platform::kOutOfMemoryError;
  }
  if (size < kLargeBlock) std::memset(memory, kFreshBlockPattern, size);
  liveBytes_ += size;
  *block = memory;
  return platform::kNoError;
}

platform::HostError BlockTracker::Free(void* block) {
  const auto found = blocks_.find(block);
  if (found == blocks_.end()) return platform::kBadParameterError;
  liveBytes_ -= found->second.size;
  blocks_.erase(found);
  std::free(block);
  return platform::kNoError;
}

bool BlockTracker::IsLive(const void* block) const { return blocks_.contains(block); }

std::string BlockTracker::NameOf(const void* block) const {
  const auto found = blocks_.find(block);
  return found == blocks_.end() ? std::string() : found->second.name;
}

void BlockTracker::Reset() {
  for (const auto& entry : blocks_) std::free(const_cast<void*>(entry.first));
  blocks_.clear();
  liveBytes_ = 0;
  byteLimit_ = std::numeric_limits<std::uint64_t>::max();
}

}  // namespace zelta::host
