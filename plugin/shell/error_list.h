#pragma once
// The error list kept in the string table: pairs of (code text, message).
#include "platform/host_types.h"

namespace zelta {

// The code a code text names: a number when it begins with "-" or a digit (truncated
// toward zero, cut to 16 bits and sign-extended), otherwise its first four characters
// loaded as a little-endian 32-bit value.
platform::HostError CodeTextValue(const char* text);

}  // namespace zelta
