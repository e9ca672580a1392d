#pragma once
// JSON text to a compact tree (json_tree.h), refusing what the document loader must never
// hold: text nested deeper than a limit (found by a scan before anything is parsed, so no
// input can exhaust the stack), syntax errors, numbers beyond the double range and
// duplicate keys. Failures name the line and column, or the JSON path of a duplicate key.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "host/document/json_tree.h"

namespace zelta::host {

// What one pass over the text, outside strings, finds before anything is parsed.
struct TextScan {
  std::optional<std::size_t> excessNesting;  // offset of the first bracket beyond maxDepth
  // At least the values and keys of the text when it is sound, and never more than a sound
  // text of its length can have.
  std::size_t nodeBound = 0;
};

TextScan ScanJsonText(std::string_view text, int maxDepth);

struct JsonParse {
  JsonTree tree;      // empty on failure; points into the text
  std::string error;  // empty on success
};

JsonParse ParseJsonText(std::string_view text, int maxDepth);

}  // namespace zelta::host
