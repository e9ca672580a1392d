#pragma once
// The host takes menu texts, format titles and number texts length-prefixed: a first byte
// holding the length, then that many characters, no terminator.
#include <optional>
#include <string>

namespace zelta::host {

// The characters of a length-prefixed text; nothing for a null pointer or an empty text.
std::optional<std::string> DecodeLengthPrefixed(const unsigned char* text);

}  // namespace zelta::host
