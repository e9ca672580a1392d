/*
 * Hashes bytes by XOR first, then a wrapping multiply; empty input returns the offset basis.
 */
#include "tools/zmv-dump/pixel_checksum.h"

namespace zelta::zmv {

std::uint32_t PixelChecksum(std::span<const std::uint8_t> bytes) {
  std::uint32_t hash = 0x811C9DC5u;
  for (const std::uint8_t byte : bytes) {
    hash ^= byte;
    hash *= 0x01000193u;
  }
  return hash;
}

}  // namespace zelta::zmv
