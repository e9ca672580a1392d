#pragma once
// JSON text to a JSON value, refusing what the document loader must never hold: text nested
// deeper than a limit (found by a scan before anything is parsed, so no input can exhaust
// the stack), syntax errors, numbers beyond the double range and duplicate keys. Failures
// name the line and column, or the JSON path of a duplicate key.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zelta::host {

struct TextPosition {
  std::size_t line;    // from 1
  std::size_t column;  // from 1, in bytes
};

// Position of the byte at offset (0-based); an offset past the end names the end.
TextPosition PositionOfOffset(std::string_view text, std::size_t offset);

// Offset of the first bracket that opens a level beyond maxDepth, outside strings.
std::optional<std::size_t> FindExcessNesting(std::string_view text, int maxDepth);

struct JsonParse {
  nlohmann::json value;
  std::string error;  // empty on success
};

JsonParse ParseJsonText(std::string_view text, int maxDepth);

}  // namespace zelta::host
