#pragma once
// Storage for a document's art objects: objects are made in blocks rather than one allocation
// each, and stay where they are until the pool goes, so an address is never handed out twice
// while the document lives (a stale handle can never name a newer object).
#include <cstddef>
#include <memory>
#include <vector>

#include "host/document/art.h"

namespace zelta::host {

class ArtPool {
 public:
  ArtPool() = default;
  ~ArtPool();
  ArtPool(const ArtPool&) = delete;
  ArtPool& operator=(const ArtPool&) = delete;

  // A new default object of the type.
  Art* New(std::int16_t type);
  // Room for count more objects without another allocation.
  void Reserve(std::size_t count);

 private:
  struct Block {
    Art* storage = nullptr;
    std::size_t capacity = 0;
    std::size_t used = 0;
  };
  void AddBlock(std::size_t capacity);

  std::vector<Block> blocks_;
};

}  // namespace zelta::host
