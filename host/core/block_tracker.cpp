#include "host/core/block_tracker.h"

#include <cstdlib>
#include <cstring>

#include "platform/error_codes.h"

namespace zelta::host {
namespace {

// New blocks are filled with this so that a plug-in reading a field it never wrote
// does not happen to see zero.
constexpr unsigned char kFreshBlockPattern = 0xA5;

}  // namespace

BlockTracker::~BlockTracker() { Reset(); }

platform::HostError BlockTracker::Allocate(std::uint32_t size, const char* debugName,
                                           void** block) {
  if (block == nullptr) return platform::kBadParameterError;
  *block = nullptr;
  if (size > byteLimit_ || liveBytes_ > byteLimit_ - size) return platform::kOutOfMemoryError;

  // A zero-sized request still gets a block of its own, so that it can be freed.
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) return platform::kOutOfMemoryError;
  try {
    blocks_.emplace(memory, Block{size, debugName == nullptr ? std::string() : debugName});
  } catch (...) {
    std::free(memory);
    return platform::kOutOfMemoryError;
  }
  std::memset(memory, kFreshBlockPattern, size);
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
