#pragma once
// The host takes menu texts, format titles and number texts as length-prefixed strings:
// a first byte holding the length, then the characters, no terminator counted.

namespace zelta {

// Turns a NUL-terminated string into a length-prefixed one in place and returns it as
// bytes. A string of 256 or more characters is left unchanged and nullptr is returned.
unsigned char* ToLengthPrefixed(char* buffer);

// The reverse: turns a length-prefixed string back into a NUL-terminated one in place.
// The buffer must have room for length + 1 bytes.
char* FromLengthPrefixed(unsigned char* buffer);

}  // namespace zelta
