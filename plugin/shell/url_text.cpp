/*
 * Turns the plug-in's file path into a file URL for its folder and appends page names to it. The
 * path is first rewritten in place, then escaped in a scratch copy, and only then joined to the
 * prefix. Pages are appended without escaping, so they must arrive already escaped.
 */
#include "plugin/shell/url_text.h"

#include <algorithm>
#include <cstring>

namespace zelta {
namespace {

constexpr std::size_t kScratchSize = 1024;
constexpr std::size_t kMaxInput = 1000;
// Tested before each character, so an escape begun at 1019 ends at 1022 and still leaves a zero
// byte in the scratch space.
constexpr std::size_t kMaxOutput = 1020;

void ReplaceFirst(char* text, char from, char to) {
  if (char* found = std::strchr(text, from)) *found = to;
}

}  // namespace

bool IsUrlEscaped(unsigned char character) {
  // "/" and "|" are not in the table, so the replacements made by BuildPluginFolderUrl survive
  // escaping. "%" is in it, so escaping a text twice changes it again.
  return (character >= 0x20 && character <= 0x2C) || character == 0x2E ||
         (character >= 0x3A && character <= 0x40) || (character >= 0x5B && character <= 0x60) ||
         character == 0x7B || character == 0x7D || character == 0x7E;
}

bool EscapeUrlText(char* text, std::size_t capacity) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  char scratch[kScratchSize] = {};
  std::size_t out = 0;
  const std::size_t length = std::min(std::strlen(text), kMaxInput);
  for (std::size_t i = 0; i < length && out < kMaxOutput; ++i) {
    const auto character = static_cast<unsigned char>(text[i]);
    if (IsUrlEscaped(character)) {
      scratch[out++] = '%';
      // The high half of the byte comes first: a space, 0x20, becomes "%20".
      scratch[out++] = kHex[character >> 4];
      scratch[out++] = kHex[character & 0x0F];
    } else {
      scratch[out++] = static_cast<char>(character);
    }
  }
  // The escaped text goes back over the caller's buffer, which may be far smaller than the
  // scratch space: refuse rather than overrun it.
  if (out + 1 > capacity) return false;
  std::memcpy(text, scratch, out + 1);
  return true;
}

bool BuildPluginFolderUrl(char* path, char* url) {
  if (path == nullptr || url == nullptr) return false;
  url[0] = 0;
  ReplaceFirst(path, ':', '|');
  ReplaceFirst(path, '\\', '/');
  if (char* name = std::strstr(path, kPluginFileName)) *name = 0;

  char escaped[kScratchSize];
  std::strncpy(escaped, path, sizeof(escaped) - 1);
  // strncpy writes no NUL when the path fills the copy.
  escaped[sizeof(escaped) - 1] = 0;
  if (!EscapeUrlText(escaped, sizeof(escaped))) return false;

  const std::size_t prefixLength = std::strlen(kLocalUrlPrefix);
  const std::size_t escapedLength = std::strlen(escaped);
  // The prefix has 8 characters, so at most 291 escaped ones fit: 8 + 291 + 1 = 300.
  if (prefixLength + escapedLength + 1 > kUrlBufferSize) return false;
  std::memcpy(url, kLocalUrlPrefix, prefixLength);
  std::memcpy(url + prefixLength, escaped, escapedLength + 1);
  return true;
}

bool AppendUrlPage(char* url, const char* page) {
  const std::size_t urlLength = std::strlen(url);
  const std::size_t pageLength = std::strlen(page);
  if (urlLength + pageLength + 1 > kUrlBufferSize) return false;
  std::memcpy(url + urlLength, page, pageLength + 1);
  return true;
}

}  // namespace zelta
