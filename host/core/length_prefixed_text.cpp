/*
 * Copies length-prefixed text into a string: the bytes 2, 'O', 'K' give OK.
 */
#include "host/core/length_prefixed_text.h"

namespace zelta::host {

std::optional<std::string> DecodeLengthPrefixed(const unsigned char* text) {
  if (text == nullptr || text[0] == 0) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

}  // namespace zelta::host
