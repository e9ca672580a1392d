/*
 * Turns a byte offset into a line and column by counting newlines from the start of the text, and
 * puts that place before a message.
 */
#include "host/document/text_position.h"

namespace zelta::host {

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

std::string AtPosition(std::string_view text, std::size_t offset, std::string_view problem) {
  const TextPosition position = PositionOfOffset(text, offset);
  return "line " + std::to_string(position.line) + ", column " + std::to_string(position.column) +
         ": " + std::string(problem);
}

}  // namespace zelta::host
