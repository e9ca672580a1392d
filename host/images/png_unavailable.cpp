// Builds without libpng (the Windows build) refuse PNG files with a clear reason.
#include "host/images/image_decoding.h"

namespace zelta::host {

bool CanDecodePng() { return false; }

DecodedImage DecodePng(std::span<const std::uint8_t>, std::uint64_t) {
  DecodedImage result;
  result.error = "PNG images cannot be read by this build of the host (it has no libpng)";
  return result;
}

}  // namespace zelta::host
