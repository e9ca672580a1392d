/*
 * Repairs name bytes of uncertain encoding into UTF-8 and shortens them at a character's boundary.
 * The repair must come first, as HostName does it: it can lengthen the text, and the cut finds
 * boundaries by continuation bytes, which works only on well-formed text.
 */
#include "importer/utf8_text.h"

#include "host/document/document_limits.h"

namespace zelta::importer {
namespace {

bool Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed sequence at the start of bytes, 0 for none.
std::size_t SequenceLength(std::string_view bytes) {
  const auto at = [&](std::size_t index) { return static_cast<unsigned char>(bytes[index]); };
  // Reads the first byte unchecked, so bytes must not be empty; the loop in ValidUtf8 sees to
  // that.
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  char32_t code = 0;
  // C0 and C1 could only begin overlong forms, which is why the overlong test below covers just
  // lengths 3 and 4.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (std::size_t index = 1; index < length; ++index) {
    if (!Continuation(at(index))) return 0;
    code = (code << 6) | (at(index) & 0x3F);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

}  // namespace

std::string ValidUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    const std::size_t length = SequenceLength(bytes);
    if (length > 0) {
      text.append(bytes.substr(0, length));
      bytes.remove_prefix(length);
      continue;
    }
    const auto latin1 = static_cast<unsigned char>(bytes.front());
    // Only bytes from 80 up get here, so two bytes always suffice: E9 becomes C3 A9.
    text.push_back(static_cast<char>(0xC0 | (latin1 >> 6)));
    text.push_back(static_cast<char>(0x80 | (latin1 & 0x3F)));
    bytes.remove_prefix(1);
  }
  return text;
}

std::string TruncatedUtf8(std::string text, std::size_t limit) {
  if (text.size() <= limit) return text;
  // text[end] is the first byte cut off. With C3 A9 and a limit of 1 it is a continuation byte, so
  // end steps back to 0 and the whole character goes.
  std::size_t end = limit;
  while (end > 0 && Continuation(static_cast<unsigned char>(text[end]))) --end;
  text.resize(end);
  return text;
}

std::string HostName(std::string_view name) { return TruncatedUtf8(ValidUtf8(name), host::kMaxNameBytes); }

}  // namespace zelta::importer
