/*
 * Builds the numbered file names for separate layer files and checks that names fit their buffers.
 */
#include "plugin/export/layer_file_name.h"

#include <cstdio>
#include <cstring>

namespace zelta {
namespace {

// Restricts the search for the extension to the last path component, so a folder named "a.zmv" is
// not cut.
const char* FileNamePart(const char* path) {
  const char* name = path;
  for (const char* p = path; *p != 0; ++p) {
    if (*p == '/' || *p == '\\') name = p + 1;
  }
  return name;
}

}  // namespace

bool FitsFileName(const char* text) { return std::strlen(text) < kFileNameSize; }

// "art.zmv" with number 3 gives "art_lyr3.zmv". A name without the extension keeps its full length
// before the suffix. On failure out is an empty string.
bool LayerFileName(const char* target, std::int32_t number, char* out) {
  out[0] = 0;
  const char* name = FileNamePart(target);
  const char* extension = std::strstr(name, ".zmv");
  if (extension == nullptr) extension = std::strstr(name, ".ZMV");
  const std::size_t keep = extension != nullptr ? static_cast<std::size_t>(extension - target)
                                                : std::strlen(target);
  char suffix[32];
  const int suffixLength = std::snprintf(suffix, sizeof(suffix), "_lyr%d.zmv", static_cast<int>(number));
  // The added 1 is the terminating NUL, which the second copy below takes along.
  if (suffixLength < 0 || keep + static_cast<std::size_t>(suffixLength) + 1 > kFileNameSize) return false;
  std::memcpy(out, target, keep);
  std::memcpy(out + keep, suffix, static_cast<std::size_t>(suffixLength) + 1);
  return true;
}

}  // namespace zelta
