/*
 * Builds JSON text by appending to one string. Each value and key first passes through
 * BeforeValue, which adds the comma and indentation from the depth and two flags. Key marks the
 * value after it as already placed, and Close marks its container as a value of the one around it.
 * The caller must pair the Begin and End calls, since nesting is not checked.
 */
#include "host/document/json_text_writer.h"

#include <charconv>
#include <cmath>

#include "host/document/json_number.h"

namespace zelta::host {

JsonTextWriter::JsonTextWriter(JsonLayout layout, std::size_t expectedBytes)
    : indented_(layout == JsonLayout::kIndented) {
  text_.reserve(expectedBytes);
}

void JsonTextWriter::Clear() {
  text_.clear();
  depth_ = 0;
  holdsValue_ = false;
  afterKey_ = false;
}

void JsonTextWriter::BeforeValue() {
  // The key already placed the comma and indentation, so its value follows directly.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (depth_ == 0) return;
  if (holdsValue_) text_ += ',';
  if (indented_) {
    text_ += '\n';
    text_.append(static_cast<std::size_t>(depth_) * 2, ' ');
  }
  holdsValue_ = true;
}

void JsonTextWriter::Open(char bracket) {
  BeforeValue();
  text_ += bracket;
  ++depth_;
  // The new container starts empty, so its first value gets no comma.
  holdsValue_ = false;
}

void JsonTextWriter::Close(char bracket) {
  // Lowered first, so the bracket lines up with the line that opened the container.
  --depth_;
  if (indented_ && holdsValue_) {
    text_ += '\n';
    text_.append(static_cast<std::size_t>(depth_) * 2, ' ');
  }
  text_ += bracket;
  holdsValue_ = true;
}

void JsonTextWriter::BeginObject() { Open('{'); }
void JsonTextWriter::EndObject() { Close('}'); }
void JsonTextWriter::BeginArray() { Open('['); }
void JsonTextWriter::EndArray() { Close(']'); }

void JsonTextWriter::Key(std::string_view key) {
  BeforeValue();
  Quoted(key);
  text_ += indented_ ? ": " : ":";
  // holdsValue_ is already true from BeforeValue, so the next key gets its comma.
  afterKey_ = true;
}

void JsonTextWriter::String(std::string_view text) {
  BeforeValue();
  Quoted(text);
}

void JsonTextWriter::Boolean(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
}

void JsonTextWriter::Null() {
  BeforeValue();
  text_ += "null";
}

void JsonTextWriter::Integer(std::int64_t value) {
  BeforeValue();
  // The longest 64-bit integer takes 20 characters with its sign.
  char digits[24];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
  text_.append(digits, written.ptr);
}

void JsonTextWriter::Number(float value) {
  // Decided before BeforeValue, because Null calls it too and a second call would add another
  // comma.
  if (!std::isfinite(value)) {
    Null();
    return;
  }
  BeforeValue();
  AppendJsonNumber(text_, value);
}

// Runs of bytes that need no escape are appended whole.
void JsonTextWriter::Quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  text_ += '"';
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Compared as unsigned, so UTF-8 bytes of 0x80 and above pass through.
    if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
    text_.append(text, runStart, i - runStart);
    runStart = i + 1;
    switch (byte) {
      case '"': text_ += "\\\""; break;
      case '\\': text_ += "\\\\"; break;
      case '\b': text_ += "\\b"; break;
      case '\f': text_ += "\\f"; break;
      case '\n': text_ += "\\n"; break;
      case '\r': text_ += "\\r"; break;
      case '\t': text_ += "\\t"; break;
      default: {
        const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
        text_.append(escape, sizeof escape);
        break;
      }
    }
  }
  // The tail after the last escape, or the whole text when there was none.
  text_.append(text, runStart, text.size() - runStart);
  text_ += '"';
}

}  // namespace zelta::host
