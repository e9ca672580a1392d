#pragma once
// A strict, fast reader of JSON text into a JsonTree. It accepts the texts a conforming JSON
// reader accepts (UTF-8 checked inside strings, a leading byte order mark allowed, nothing
// but white space after the value) and refuses, besides, a key given twice in one object, a
// number beyond the double range and nesting deeper than maxDepth. It says nothing about
// why it refused: json_text.h finds the message.
#include <cstddef>
#include <optional>
#include <string_view>

#include "host/document/json_tree.h"

namespace zelta::host {

// nodeBound: the nodes to make room for, at least the values and keys of the text; a bound
// that is too small costs time, not correctness. The tree points into text.
std::optional<JsonTree> ReadJsonTree(std::string_view text, int maxDepth, std::size_t nodeBound);

}  // namespace zelta::host
