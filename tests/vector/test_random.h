#pragma once
// Deterministic pseudo-random integers for the sweep and fuzz tests: the same sequence on
// every platform, unlike the standard distributions.
#include <cstdint>
#include <random>

namespace zelta::testing {

class TestRandom {
 public:
  explicit TestRandom(std::uint32_t seed) : engine_(seed) {}

  // Uniform enough in [low, high] for tests (high - low below 2^32).
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
    const std::uint64_t draw = (std::uint64_t{engine_()} << 32) | engine_();
    return low + static_cast<std::int64_t>(draw % span);
  }

  std::int32_t Int32(std::int64_t low, std::int64_t high) {
    return static_cast<std::int32_t>(Between(low, high));
  }

 private:
  std::mt19937 engine_;
};

}  // namespace zelta::testing
