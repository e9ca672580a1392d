/*
 * Converts strings between NUL-terminated and length-prefixed form inside the caller's own buffer.
 */
#include "plugin/shell/length_prefixed.h"

#include <cstring>

namespace zelta {

unsigned char* ToLengthPrefixed(char* buffer) {
  if (buffer == nullptr) return nullptr;
  const std::size_t length = std::strlen(buffer);
  if (length > 255) return nullptr;
  // The regions overlap, hence memmove. The length byte takes the room of the lost NUL: "AB" plus
  // NUL becomes 2, 'A', 'B'.
  std::memmove(buffer + 1, buffer, length);
  auto* bytes = reinterpret_cast<unsigned char*>(buffer);
  bytes[0] = static_cast<unsigned char>(length);
  return bytes;
}

char* FromLengthPrefixed(unsigned char* buffer) {
  if (buffer == nullptr) return nullptr;
  const std::size_t length = buffer[0];
  std::memmove(buffer, buffer + 1, length);
  buffer[length] = 0;
  return reinterpret_cast<char*>(buffer);
}

}  // namespace zelta
