/*
 * Turns a host error code into readable text for messages.
 */
#include "host/core/error_text.h"

#include <cstdint>
#include <cstdio>

namespace zelta::host {

std::string DescribeHostError(platform::HostError code) {
  const auto bits = static_cast<std::uint32_t>(code);
  std::string characters;
  // Takes the highest byte first, so 0x5041524D reads PARM; a small code such as 12 has a zero top
  // byte and is returned as decimal.
  for (int shift = 24; shift >= 0; shift -= 8) {
    const auto c = static_cast<unsigned char>((bits >> shift) & 0xFFu);
    if (c < 0x20 || c > 0x7E) return std::to_string(code);
    characters.push_back(static_cast<char>(c));
  }
  char hex[16];
  std::snprintf(hex, sizeof(hex), "0x%08X", static_cast<unsigned>(bits));
  return "'" + characters + "' (" + hex + ")";
}

}  // namespace zelta::host
