#include "host/document/json_text.h"

#include <utility>
#include <vector>

namespace zelta::host {
namespace {

using nlohmann::json;

std::string AtPosition(std::string_view text, std::size_t offset, std::string_view problem) {
  const TextPosition position = PositionOfOffset(text, offset);
  return "line " + std::to_string(position.line) + ", column " + std::to_string(position.column) +
         ": " + std::string(problem);
}

// The library's message without its "[json.exception...]" tag and its own position.
std::string Problem(const std::string& what) {
  std::string_view rest = what;
  if (const std::size_t tag = rest.find("] "); tag != std::string_view::npos)
    rest.remove_prefix(tag + 2);
  if (rest.starts_with("parse error")) {
    if (const std::size_t colon = rest.find(": "); colon != std::string_view::npos)
      rest.remove_prefix(colon + 2);
  }
  return std::string(rest);
}

// Builds the value from the parser's events, like the library's own builder, and refuses a
// key given twice in one object.
class ValueBuilder {
 public:
  explicit ValueBuilder(json& root) : root_(root) {}

  bool null() { return Add(nullptr); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(json::number_integer_t value) { return Add(value); }
  bool number_unsigned(json::number_unsigned_t value) { return Add(value); }
  bool number_float(json::number_float_t value, const json::string_t&) { return Add(value); }
  bool string(json::string_t& value) { return Add(std::move(value)); }
  bool binary(json::binary_t& value) { return Add(json::binary(std::move(value))); }

  bool start_object(std::size_t) { return Open(json::object()); }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(json::string_t& name) {
    Level& level = levels_.back();
    if (level.container->contains(name)) {
      duplicateKey_ = "duplicate key \"" + name + "\"";
      duplicatePath_ = Path();
      return false;
    }
    level.key = std::move(name);
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const json::exception& error) {
    errorOffset_ = position > 0 ? position - 1 : 0;
    errorProblem_ = Problem(error.what());
    return false;
  }

  const std::string& DuplicateKey() const { return duplicateKey_; }
  const std::string& DuplicatePath() const { return duplicatePath_; }
  const std::optional<std::size_t>& ErrorOffset() const { return errorOffset_; }
  const std::string& ErrorProblem() const { return errorProblem_; }

 private:
  struct Level {
    json* container;
    std::string key;       // objects: the key of the value that comes next
    std::size_t index = 0; // arrays: the index of the value that comes next
  };

  json* Slot() {
    if (levels_.empty()) return &root_;
    Level& level = levels_.back();
    if (level.container->is_array()) {
      level.container->push_back(nullptr);
      ++level.index;
      return &level.container->back();
    }
    return &(*level.container)[level.key];
  }

  template <typename Value>
  bool Add(Value&& value) {
    *Slot() = json(std::forward<Value>(value));
    return true;
  }

  bool Open(json empty) {
    json* slot = Slot();
    *slot = std::move(empty);
    levels_.push_back({slot, {}, 0});
    return true;
  }

  bool Close() {
    levels_.pop_back();
    return true;
  }

  // Where the object being filled sits, for messages: "layers[0].art[2]".
  std::string Path() const {
    std::string path;
    for (std::size_t i = 0; i + 1 < levels_.size(); ++i) {
      const Level& level = levels_[i];
      if (level.container->is_array()) {
        path += "[" + std::to_string(level.index - 1) + "]";
      } else {
        if (!path.empty()) path += ".";
        path += level.key;
      }
    }
    return path.empty() ? "document" : path;
  }

  json& root_;
  std::vector<Level> levels_;
  std::string duplicateKey_;
  std::string duplicatePath_;
  std::optional<std::size_t> errorOffset_;
  std::string errorProblem_;
};

}  // namespace

TextPosition PositionOfOffset(std::string_view text, std::size_t offset) {
  if (offset > text.size()) offset = text.size();
  TextPosition position{1, 1};
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++position.line;
      position.column = 1;
    } else {
      ++position.column;
    }
  }
  return position;
}

std::optional<std::size_t> FindExcessNesting(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > maxDepth) return i;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return std::nullopt;
}

JsonParse ParseJsonText(std::string_view text, int maxDepth) {
  JsonParse result;
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    result.error = "the document is empty";
    return result;
  }
  if (const std::optional<std::size_t> deep = FindExcessNesting(text, maxDepth)) {
    result.error = AtPosition(text, *deep,
                              "nested deeper than " + std::to_string(maxDepth) + " levels");
    return result;
  }
  ValueBuilder builder(result.value);
  bool parsed = false;
  try {
    parsed = json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const json::exception& error) {
    result.error = Problem(error.what());
    return result;
  }
  if (parsed) return result;
  if (!builder.DuplicateKey().empty()) {
    result.error = builder.DuplicatePath() + ": " + builder.DuplicateKey();
  } else if (builder.ErrorOffset()) {
    result.error = AtPosition(text, *builder.ErrorOffset(), builder.ErrorProblem());
  } else {
    result.error = "the document could not be read";
  }
  result.value = nullptr;
  return result;
}

}  // namespace zelta::host
