#pragma once
// JSON white space, skipped quickly: documents as the host writes them are mostly
// indentation.
#include <cstring>

namespace zelta::host {

inline bool IsJsonWhiteSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// The first byte at or after at that is not white space, or end.
inline const char* SkipJsonWhiteSpace(const char* at, const char* end) {
  // Every white space byte is at most ' '; most values are followed by none.
  if (at != end && static_cast<unsigned char>(*at) > ' ') return at;
  while (at != end) {
    if (*at == ' ') {
      while (end - at >= 8 && std::memcmp(at, "        ", 8) == 0) at += 8;
      while (at != end && *at == ' ') ++at;
    } else if (IsJsonWhiteSpace(*at)) {
      ++at;
    } else {
      break;
    }
  }
  return at;
}

}  // namespace zelta::host
