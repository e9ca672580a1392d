#pragma once
#include <cstdint>

namespace zelta::zmv {

// Default pixel limit: 2^26 pixels (8192 x 8192), 256 MiB of decoded RGBA.
inline constexpr std::uint64_t kDefaultMaxBitmapPixels = std::uint64_t{1} << 26;

struct ParseOptions {
  // Keep the decoded RGBA pixels (and the inflated data) of every bitmap in the model.
  bool keepPixels = false;
  // Bitmaps whose declared width x height exceeds this are refused before any pixel
  // memory is taken (BitmapTooLarge).
  std::uint64_t maxBitmapPixels = kDefaultMaxBitmapPixels;
};

}  // namespace zelta::zmv
