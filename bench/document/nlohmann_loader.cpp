// The document loader as it was before the compact tree, kept for the benchmark's
// comparison only: the text is parsed into an nlohmann::json tree first (a heap value per
// number, a std::map per object), and the builder makes a JSON path string for every value
// it reads. Messages and results are those of host/document's loader.
#include "bench/document/nlohmann_loader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/document/document_limits.h"
#include "host/document/kind_names.h"
#include "platform/error_codes.h"

namespace zelta::host::nlohmann_loader {
namespace {

// Both count from 1. The column counts bytes, so a letter of two UTF-8 bytes moves it by two.
struct TextPosition {
  std::size_t line;
  std::size_t column;
};

TextPosition PositionOfOffset(std::string_view text, std::size_t offset);

// Callers must go by the error, not the value: a text holding just "null" parses well and also
// gives a null value.
struct JsonParse {
  nlohmann::json value;
  std::string error;
};

using nlohmann::json;

// Finding the position scans the text from its start, a cost paid only once a load has already
// failed.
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
  // The root is filled in place, so it must outlive the builder.
  explicit ValueBuilder(json& root) : root_(root) {}

  // The parser calls these as it reads. True lets it go on; false stops it and makes sax_parse
  // return false.
  bool null() { return Add(nullptr); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(json::number_integer_t value) { return Add(value); }
  bool number_unsigned(json::number_unsigned_t value) { return Add(value); }
  bool number_float(json::number_float_t value, const json::string_t&) { return Add(value); }
  bool string(json::string_t& value) { return Add(std::move(value)); }
  bool binary(json::binary_t& value) { return Add(json::binary(std::move(value))); }

  // The size hint goes unused: a container starts empty and Slot adds to it as values arrive.
  bool start_object(std::size_t) { return Open(json::object()); }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  // Only remembers the key; the member itself is made by Slot when its value arrives. The test
  // must therefore come first, since Slot would hand back the existing member and the second value
  // would replace the first. The message is never empty, even for an empty key, which is how
  // ParseJsonText recognises this refusal.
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

  // The library counts the bytes read, including the one at fault, so position 5 means offset 4.
  // Zero stays zero rather than wrapping round.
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
  // One open container. It points into the tree being built and does not own the value.
  struct Level {
    json* container;
    std::string key;       // objects: the key of the value that comes next
    std::size_t index = 0; // arrays: the index of the value that comes next
  };

  // Gives the place where the next value goes: the root when nothing is open, a new last element
  // in an array, or the member named by the last key in an object.
  json* Slot() {
    if (levels_.empty()) return &root_;
    Level& level = levels_.back();
    if (level.container->is_array()) {
      level.container->push_back(nullptr);
      // Counted on at once, so while an element is being filled the index is already one past it;
      // Path takes the one off again.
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

  // The container must sit in its slot before its address is kept. That address stays good while
  // the level is open, because the parent array takes no further element until Close, and so
  // cannot move the ones it has.
  bool Open(json empty) {
    json* slot = Slot();
    *slot = std::move(empty);
    levels_.push_back({slot, {}, 0});
    return true;
  }

  // The parser reports an end only for a container it has opened, so there is a level to remove.
  bool Close() {
    levels_.pop_back();
    return true;
  }

  // Where the object being filled sits, for messages: "layers[0].art[2]".
  std::string Path() const {
    // Each level names the step into the next one, so the innermost is left out. With an object at
    // key "layers", an array at index 1 and an object open, the result is "layers[0]". With only
    // the root open it is "document".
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
  // The innermost open container comes last; empty before the first value and after the root
  // closes.
  std::vector<Level> levels_;
  std::string duplicateKey_;
  std::string duplicatePath_;
  // Set by parse_error only, so a value here tells a syntax error from a duplicate key.
  std::optional<std::size_t> errorOffset_;
  std::string errorProblem_;
};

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

// Finds the first bracket that opens a level too many, without parsing. With a limit of 2, "[[["
// gives offset 2. It does not check that brackets match in kind; that is left to the parser.
std::optional<std::size_t> FindExcessNesting(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Steps over the escaped byte, so that an escaped quote does not end the string and let
      // brackets inside it count.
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
        // A stray closing bracket must not take the depth below zero, or later brackets would get
        // extra levels. The parser reports the stray one.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return std::nullopt;
}

// Tests run from cheap to costly: blank text, then nesting, then the parse itself, so no tree is
// built for a text that nests too deep.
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
    // Syntax errors arrive through parse_error and a false result; the catch is for library
    // exceptions that are thrown instead.
    parsed = json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const json::exception& error) {
    result.error = Problem(error.what());
    return result;
  }
  if (parsed) return result;
  // A duplicate key is the builder's own refusal, for which the parser reports no offset, so it is
  // told by its path in the document instead of by line and column.
  if (!builder.DuplicateKey().empty()) {
    result.error = builder.DuplicatePath() + ": " + builder.DuplicateKey();
  } else if (builder.ErrorOffset()) {
    result.error = AtPosition(text, *builder.ErrorOffset(), builder.ErrorProblem());
  } else {
    result.error = "the document could not be read";
  }
  // Drops the part of the tree built before the parse stopped.
  result.value = nullptr;
  return result;
}


constexpr std::int64_t kFormatVersion = 1;

// A path is never changed once made: Key and Index return longer copies, so the children of one
// value can all start from the same parent path. From the root, Key("layers"), Index(0) and
// Key("name") give "layers[0].name". Empty text stands for the root, which is why Key leaves out
// the dot there.
class JsonPath {
 public:
  JsonPath Key(std::string_view key) const {
    return JsonPath(text_.empty() ? std::string(key) : text_ + "." + std::string(key));
  }
  JsonPath Index(std::size_t index) const {
    return JsonPath(text_ + "[" + std::to_string(index) + "]");
  }
  std::string Text() const { return text_.empty() ? "document" : text_; }

  JsonPath() = default;

 private:
  // Private, so that a path can only be grown from the root.
  explicit JsonPath(std::string text) : text_(std::move(text)) {}
  std::string text_;
};

// Thrown inside the builder only; LoadDocumentJson turns it into the message.
struct Refusal {
  std::string message;
};

// It does not return, so code after a failed check may rely on what was checked, such as using an
// optional's value right after its test.
[[noreturn]] void Refuse(const JsonPath& path, const std::string& problem) {
  throw Refusal{path.Text() + ": " + problem};
}

// Whole numbers in full ("800000"), others as the shortest decimal that reads back.
std::string NumberText(double value) {
  // Below 1e15 a whole double is exact and fits the 64-bit cast. Infinity equals its own floor but
  // fails the second test, so it is never cast.
  if (std::floor(value) == value && std::fabs(value) < 1e15)
    return std::to_string(static_cast<std::int64_t>(value));
  // The shortest form of a double needs far fewer than 64 characters, so "?" is only a fallback.
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  return written.ec == std::errc{} ? std::string(text, written.ptr) : std::string("?");
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Null means the key is absent. A key whose value is JSON null gives a pointer to that value, so
// "name": null is refused as not being a string rather than taken as missing. The pointer is good
// only as long as the tree.
const json* Member(const json& object, std::string_view key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// What a key outside the allowed ones means: a typo, or content of a kind the host does not
// hold yet.
enum class ExtraKeys { kUnknown, kNotSupportedYet };

void RequireObject(const json& value, const JsonPath& path, std::initializer_list<std::string_view> keys,
                   ExtraKeys extra = ExtraKeys::kUnknown, std::string_view kindName = {}) {
  // The keys listed are those allowed, not those needed; missing ones are for Required to refuse.
  // Members are visited in key order, so of several unknown keys the first in that order is named,
  // not the first in the text.
  if (!value.is_object()) Refuse(path, "must be an object");
  for (auto item = value.begin(); item != value.end(); ++item) {
    bool known = false;
    for (std::string_view key : keys) known = known || key == item.key();
    if (known) continue;
    if (extra == ExtraKeys::kNotSupportedYet)
      Refuse(path, Quoted(item.key()) + " of " + std::string(kindName) +
                       " art is not supported yet");
    Refuse(path, "unknown key " + Quoted(item.key()));
  }
}

// The message carries the path of the object, since a missing member has none of its own. The
// reference points into the tree.
const json& Required(const json& object, std::string_view key, const JsonPath& path) {
  const json* member = Member(object, key);
  if (member == nullptr) Refuse(path, "missing key " + Quoted(key));
  return *member;
}

double Number(const json& value, const JsonPath& path, double low, double high) {
  if (!value.is_number()) Refuse(path, "must be a number");
  const double number = value.get<double>();
  // Must come before the range test: a NaN compares false with both bounds and would pass it. The
  // bounds themselves are allowed.
  if (!std::isfinite(number)) Refuse(path, "must be a finite number");
  if (number < low || number > high)
    Refuse(path, "out of range: " + NumberText(number) + " is not within " + NumberText(low) +
                     " to " + NumberText(high));
  return number;
}

// The range is tested on the double, before narrowing, so rounding to float cannot bring a number
// just outside the range back in.
float Float(const json& value, const JsonPath& path, double low, double high) {
  return static_cast<float>(Number(value, path, low, high));
}

// The fallback serves only an absent key and is returned without a range test. A value that is
// present but wrong is refused, not replaced.
float OptionalFloat(const json& object, std::string_view key, const JsonPath& path, double low,
                    double high, float fallback) {
  const json* member = Member(object, key);
  return member == nullptr ? fallback : Float(*member, path.Key(key), low, high);
}

float RequiredFloat(const json& object, std::string_view key, const JsonPath& path, double low,
                    double high) {
  return Float(Required(object, key, path), path.Key(key), low, high);
}

// Goes by how the number was written: 1 is an integer, while 1.0 is parsed as a floating-point
// number and refused.
std::int64_t Integer(const json& value, const JsonPath& path, std::int64_t low, std::int64_t high) {
  if (!value.is_number_integer()) Refuse(path, "must be an integer");
  // The parser stores non-negative integers as unsigned. One above the signed range must be caught
  // here, because 18446744073709551615 read as signed would turn into -1. The cast of the upper
  // bound needs it to be non-negative, as it is for every caller.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > static_cast<std::uint64_t>(high))
    Refuse(path, "out of range: " + value.dump() + " is not within " + std::to_string(low) +
                     " to " + std::to_string(high));
  const std::int64_t number = value.get<std::int64_t>();
  if (number < low || number > high)
    Refuse(path, "out of range: " + std::to_string(number) + " is not within " +
                     std::to_string(low) + " to " + std::to_string(high));
  return number;
}

bool Boolean(const json& value, const JsonPath& path) {
  if (!value.is_boolean()) Refuse(path, "must be true or false");
  return value.get<bool>();
}

bool OptionalBoolean(const json& object, std::string_view key, const JsonPath& path,
                     bool fallback) {
  const json* member = Member(object, key);
  return member == nullptr ? fallback : Boolean(*member, path.Key(key));
}

// The limit is in bytes and holds for every string read this way, kinds and gradient types as well
// as names.
std::string Text(const json& value, const JsonPath& path, bool mayBeEmpty) {
  if (!value.is_string()) Refuse(path, "must be a string");
  std::string text = value.get<std::string>();
  if (text.empty() && !mayBeEmpty) Refuse(path, "must not be empty");
  if (text.size() > kMaxNameBytes)
    Refuse(path, "longer than " + std::to_string(kMaxNameBytes) + " bytes");
  return text;
}

// Returns the value it was given, so a check can wrap the lookup. The last argument is the plural
// that ends the message, as in "more than N patterns".
const json& Array(const json& value, const JsonPath& path, std::size_t maxSize,
                  std::string_view what) {
  if (!value.is_array()) Refuse(path, "must be an array");
  if (value.size() > maxSize)
    Refuse(path, "more than " + std::to_string(maxSize) + " " + std::string(what));
  return value;
}

// The braces evaluate left to right, so when both coordinates are wrong the message names the
// first.
platform::HostPoint Point(const json& value, const JsonPath& path) {
  if (!value.is_array() || value.size() != 2) Refuse(path, "must be an array [x, y]");
  return {Float(value[0], path.Index(0), -kMaxCoordinate, kMaxCoordinate),
          Float(value[1], path.Index(1), -kMaxCoordinate, kMaxCoordinate)};
}

// Where a colour is used: gradient stops take plain colours only.
enum class ColorUse { kPaint, kGradientStop };

// Reads the tree straight into the document, adding objects as it goes. A refusal can thus leave
// the document half filled, and whoever catches it must discard the document. The name maps
// connect the parts: each definition is entered as it is built, and paints read later look it up
// there.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(Document& document) : document_(document) {}

  void Build(const json& root) {
    const JsonPath path;
    RequireObject(root, path, {"version", "artboard", "origin", "patterns", "customColors",
                               "gradients", "layers"});
    // The range test comes first, so -1 is told as out of range and 2 as an unsupported version.
    const std::int64_t version =
        Integer(Required(root, "version", path), path.Key("version"), 0, INT32_MAX);
    if (version != kFormatVersion)
      Refuse(path.Key("version"), "unsupported version " + std::to_string(version) +
                                      " (this host reads version " +
                                      std::to_string(kFormatVersion) + ")");
    if (const json* artboard = Member(root, "artboard")) BuildArtboard(*artboard, path.Key("artboard"));
    if (const json* origin = Member(root, "origin")) document_.SetOrigin(Point(*origin, path.Key("origin")));
    // Definitions must be built before what refers to them: gradient stops may name custom
    // colours, and the paints in layers may name patterns, custom colours and gradients. A name
    // looked up too early would be refused as unknown.
    if (const json* patterns = Member(root, "patterns")) BuildPatterns(*patterns, path.Key("patterns"));
    if (const json* colors = Member(root, "customColors"))
      BuildCustomColors(*colors, path.Key("customColors"));
    if (const json* gradients = Member(root, "gradients"))
      BuildGradients(*gradients, path.Key("gradients"));
    // The only part needed besides the version, though its array may be empty.
    BuildLayers(Required(root, "layers", path), path.Key("layers"));
    // Comes last, so that the loading itself does not leave the document marked as modified.
    document_.ClearModified();
  }

 private:
  void BuildArtboard(const json& value, const JsonPath& path) {
    RequireObject(value, path, {"width", "height", "showPlacedImages", "pageView",
                                "outputResolution"});
    // Starts from the defaults, so keys left out keep them, except for showPlacedImages, which
    // falls back to true here. Width and height are needed once an artboard is given. The setup
    // reaches the document only after every key has been read.
    platform::DocumentSetup setup = DefaultDocumentSetup();
    setup.width = RequiredFloat(value, "width", path, kMinArtboardSize, kMaxArtboardSize);
    setup.height = RequiredFloat(value, "height", path, kMinArtboardSize, kMaxArtboardSize);
    setup.showPlacedImages = OptionalBoolean(value, "showPlacedImages", path, true) ? 1 : 0;
    if (const json* pageView = Member(value, "pageView"))
      setup.pageView =
          static_cast<std::int16_t>(Integer(*pageView, path.Key("pageView"), 0, INT16_MAX));
    setup.outputResolution = OptionalFloat(value, "outputResolution", path, 1.0,
                                           kMaxOutputResolution, setup.outputResolution);
    document_.SetSetup(setup);
  }

  template <typename Definition>
  std::string DefinitionName(const json& value, const JsonPath& path,
                             const std::unordered_map<std::string, Definition*>& names,
                             std::string_view what) {
    // Only tests that the name is free; the caller enters it in the map once the definition
    // exists. Each kind has its own map, so a pattern and a gradient may share a name.
    std::string name = Text(Required(value, "name", path), path.Key("name"), false);
    if (names.contains(name))
      Refuse(path.Key("name"), "a second " + std::string(what) + " named " + Quoted(name));
    return name;
  }

  void BuildPatterns(const json& value, const JsonPath& path) {
    Array(value, path, kMaxPatterns, "patterns");
    for (std::size_t i = 0; i < value.size(); ++i) {
      const JsonPath itemPath = path.Index(i);
      RequireObject(value[i], itemPath, {"name"});
      std::string name = DefinitionName(value[i], itemPath, patterns_, "pattern");
      PatternDefinition* pattern = document_.AddPattern();
      // Copied here because the next line moves the string into the map.
      pattern->name = name;
      patterns_.emplace(std::move(name), pattern);
    }
  }

  void BuildCustomColors(const json& value, const JsonPath& path) {
    Array(value, path, kMaxCustomColors, "custom colours");
    for (std::size_t i = 0; i < value.size(); ++i) {
      const JsonPath itemPath = path.Index(i);
      const json& item = value[i];
      // The allowed keys depend on the kind, so the kind is read first, and that needs an object.
      // The full key check follows in the branches below.
      if (!item.is_object()) Refuse(itemPath, "must be an object");
      const std::string kindName =
          Text(Required(item, "kind", itemPath), itemPath.Key("kind"), false);
      const std::optional<std::int32_t> kind = CustomColorKindNamed(kindName);
      if (!kind) Refuse(itemPath.Key("kind"), "unknown custom colour kind " + Quoted(kindName));
      CustomColorValue colorValue;
      if (*kind == platform::kCustomFourColor) {
        RequireObject(item, itemPath, {"name", "kind", "cyan", "magenta", "yellow", "black"});
        colorValue = ReadFourColor(item, itemPath);
      } else {
        RequireObject(item, itemPath, {"name", "kind", "red", "green", "blue"});
        colorValue = ReadThreeColor(item, itemPath);
      }
      std::string name = DefinitionName(item, itemPath, customColors_, "custom colour");
      CustomColorDefinition* definition = document_.AddCustomColor();
      definition->name = name;
      definition->value = colorValue;
      customColors_.emplace(std::move(name), definition);
    }
  }

  void BuildGradients(const json& value, const JsonPath& path) {
    Array(value, path, kMaxGradients, "gradients");
    for (std::size_t i = 0; i < value.size(); ++i) {
      const JsonPath itemPath = path.Index(i);
      const json& item = value[i];
      RequireObject(item, itemPath, {"name", "type", "stops"});
      std::string name = DefinitionName(item, itemPath, gradients_, "gradient");
      // Stays linear when the type is left out.
      std::int16_t type = platform::kGradientLinear;
      if (const json* typeValue = Member(item, "type")) {
        const std::string typeName = Text(*typeValue, itemPath.Key("type"), false);
        const std::optional<std::int16_t> named = GradientTypeNamed(typeName);
        if (!named) Refuse(itemPath.Key("type"), "unknown gradient type " + Quoted(typeName));
        type = *named;
      }
      // The stops must be given, but an empty array is accepted.
      const JsonPath stopsPath = itemPath.Key("stops");
      const json& stops = Array(Required(item, "stops", itemPath), stopsPath, kMaxGradientStops,
                                "stops in a gradient");
      std::vector<GradientStop> readStops;
      for (std::size_t s = 0; s < stops.size(); ++s) {
        const JsonPath stopPath = stopsPath.Index(s);
        RequireObject(stops[s], stopPath, {"ramp", "midpoint", "color"});
        GradientStop stop;
        stop.rampPoint = RequiredFloat(stops[s], "ramp", stopPath, 0.0, 100.0);
        stop.midPoint = OptionalFloat(stops[s], "midpoint", stopPath, 0.0, 100.0, 50.0f);
        stop.color = ReadColor(Required(stops[s], "color", stopPath), stopPath.Key("color"),
                               ColorUse::kGradientStop);
        readStops.push_back(stop);
      }
      // Added only after its stops are read, so a refused stop leaves no unfinished gradient
      // behind, and the gradient's own name is not yet in the map while they are read.
      Gradient* gradient = document_.AddGradient();
      gradient->name = name;
      gradient->type = type;
      gradient->stops = std::move(readStops);
      gradients_.emplace(std::move(name), gradient);
    }
  }

  // The values fill the struct by position, so their order must follow its fields.
  platform::FourColor ReadFourColor(const json& value, const JsonPath& path) {
    return {RequiredFloat(value, "cyan", path, 0.0, 1.0),
            RequiredFloat(value, "magenta", path, 0.0, 1.0),
            RequiredFloat(value, "yellow", path, 0.0, 1.0),
            RequiredFloat(value, "black", path, 0.0, 1.0)};
  }

  platform::ThreeColor ReadThreeColor(const json& value, const JsonPath& path) {
    return {RequiredFloat(value, "red", path, 0.0, 1.0),
            RequiredFloat(value, "green", path, 0.0, 1.0),
            RequiredFloat(value, "blue", path, 0.0, 1.0)};
  }

  // A reference by name, or null for a paint without a definition.
  template <typename Definition>
  const Definition* Reference(const json& object, std::string_view key, const JsonPath& path,
                              const std::unordered_map<std::string, Definition*>& names,
                              std::string_view what) {
    // The key has to be there even for a paint without a definition, which is written as an
    // explicit null; leaving it out is refused.
    const json& value = Required(object, key, path);
    if (value.is_null()) return nullptr;
    const std::string name = Text(value, path.Key(key), false);
    const auto found = names.find(name);
    if (found == names.end())
      Refuse(path.Key(key), "no " + std::string(what) + " is named " + Quoted(name));
    return found->second;
  }

  // Reads the kind before checking keys, as each kind allows its own set. A stop is refused a
  // pattern or gradient before any name is looked up, but it may hold a custom colour.
  Color ReadColor(const json& value, const JsonPath& path, ColorUse use) {
    if (!value.is_object()) Refuse(path, "must be an object");
    const JsonPath kindPath = path.Key("kind");
    const std::string kindName = Text(Required(value, "kind", path), kindPath, false);
    const std::optional<std::int32_t> kind = ColorKindNamed(kindName);
    if (!kind) Refuse(kindPath, "unknown colour kind " + Quoted(kindName));
    if (use == ColorUse::kGradientStop &&
        (*kind == platform::kColorPattern || *kind == platform::kColorGradient))
      Refuse(kindPath, "a gradient stop cannot hold a " + kindName + " colour");
    switch (*kind) {
      case platform::kColorGrey:
        RequireObject(value, path, {"kind", "grey"});
        return platform::GreyColor{RequiredFloat(value, "grey", path, 0.0, 1.0)};
      case platform::kColorFourColor:
        RequireObject(value, path, {"kind", "cyan", "magenta", "yellow", "black"});
        return ReadFourColor(value, path);
      case platform::kColorPattern:
        RequireObject(value, path, {"kind", "pattern"});
        return PatternPaint{Reference(value, "pattern", path, patterns_, "pattern")};
      case platform::kColorCustom: {
        RequireObject(value, path, {"kind", "customColor", "tint"});
        CustomColorPaint paint;
        paint.color = Reference(value, "customColor", path, customColors_, "custom colour");
        paint.tint = OptionalFloat(value, "tint", path, 0.0, 1.0, 0.0f);
        return paint;
      }
      case platform::kColorGradient:
        return ReadGradientPaint(value, path);
      // Any kind without a case above is read as red, green and blue.
      default:
        RequireObject(value, path, {"kind", "red", "green", "blue"});
        return ReadThreeColor(value, path);
    }
  }

  GradientPaint ReadGradientPaint(const json& value, const JsonPath& path) {
    RequireObject(value, path,
                  {"kind", "gradient", "origin", "angle", "length", "matrix", "highlight"});
    // Only the kind and the gradient reference are needed; an absent origin or matrix keeps the
    // paint's own default.
    GradientPaint paint;
    paint.gradient = Reference(value, "gradient", path, gradients_, "gradient");
    if (const json* origin = Member(value, "origin")) paint.origin = Point(*origin, path.Key("origin"));
    paint.angle = OptionalFloat(value, "angle", path, -kMaxGradientAngle, kMaxGradientAngle, 0.0f);
    paint.length = OptionalFloat(value, "length", path, 0.0, kMaxGradientLength, 0.0f);
    if (const json* matrix = Member(value, "matrix")) {
      const JsonPath matrixPath = path.Key("matrix");
      if (!matrix->is_array() || matrix->size() != 6)
        Refuse(matrixPath, "must be an array [a, b, c, d, tx, ty]");
      // The first four entries are factors and the last two are offsets, so they are held to
      // different limits.
      float factors[4];
      for (std::size_t i = 0; i < 4; ++i)
        factors[i] = Float((*matrix)[i], matrixPath.Index(i), -kMaxMatrixFactor, kMaxMatrixFactor);
      paint.matrix = {factors[0], factors[1], factors[2], factors[3],
                      Float((*matrix)[4], matrixPath.Index(4), -kMaxCoordinate, kMaxCoordinate),
                      Float((*matrix)[5], matrixPath.Index(5), -kMaxCoordinate, kMaxCoordinate)};
    }
    paint.highlightFactor = OptionalFloat(value, "highlight", path, 0.0, 1.0, 0.0f);
    return paint;
  }

  void BuildLayers(const json& value, const JsonPath& path) {
    Array(value, path, kMaxLayers, "layers");
    for (std::size_t i = 0; i < value.size(); ++i) {
      const JsonPath layerPath = path.Index(i);
      const json& item = value[i];
      RequireObject(item, layerPath, {"name", "visible", "editable", "art"});
      // Layers are added in the order of the text. Each must exist before its art, which is
      // appended to it. Unlike definitions, a layer may have an empty name.
      Layer* layer = document_.AddLayer();
      if (const json* name = Member(item, "name")) layer->name = Text(*name, layerPath.Key("name"), true);
      layer->visible = OptionalBoolean(item, "visible", layerPath, true);
      layer->editable = OptionalBoolean(item, "editable", layerPath, true);
      if (const json* art = Member(item, "art")) BuildArtList(*art, layerPath.Key("art"), *layer, nullptr, 1);
    }
  }

  // Calls BuildArt for each item, which calls back here for children one level deeper. A null
  // parent puts the art directly in the layer, at level 1. The limit also bounds this recursion.
  void BuildArtList(const json& value, const JsonPath& path, Layer& layer, Art* parent,
                    int level) {
    if (!value.is_array()) Refuse(path, "must be an array");
    // An empty list adds no art, so it is accepted even one level past the limit.
    if (!value.empty() && level > kMaxArtNesting)
      Refuse(path, "art nested deeper than " + std::to_string(kMaxArtNesting) + " levels");
    for (std::size_t i = 0; i < value.size(); ++i)
      BuildArt(value[i], path.Index(i), layer, parent, level);
  }

  // Settles which keys may appear before BuildArt reads them. Path kinds do not list "art", so
  // only container kinds get as far as having children built. Kinds whose own content is not held
  // get the "not supported yet" message for any key beyond the common ones.
  void CheckArtKeys(const json& value, const JsonPath& path, std::int16_t type,
                    std::string_view kindName) {
    switch (type) {
      case platform::kArtTypeGroup:
        RequireObject(value, path, {"kind", "name", "selected", "locked", "hidden", "clipped", "art"});
        return;
      case platform::kArtTypeCompoundPath:
        RequireObject(value, path, {"kind", "name", "selected", "locked", "hidden", "art"});
        return;
      case platform::kArtTypePath:
      case platform::kArtTypeMystery:
        RequireObject(value, path, {"kind", "name", "selected", "locked", "hidden", "closed",
                                    "guide", "segments", "style"});
        return;
      default:
        if (IsContainerType(type))
          RequireObject(value, path, {"kind", "name", "selected", "locked", "hidden", "art"},
                        ExtraKeys::kNotSupportedYet, kindName);
        else
          RequireObject(value, path, {"kind", "name", "selected", "locked", "hidden"},
                        ExtraKeys::kNotSupportedYet, kindName);
        return;
    }
  }

  // Makes every check on kind, keys and count before the art is appended, then fills in the new
  // art and at last its children. The pointer to the art is used as the parent while its
  // descendants are added, so it must stay valid through those appends.
  void BuildArt(const json& value, const JsonPath& path, Layer& layer, Art* parent, int level) {
    if (!value.is_object()) Refuse(path, "must be an object");
    const JsonPath kindPath = path.Key("kind");
    const std::string kindName = Text(Required(value, "kind", path), kindPath, false);
    const std::optional<std::int16_t> type = ArtKindNamed(kindName);
    if (!type) Refuse(kindPath, "unknown art kind " + Quoted(kindName));
    if (parent != nullptr && !MayHoldChild(parent->type, *type))
      Refuse(kindPath, "a compound path holds paths only, not " + Quoted(kindName));
    CheckArtKeys(value, path, *type, kindName);
    // Counts art across the whole document, not per layer. Reaching the limit is enough to refuse,
    // since this object would be one more.
    if (document_.ArtCount() >= kMaxArtObjects)
      Refuse(path, "more than " + std::to_string(kMaxArtObjects) + " art objects in the document");

    Art* art = nullptr;
    const platform::HostError added = parent != nullptr
                                          ? document_.AppendChild(*parent, *type, &art)
                                          : document_.AppendArt(layer, *type, &art);
    if (added != platform::kNoError) Refuse(path, "the art cannot be added here");

    if (const json* name = Member(value, "name")) art->name = Text(*name, path.Key("name"), true);
    // Flags are joined in one by one, so each leaves alone the bits that are already set.
    if (OptionalBoolean(value, "selected", path, false)) art->attributes |= platform::kArtSelected;
    if (OptionalBoolean(value, "locked", path, false)) art->attributes |= platform::kArtLocked;
    if (OptionalBoolean(value, "hidden", path, false)) art->attributes |= platform::kArtHidden;
    if (*type == platform::kArtTypeGroup) art->clipped = OptionalBoolean(value, "clipped", path, false);
    if (IsPathType(*type)) {
      art->path.closed = OptionalBoolean(value, "closed", path, false);
      art->path.guide = OptionalBoolean(value, "guide", path, false);
      if (const json* segments = Member(value, "segments"))
        BuildSegments(*segments, path.Key("segments"), *art);
      if (const json* style = Member(value, "style")) art->style = ReadStyle(*style, path.Key("style"));
    }
    // The level grows here and nowhere else.
    if (const json* children = Member(value, "art"))
      BuildArtList(*children, path.Key("art"), layer, art, level + 1);
  }

  void BuildSegments(const json& value, const JsonPath& path, Art& art) {
    Array(value, path, kMaxSegmentsPerPath, "segments in a path");
    // Makes room first, because the loop below writes by index. The two limits differ: the one
    // above is per path, this one covers all segments in the document.
    if (document_.ResizePath(art, value.size()) != platform::kNoError)
      Refuse(path, "more than " + std::to_string(kMaxSegmentsPerDocument) +
                       " segments in the document");
    for (std::size_t i = 0; i < value.size(); ++i) {
      const JsonPath segmentPath = path.Index(i);
      const json& item = value[i];
      Segment segment;
      // The short form is a bare point: [10, 20] puts the anchor and both handles at 10, 20 and
      // leaves the corner flag at its default.
      if (item.is_array()) {
        segment.anchor = segment.in = segment.out = Point(item, segmentPath);
      } else {
        RequireObject(item, segmentPath, {"anchor", "in", "out", "corner"});
        segment.anchor = Point(Required(item, "anchor", segmentPath), segmentPath.Key("anchor"));
        const json* in = Member(item, "in");
        const json* out = Member(item, "out");
        // A handle left out sits on the anchor, so an object with only "out" bends just the
        // outgoing side.
        segment.in = in != nullptr ? Point(*in, segmentPath.Key("in")) : segment.anchor;
        segment.out = out != nullptr ? Point(*out, segmentPath.Key("out")) : segment.anchor;
        segment.corner = OptionalBoolean(item, "corner", segmentPath, false);
      }
      art.path.segments[i] = segment;
    }
  }

  PathStyle ReadStyle(const json& value, const JsonPath& path) {
    RequireObject(value, path, {"fill", "stroke", "clip"});
    PathStyle style;
    if (const json* fill = Member(value, "fill")) {
      const JsonPath fillPath = path.Key("fill");
      RequireObject(*fill, fillPath, {"painted", "color"});
      // Giving a fill at all means it is painted unless it says otherwise, and a painted fill
      // needs a colour. With "painted" false the colour may be left out, but one that is given is
      // still checked and kept.
      style.fillPaint = OptionalBoolean(*fill, "painted", fillPath, true);
      const json* color = style.fillPaint ? &Required(*fill, "color", fillPath) : Member(*fill, "color");
      if (color != nullptr) style.fill = ReadColor(*color, fillPath.Key("color"), ColorUse::kPaint);
    }
    if (const json* stroke = Member(value, "stroke")) {
      const JsonPath strokePath = path.Key("stroke");
      RequireObject(*stroke, strokePath, {"painted", "color", "width", "dashCount"});
      style.strokePaint = OptionalBoolean(*stroke, "painted", strokePath, true);
      const json* color =
          style.strokePaint ? &Required(*stroke, "color", strokePath) : Member(*stroke, "color");
      if (color != nullptr)
        style.stroke = ReadColor(*color, strokePath.Key("color"), ColorUse::kPaint);
      // The fallback of 1 applies when a stroke is given without a width; with no stroke at all
      // the style's own default stays.
      style.strokeWidth = OptionalFloat(*stroke, "width", strokePath, 0.0, kMaxStrokeWidth, 1.0f);
      // The bounds are those of the 16-bit field, so the cast loses nothing; negative counts are
      // accepted.
      if (const json* dashCount = Member(*stroke, "dashCount"))
        style.dashCount = static_cast<std::int16_t>(
            Integer(*dashCount, strokePath.Key("dashCount"), INT16_MIN, INT16_MAX));
    }
    style.clip = OptionalBoolean(value, "clip", path, false);
    return style;
  }

  // Held by reference: the document must outlive the builder.
  Document& document_;
  // The maps point at definitions the document owns, and serve only while it is being built.
  std::unordered_map<std::string, PatternDefinition*> patterns_;
  std::unordered_map<std::string, CustomColorDefinition*> customColors_;
  std::unordered_map<std::string, Gradient*> gradients_;
};

// Returns either a document with an empty error or a null document with a message. On a refusal
// the half-filled document is destroyed with its unique_ptr. Other exceptions pass through.
DocumentLoad LoadDocumentJson(const json& value) {
  auto document = std::make_unique<Document>();
  try {
    DocumentBuilder(*document).Build(value);
  } catch (const Refusal& refusal) {
    return {nullptr, refusal.message};
  }
  return {std::move(document), {}};
}

}  // namespace

// The size is tested before any byte is scanned. The parsed tree stays alive until the build ends,
// as the builder reads it by reference.
DocumentLoad LoadDocumentText(std::string_view text) {
  if (text.size() > kMaxDocumentBytes)
    return {nullptr, "the document is larger than " + std::to_string(kMaxDocumentBytes) + " bytes"};
  JsonParse parsed = ParseJsonText(text, kMaxJsonNesting);
  if (!parsed.error.empty()) return {nullptr, std::move(parsed.error)};
  return LoadDocumentJson(parsed.value);
}

}  // namespace zelta::host::nlohmann_loader
