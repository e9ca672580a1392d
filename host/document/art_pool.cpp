#include "host/document/art_pool.h"

#include <algorithm>
#include <new>

namespace zelta::host {
namespace {

// Small enough that a document of a few objects holds little, large enough that building
// thousands of objects allocates rarely.
constexpr std::size_t kBlockObjects = 64;

}  // namespace

ArtPool::~ArtPool() {
  std::allocator<Art> allocator;
  for (Block& block : blocks_) {
    std::destroy_n(block.storage, block.used);
    allocator.deallocate(block.storage, block.capacity);
  }
}

void ArtPool::AddBlock(std::size_t capacity) {
  blocks_.reserve(blocks_.size() + 1);
  Block block;
  block.storage = std::allocator<Art>().allocate(capacity);
  block.capacity = capacity;
  blocks_.push_back(block);
}

void ArtPool::Reserve(std::size_t count) {
  const std::size_t room = blocks_.empty() ? 0 : blocks_.back().capacity - blocks_.back().used;
  if (count > room) AddBlock(std::max(count, kBlockObjects));
}

Art* ArtPool::New(std::int16_t type) {
  if (blocks_.empty() || blocks_.back().used == blocks_.back().capacity) AddBlock(kBlockObjects);
  Block& block = blocks_.back();
  Art* art = std::construct_at(block.storage + block.used);
  ++block.used;
  art->type = type;
  return art;
}

}  // namespace zelta::host
