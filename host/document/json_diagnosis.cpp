/*
 * Runs the nlohmann parser over the text in its event mode and words whatever stopped it.
 * DiagnoseJsonText hands the parser a KeyChecker, which is called in text order and ends the parse
 * by returning false. The checker then holds either the message for a duplicate key or the offset
 * and wording of an error, and the latter gets its line and column from AtPosition.
 */
#include "host/document/json_diagnosis.h"

#include <cstddef>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/document/text_position.h"

namespace zelta::host {
namespace {

using nlohmann::json;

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

// Follows the parser's events as a builder would, without building anything: where the next
// value goes, for messages, and the keys each open object has so far.
class KeyChecker {
 public:
  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(json::number_integer_t) { return Value(); }
  bool number_unsigned(json::number_unsigned_t) { return Value(); }
  bool number_float(json::number_float_t, const json::string_t&) { return Value(); }
  bool string(json::string_t&) { return Value(); }
  bool binary(json::binary_t&) { return Value(); }

  bool start_object(std::size_t) { return Open(false); }
  bool start_array(std::size_t) { return Open(true); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(json::string_t& name) {
    Level& level = levels_.back();
    // The set takes a copy, so name is still intact for the message and for the move below.
    if (!level.keys.insert(name).second) {
      duplicate_ = Path() + ": duplicate key \"" + name + "\"";
      return false;
    }
    level.key = std::move(name);
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const json::exception& error) {
    // The parser's position counts the bytes read, so the last one read is at position - 1; a
    // position of 0 stays 0 rather than wrapping round.
    errorOffset_ = position > 0 ? position - 1 : 0;
    errorProblem_ = Problem(error.what());
    return false;
  }

  const std::string& Duplicate() const { return duplicate_; }
  const std::optional<std::size_t>& ErrorOffset() const { return errorOffset_; }
  const std::string& ErrorProblem() const { return errorProblem_; }

 private:
  struct Level {
    bool isArray;
    std::string key;        // objects: the key of the value that comes next
    std::size_t index = 0;  // arrays: the values so far
    std::set<std::string> keys;
  };

  bool Value() {
    if (!levels_.empty() && levels_.back().isArray) ++levels_.back().index;
    return true;
  }

  bool Open(bool isArray) {
    // Counts the container as a value of its parent, which must happen while the parent is still
    // the last level.
    Value();
    levels_.push_back({isArray, {}, 0, {}});
    return true;
  }

  bool Close() {
    levels_.pop_back();
    return true;
  }

  // Where the object being filled sits: "layers[0].art[2]".
  std::string Path() const {
    std::string path;
    // The last level is the object being filled and adds no step. An array has already counted the
    // value it is in, so an index of 3 gives the step [2].
    for (std::size_t i = 0; i + 1 < levels_.size(); ++i) {
      const Level& level = levels_[i];
      if (level.isArray) {
        path += "[" + std::to_string(level.index - 1) + "]";
      } else {
        if (!path.empty()) path += ".";
        path += level.key;
      }
    }
    return path.empty() ? "document" : path;
  }

  std::vector<Level> levels_;
  std::string duplicate_;
  std::optional<std::size_t> errorOffset_;
  std::string errorProblem_;
};

}  // namespace

std::string DiagnoseJsonText(std::string_view text) {
  KeyChecker checker;
  try {
    if (json::sax_parse(text.begin(), text.end(), &checker)) return {};
  } catch (const json::exception& error) {
    return Problem(error.what());
  }
  if (!checker.Duplicate().empty()) return checker.Duplicate();
  if (checker.ErrorOffset()) return AtPosition(text, *checker.ErrorOffset(), checker.ErrorProblem());
  return "the document could not be read";
}

}  // namespace zelta::host
