#pragma once
// JSON text written as it goes, into one string, without a tree in between: containers are
// opened and closed, keys and values follow in order, and the writer puts the commas, and in
// the indented layout the line breaks and two spaces per level. Strings are UTF-8 and pass
// through; quotes, backslashes and control characters are escaped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace zelta::host {

enum class JsonLayout {
  kCompact,   // no white space at all
  kIndented,  // one value per line, two spaces per level; empty containers stay "[]", "{}"
};

class JsonTextWriter {
 public:
  // expectedBytes: room reserved up front.
  explicit JsonTextWriter(JsonLayout layout, std::size_t expectedBytes = 0);

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // Inside an object, before each value.
  void Key(std::string_view key);

  void String(std::string_view text);
  void Boolean(bool value);
  void Null();
  void Integer(std::int64_t value);
  // The shortest decimal that reads back as the same float (json_number.h); a value that is
  // not finite has no JSON number and is written null.
  void Number(float value);

  // A line break after the outermost value, as a file's last line has.
  void EndOfLine() { text_ += '\n'; }

  const std::string& Text() const { return text_; }
  std::string TakeText() { return std::move(text_); }
  // Empties the text, keeping its room, to write another value.
  void Clear();

 private:
  void BeforeValue();
  void Open(char bracket);
  void Close(char bracket);
  void Quoted(std::string_view text);

  std::string text_;
  bool indented_;
  int depth_ = 0;
  // Whether the innermost open container holds a value yet. A closed container is a value of
  // the one around it, so no stack is needed.
  bool holdsValue_ = false;
  bool afterKey_ = false;
};

}  // namespace zelta::host
