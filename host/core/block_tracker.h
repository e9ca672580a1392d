#pragma once
// The blocks the host has handed out, so that frees can be checked and leaks counted.
#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "platform/host_types.h"

namespace zelta::host {

class BlockTracker {
 public:
  BlockTracker() = default;
  BlockTracker(const BlockTracker&) = delete;
  BlockTracker& operator=(const BlockTracker&) = delete;
  ~BlockTracker();

  // kOutOfMemoryError (block null) when the memory or the limit is exhausted.
  platform::HostError Allocate(std::uint32_t size, const char* debugName, void** block);
  // A block this tracker did not hand out, or one already freed: kBadParameterError.
  platform::HostError Free(void* block);

  std::size_t LiveBlockCount() const { return blocks_.size(); }
  std::uint64_t LiveBytes() const { return liveBytes_; }
  bool IsLive(const void* block) const;
  // The name the block was allocated under; empty for unknown blocks.
  std::string NameOf(const void* block) const;

  // Test hook: allocations that would take the live total above limit fail.
  void SetByteLimit(std::uint64_t limit) { byteLimit_ = limit; }

  // Frees every live block and lifts the limit.
  void Reset();

 private:
  struct Block {
    std::uint32_t size;
    std::string name;
  };

  std::map<const void*, Block> blocks_;
  std::uint64_t liveBytes_ = 0;
  std::uint64_t byteLimit_ = std::numeric_limits<std::uint64_t>::max();
};

}  // namespace zelta::host
