#include "plugin/options/options_popups.h"

namespace zelta {

std::int32_t DecimalTextValue(const char* text) {
  std::int32_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > 1000000) return 0;  // no resolution is this large
  }
  return value;
}

}  // namespace zelta
