#include "host/document/json_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "host/document/json_diagnosis.h"
#include "host/document/json_reader.h"
#include "host/document/json_white_space.h"
#include "host/document/text_position.h"

namespace zelta::host {

namespace {

// What the scan does with a byte outside strings. Plain bytes (digits, letters, signs,
// points) change nothing and pass in a tight loop.
enum class ScanClass : std::uint8_t { kPlain, kQuote, kWhiteSpace, kOpen, kClose, kComma, kColon };

constexpr std::array<ScanClass, 256> kScanClasses = [] {
  std::array<ScanClass, 256> classes{};
  classes['"'] = ScanClass::kQuote;
  classes[' '] = classes['\n'] = classes['\r'] = classes['\t'] = ScanClass::kWhiteSpace;
  classes['['] = classes['{'] = ScanClass::kOpen;
  classes[']'] = classes['}'] = ScanClass::kClose;
  classes[','] = ScanClass::kComma;
  classes[':'] = ScanClass::kColon;
  return classes;
}();

ScanClass ClassOf(char c) { return kScanClasses[static_cast<unsigned char>(c)]; }

// After the string whose first character is at.
const char* AfterString(const char* at, const char* end) {
  for (; at < end; ++at) {
    if (*at == '\\') ++at;
    else if (*at == '"') return at + 1;
  }
  return end;
}

}  // namespace

TextScan ScanJsonText(std::string_view text, int maxDepth) {
  TextScan scan;
  // Every value but the root follows an opening bracket, a comma or a key's colon, and every
  // key comes with a colon: so a sound text has at most separators + 1 nodes. Closing
  // brackets beyond the opened ones leave the depth at 0.
  std::size_t separators = 0;
  int depth = 0;
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* at = begin;
  while (true) {
    while (at != end && ClassOf(*at) == ScanClass::kPlain) ++at;
    if (at == end) break;
    switch (ClassOf(*at)) {
      case ScanClass::kQuote:
        at = AfterString(at + 1, end);
        continue;
      case ScanClass::kWhiteSpace:
        at = SkipJsonWhiteSpace(at, end);
        continue;
      case ScanClass::kOpen:
        if (++depth > maxDepth) {
          scan.excessNesting = static_cast<std::size_t>(at - begin);
          return scan;
        }
        ++separators;
        break;
      case ScanClass::kClose:
        if (depth > 0) --depth;
        break;
      case ScanClass::kComma: ++separators; break;
      default: separators += 2; break;  // a colon
    }
    ++at;
  }
  // A sound text of n bytes has at most (n + 1) / 2 nodes: brackets, commas and quotes give
  // every node but one two bytes of its own. So no text makes room for more than that.
  scan.nodeBound = std::min(separators + 1, (text.size() + 1) / 2);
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
