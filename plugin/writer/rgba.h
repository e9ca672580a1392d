#pragma once
#include <cstdint>

namespace zelta {

// A colour in memory order red, green, blue, alpha.
struct Rgba {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 255;
  friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};

}  // namespace zelta
