#pragma once
#include <cstdint>
#include <span>

namespace zelta::zmv {

// FNV-1a, 32 bits (offset basis 0x811C9DC5, prime 0x01000193), over the bytes given:
// for bitmaps, the decoded pixels as R, G, B, A bytes, row by row from the top.
std::uint32_t PixelChecksum(std::span<const std::uint8_t> bytes);

}  // namespace zelta::zmv
