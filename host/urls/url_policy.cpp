/*
 * Decides whether a URL may be opened, testing it in a fixed order and reporting the first reason
 * that applies.
 */
#include "host/urls/url_policy.h"

namespace zelta::host {
namespace {

bool HasControlCharacter(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20; the cast
    // lets UTF-8 text through.
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F) return true;
  }
  return false;
}

// Never looks past the NUL: the text may be shorter than the limit.
std::size_t BoundedLength(const char* text, std::size_t limit) {
  std::size_t length = 0;
  while (length < limit && text[length] != '\0') ++length;
  return length;
}

}  // namespace

std::optional<std::string_view> AcceptableUrl(const char* url, std::string* why) {
  std::string reason;
  std::optional<std::string_view> accepted;
  if (url == nullptr) {
    reason = "no URL given";
  } else {
    const std::size_t length = BoundedLength(url, kUrlBufferSize);
    const std::string_view text(url, length);
    // 299 characters and a NUL give length 299 and pass; 300 bytes without a NUL give 300 and are
    // refused.
    if (length == kUrlBufferSize) {
      reason = "it does not fit in " + std::to_string(kUrlBufferSize) + " bytes";
    } else if (text.empty()) {
      reason = "it is empty";
    } else if (text.front() == '-') {
      reason = "it starts with \"-\"";
    } else if (HasControlCharacter(text)) {
      reason = "it holds control characters";
    } else {
      // A view into the caller's buffer, valid only as long as that buffer is.
      accepted = text;
    }
  }
  if (!accepted && why != nullptr) *why = reason;
  return accepted;
}

}  // namespace zelta::host
