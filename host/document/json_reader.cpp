/*
 * Reads JSON by recursive descent: one cursor moves forward through the text while nodes are
 * appended depth first to a single vector. A container's node is pushed before its contents and
 * closed with its count and span once they are read. A false from any step ends the whole read, so
 * nodes left half built are never handed out. Strings point into the input unless they hold
 * escapes; decoded copies travel with the nodes into the returned tree.
 */
#include "host/document/json_reader.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "host/document/exact_decimal.h"
#include "host/document/json_white_space.h"

namespace zelta::host {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of one hex digit in either case, or -1, which CodeUnit passes on as a failure.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Writes one to four bytes by the size of the code point: 0x20AC falls in the third range and
// gives E2 82 AC. Surrogates are not checked here; Escape joins or refuses them before calling.
void AppendUtf8(std::string& out, std::uint32_t codepoint) {
  if (codepoint < 0x80) {
    out += static_cast<char>(codepoint);
  } else if (codepoint < 0x800) {
    out += static_cast<char>(0xC0 | (codepoint >> 6));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else if (codepoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codepoint >> 12));
    out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codepoint >> 18));
    out += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  }
}

// Bytes of the well-formed UTF-8 sequence (RFC 3629) that starts with a byte of 0x80 or
// more at text[0], or 0.
std::size_t Utf8SequenceLength(const unsigned char* text, std::size_t available) {
  const unsigned char lead = text[0];
  std::size_t length = 0;
  // Bounds for the second byte. Most leads take any continuation byte; the narrower bounds below
  // shut out overlong forms (E0, F0), surrogates (ED) and code points above 0x10FFFF (F4).
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead == 0xE0) {
    length = 3;
    low = 0xA0;
  } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
    length = 3;
  } else if (lead == 0xED) {
    length = 3;
    high = 0x9F;
  } else if (lead == 0xF0) {
    length = 4;
    low = 0x90;
  } else if (lead >= 0xF1 && lead <= 0xF3) {
    length = 4;
  } else if (lead == 0xF4) {
    length = 4;
    high = 0x8F;
  } else {
    return 0;
  }
  // The length test must come first, since a sequence cut off by the end of the input has no
  // second byte to read.
  if (available < length || text[1] < low || text[1] > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (text[i] < 0x80 || text[i] > 0xBF) return 0;
  return length;
}

// For a number the double range cannot hold: whether it is too large, rather than too close
// to zero. Its decimal exponent decides: the digits before the point (leading zeros left
// out) or minus the zeros after it, plus the exponent.
bool TooLargeForDouble(std::string_view token) {
  std::size_t i = token.starts_with('-') ? 1 : 0;
  std::int64_t magnitude = 0;
  bool significant = false;
  for (; i < token.size() && IsDigit(token[i]); ++i) {
    if (significant) {
      ++magnitude;
    } else if (token[i] != '0') {
      significant = true;
      magnitude = 1;
    }
  }
  if (i < token.size() && token[i] == '.') {
    for (++i; i < token.size() && IsDigit(token[i]); ++i) {
      // Once a nonzero digit has been seen, further fraction digits cannot change the magnitude,
      // but the loop must still run on to reach the exponent.
      if (significant) continue;
      if (token[i] == '0') --magnitude;
      else significant = true;
    }
  }
  // All digits are zero, so the number is zero whatever its exponent says.
  if (!significant) return false;
  std::int64_t exponent = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    // Growth stops once the exponent has reached 1000000000, so it stays below 10000000000 and
    // cannot overflow however many digits follow.
    for (; i < token.size() && IsDigit(token[i]); ++i)
      if (exponent < 1000000000) exponent = exponent * 10 + (token[i] - '0');
  }
  // Zero is a sufficient dividing line because only numbers already found out of range come here.
  // "123e400" gives 3 + 400, too large; "0.001e-400" gives -2 - 400, too small.
  return magnitude + (negative ? -exponent : exponent) > 0;
}

// Serves one read: the cursor is not reset and Read moves the vectors out.
class TreeReader {
 public:
  TreeReader(std::string_view text, int maxDepth, std::size_t nodeBound)
      : at_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {
    nodes_.reserve(nodeBound);
  }

  std::optional<JsonTree> Read() {
    if (end_ - at_ >= 3 && std::memcmp(at_, "\xEF\xBB\xBF", 3) == 0) at_ += 3;
    SkipSpace();
    if (!Value(0)) return std::nullopt;
    SkipSpace();
    // Like the parser that words the messages, take a NUL byte after the value as the end.
    if (at_ != end_ && *at_ != '\0') return std::nullopt;
    return JsonTree(std::move(nodes_), std::move(decodedStrings_));
  }

 private:
  // Keys of an object compared one by one up to this many, then through a set.
  static constexpr std::uint32_t kKeysComparedInTurn = 16;

  void SkipSpace() { at_ = SkipJsonWhiteSpace(at_, end_); }

  // Expects white space to be skipped already and leaves the cursor just after the value. depth
  // counts the containers around the value, 0 for the root, so each bracket passes on one more.
  bool Value(int depth) {
    if (at_ == end_) return false;
    switch (*at_) {
      case '{': return Object(depth + 1);
      case '[': return Array(depth + 1);
      case '"': {
        std::string_view text;
        if (!String(text)) return false;
        nodes_.push_back(JsonValue::String(text.data(), static_cast<std::uint32_t>(text.size())));
        return true;
      }
      case 't': return Literal("true", JsonValue::Boolean(true));
      case 'f': return Literal("false", JsonValue::Boolean(false));
      case 'n': return Literal("null", JsonValue::Null());
      default: return Number();
    }
  }

  // Compares only the word's own bytes. In "truex" the word matches, and the leftover x is refused
  // by the caller, which finds no comma, bracket or end there.
  bool Literal(std::string_view word, JsonValue node) {
    if (static_cast<std::size_t>(end_ - at_) < word.size() ||
        std::memcmp(at_, word.data(), word.size()) != 0)
      return false;
    at_ += word.size();
    nodes_.push_back(node);
    return true;
  }

  bool Array(int depth) {
    // Checked before any recursion, so maxDepth also bounds the call stack.
    if (depth > maxDepth_) return false;
    // An index rather than a pointer, because pushing the elements may reallocate nodes_.
    const std::size_t index = nodes_.size();
    nodes_.push_back(JsonValue::Container(JsonKind::kArray));
    ++at_;
    SkipSpace();
    std::uint32_t count = 0;
    if (at_ != end_ && *at_ == ']') {
      ++at_;
    } else {
      while (true) {
        // After a comma a value is required, so "[1,]" fails here: the bracket goes to Number,
        // which wants a digit.
        if (!Value(depth)) return false;
        ++count;
        SkipSpace();
        if (at_ == end_) return false;
        if (*at_ == ']') {
          ++at_;
          break;
        }
        if (*at_ != ',') return false;
        ++at_;
        SkipSpace();
      }
    }
    // The span counts every node from this one on. "[1,[2]]" makes four nodes: the inner array
    // closes with count 1 and span 2, the outer with count 2 and span 4.
    nodes_[index].Close(count, static_cast<std::uint32_t>(nodes_.size() - index));
    return true;
  }

  // Like Array, but each member adds two neighbouring nodes, the key and then its value, while
  // count rises by one. The walks over members rely on that pairing.
  bool Object(int depth) {
    if (depth > maxDepth_) return false;
    const std::size_t index = nodes_.size();
    nodes_.push_back(JsonValue::Container(JsonKind::kObject));
    ++at_;
    SkipSpace();
    std::uint32_t count = 0;
    std::unordered_set<std::string_view> keys;  // filled for large objects only
    if (at_ != end_ && *at_ == '}') {
      ++at_;
    } else {
      while (true) {
        std::string_view key;
        // Also refuses a trailing comma, since a closing brace is not a quote.
        if (at_ == end_ || *at_ != '"' || !String(key)) return false;
        // Must run before the key is pushed: IsNewKey walks exactly count finished members, and
        // the new key is not among them.
        if (!IsNewKey(index, count, key, keys)) return false;
        nodes_.push_back(JsonValue::String(key.data(), static_cast<std::uint32_t>(key.size())));
        SkipSpace();
        if (at_ == end_ || *at_ != ':') return false;
        ++at_;
        SkipSpace();
        if (!Value(depth)) return false;
        ++count;
        SkipSpace();
        if (at_ == end_) return false;
        if (*at_ == '}') {
          ++at_;
          break;
        }
        if (*at_ != ',') return false;
        ++at_;
        SkipSpace();
      }
    }
    nodes_[index].Close(count, static_cast<std::uint32_t>(nodes_.size() - index));
    return true;
  }

  // Whether key differs from the keys the object at index has so far.
  bool IsNewKey(std::size_t index, std::uint32_t count, std::string_view key,
                std::unordered_set<std::string_view>& keys) {
    if (count < kKeysComparedInTurn) {
      const JsonValue* node = &nodes_[index + 1];
      for (std::uint32_t i = 0; i < count; ++i, node = node[1].After())
        if (node->StringValue() == key) return false;
      return true;
    }
    // Empty only on the first call past the limit: the 17th key finds count at 16 and first puts
    // the earlier 16 into the set. Later keys need one lookup each instead of a walk.
    if (keys.empty()) {
      const JsonValue* node = &nodes_[index + 1];
      for (std::uint32_t i = 0; i < count; ++i, node = node[1].After())
        keys.insert(node->StringValue());
    }
    return keys.insert(key).second;
  }

  // A string from its opening quote; text points into the input, or into a decoded copy
  // when the string has escapes.
  bool String(std::string_view& text) {
    // The cursor must stand on the opening quote. On success it ends after the closing quote; text
    // that runs out first is refused.
    const char* start = ++at_;
    while (at_ != end_) {
      const auto c = static_cast<unsigned char>(*at_);
      if (c == '"') {
        text = {start, static_cast<std::size_t>(at_ - start)};
        ++at_;
        return true;
      }
      // The plain characters read so far are not scanned again; EscapedString copies them from
      // start.
      if (c == '\\') return EscapedString(start, text);
      if (c < 0x20) return false;
      if (c < 0x80) {
        ++at_;
        continue;
      }
      const std::size_t length = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(at_),
                                                     static_cast<std::size_t>(end_ - at_));
      if (length == 0) return false;
      at_ += length;
    }
    return false;
  }

  // The rest of a string from its first backslash; start is its first character.
  bool EscapedString(const char* start, std::string_view& text) {
    std::string decoded(start, at_);
    while (at_ != end_) {
      const auto c = static_cast<unsigned char>(*at_);
      if (c == '"') {
        ++at_;
        // Each decoded string gets its own heap block, so views into it stay valid when
        // decodedStrings_ grows. A std::string may keep short text inside itself, and that text
        // would move with it.
        auto copy = std::make_unique<char[]>(decoded.size());
        std::memcpy(copy.get(), decoded.data(), decoded.size());
        text = {copy.get(), decoded.size()};
        decodedStrings_.push_back(std::move(copy));
        return true;
      }
      if (c == '\\') {
        if (!Escape(decoded)) return false;
        continue;
      }
      if (c < 0x20) return false;
      if (c < 0x80) {
        decoded += static_cast<char>(c);
        ++at_;
        continue;
      }
      const std::size_t length = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(at_),
                                                     static_cast<std::size_t>(end_ - at_));
      if (length == 0) return false;
      decoded.append(at_, length);
      at_ += length;
    }
    return false;
  }

  // One escape from its backslash.
  bool Escape(std::string& decoded) {
    ++at_;
    if (at_ == end_) return false;
    const char c = *at_++;
    switch (c) {
      case '"': decoded += '"'; return true;
      case '\\': decoded += '\\'; return true;
      case '/': decoded += '/'; return true;
      case 'b': decoded += '\b'; return true;
      case 'f': decoded += '\f'; return true;
      case 'n': decoded += '\n'; return true;
      case 'r': decoded += '\r'; return true;
      case 't': decoded += '\t'; return true;
      case 'u': break;
      default: return false;
    }
    const int first = CodeUnit();
    // A low surrogate cannot come first; this also catches the -1 of bad hex digits.
    if (first < 0 || (first >= 0xDC00 && first <= 0xDFFF)) return false;
    std::uint32_t codepoint = static_cast<std::uint32_t>(first);
    if (first >= 0xD800 && first <= 0xDBFF) {
      if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
      at_ += 2;
      const int second = CodeUnit();
      if (second < 0xDC00 || second > 0xDFFF) return false;
      codepoint = 0x10000 + ((static_cast<std::uint32_t>(first) - 0xD800) << 10) +
                  (static_cast<std::uint32_t>(second) - 0xDC00);
    }
    AppendUtf8(decoded, codepoint);
    return true;
  }

  // The four hex digits after "\u", or -1.
  int CodeUnit() {
    if (end_ - at_ < 4) return -1;
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexDigit(*at_++);
      if (digit < 0) return -1;
      unit = unit * 16 + digit;
    }
    return unit;
  }

  // Handles anything that starts no other value, so a stray character is refused by the first
  // digit test. The parts are collected while the grammar is checked, then tried as a 64-bit
  // integer, by ExactDecimal, and last by std::from_chars.
  bool Number() {
    const char* start = at_;
    const bool negative = *at_ == '-';
    if (negative) ++at_;
    const char* wholeStart = at_;
    if (at_ == end_ || !IsDigit(*at_)) return false;
    // A leading zero stands alone. In "012" the number ends after the 0 and the caller refuses the
    // 1 that follows.
    if (*at_ == '0') ++at_;
    else SkipDigits();
    const std::string_view wholeDigits(wholeStart, static_cast<std::size_t>(at_ - wholeStart));
    std::string_view fractionDigits;
    bool whole = true;
    if (at_ != end_ && *at_ == '.') {
      whole = false;
      const char* fractionStart = ++at_;
      if (at_ == end_ || !IsDigit(*at_)) return false;
      SkipDigits();
      fractionDigits = {fractionStart, static_cast<std::size_t>(at_ - fractionStart)};
    }
    std::int64_t exponent = 0;
    if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
      whole = false;
      ++at_;
      bool negativeExponent = false;
      if (at_ != end_ && (*at_ == '+' || *at_ == '-')) negativeExponent = *at_++ == '-';
      if (at_ == end_ || !IsDigit(*at_)) return false;
      // Every digit is consumed, though the value stops growing at the same cap as in
      // TooLargeForDouble.
      for (; at_ != end_ && IsDigit(*at_); ++at_)
        if (exponent < 1000000000) exponent = exponent * 10 + (*at_ - '0');
      if (negativeExponent) exponent = -exponent;
    }
    // On false no node has been pushed, so a whole number too big for 64 bits goes on to become a
    // double.
    if (whole && WholeNumber(wholeDigits, negative)) return true;
    if (const std::optional<double> exact = ExactDecimal(wholeDigits, fractionDigits, exponent)) {
      nodes_.push_back(JsonValue::Float(negative ? -*exact : *exact));
      return true;
    }
    double value = 0.0;
    const std::from_chars_result converted = std::from_chars(start, at_, value);
    // std::from_chars reports overflow and underflow with the same error and leaves value
    // unchanged. Overflow refuses the text; underflow becomes zero with the sign of the number.
    if (converted.ec == std::errc::result_out_of_range) {
      if (TooLargeForDouble({start, static_cast<std::size_t>(at_ - start)})) return false;
      value = negative ? -0.0 : 0.0;
    } else if (converted.ec != std::errc{} || converted.ptr != at_) {
      return false;
    }
    nodes_.push_back(JsonValue::Float(value));
    return true;
  }

  void SkipDigits() {
    while (at_ != end_ && IsDigit(*at_)) ++at_;
  }

  // A whole number within 64 bits as a node; false when it needs a double.
  bool WholeNumber(std::string_view digits, bool negative) {
    std::uint64_t magnitude = 0;
    for (const char c : digits) {
      const auto digit = static_cast<std::uint64_t>(c - '0');
      // Tests for overflow before it happens. With 1844674407370955161 read so far, a final 5
      // gives UINT64_MAX and is accepted, while a 6 is refused.
      if (magnitude > (UINT64_MAX - digit) / 10) return false;
      magnitude = magnitude * 10 + digit;
    }
    if (!negative) {
      nodes_.push_back(JsonValue::Unsigned(magnitude));
      return true;
    }
    // The negative range reaches one further than the positive, so a magnitude of exactly 2^63 is
    // still allowed.
    constexpr std::uint64_t kMostNegative = std::uint64_t{1} << 63;
    if (magnitude > kMostNegative) return false;
    // The subtraction is unsigned and wraps, which avoids negating 2^63 as a signed value. "-0"
    // becomes a signed 0 and loses its sign.
    nodes_.push_back(JsonValue::Signed(static_cast<std::int64_t>(0 - magnitude)));
    return true;
  }

  // The next unread character; end_ is one past the last, and no terminator is assumed there.
  const char* at_;
  const char* end_;
  int maxDepth_;
  std::vector<JsonValue> nodes_;
  std::vector<std::unique_ptr<char[]>> decodedStrings_;
};

}  // namespace

std::optional<JsonTree> ReadJsonTree(std::string_view text, int maxDepth, std::size_t nodeBound) {
  return TreeReader(text, maxDepth, nodeBound).Read();
}

}  // namespace zelta::host
