#include "host/document/json_text.h"

#include <utility>

#include "host/document/json_diagnosis.h"
#include "host/document/json_reader.h"
#include "host/document/text_position.h"

namespace zelta::host {

TextScan ScanJsonText(std::string_view text, int maxDepth) {
  TextScan scan;
  // Every value but the root follows an opening bracket, a comma or a key's colon, and every
  // key comes with a colon: so a sound text has at most separators + 1 nodes.
  std::size_t separators = 0;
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
        if (++depth > maxDepth) {
          scan.excessNesting = i;
          return scan;
        }
        ++separators;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      case ',': ++separators; break;
      case ':': separators += 2; break;
      default: break;
    }
  }
  scan.nodeBound = separators + 1;
  return scan;
}

JsonParse ParseJsonText(std::string_view text, int maxDepth) {
  JsonParse result;
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    result.error = "the document is empty";
    return result;
  }
  const TextScan scan = ScanJsonText(text, maxDepth);
  if (scan.excessNesting) {
    result.error = AtPosition(text, *scan.excessNesting,
                              "nested deeper than " + std::to_string(maxDepth) + " levels");
    return result;
  }
  if (std::optional<JsonTree> tree = ReadJsonTree(text, maxDepth, scan.nodeBound)) {
    result.tree = std::move(*tree);
    return result;
  }
  // The reader only says that it refused; the diagnosis says where and why.
  result.error = DiagnoseJsonText(text);
  if (result.error.empty()) result.error = "the document could not be read";
  return result;
}

}  // namespace zelta::host
