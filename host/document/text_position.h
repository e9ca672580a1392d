#pragma once
// Places in a text for messages: "line 3, column 14: ...", lines and columns from 1, columns
// in bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace zelta::host {

struct TextPosition {
  std::size_t line;    // from 1
  std::size_t column;  // from 1, in bytes
};

// Position of the byte at offset (0-based); an offset past the end names the end.
TextPosition PositionOfOffset(std::string_view text, std::size_t offset);

// "line L, column C: problem" for the byte at offset.
std::string AtPosition(std::string_view text, std::size_t offset, std::string_view problem);

}  // namespace zelta::host
