#include "host/document/json_number.h"

#include <charconv>
#include <system_error>

namespace zelta::host {

double JsonNumber(float value) {
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  if (written.ec != std::errc{}) return static_cast<double>(value);
  double shortest = 0.0;
  if (std::from_chars(text, written.ptr, shortest).ec != std::errc{})
    return static_cast<double>(value);
  // Rounding the decimal to double and then to float may, rarely, land on a neighbour.
  return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

}  // namespace zelta::host
