#pragma once
// PNG and JPEG images into raster pixels, in the image's own colour kind:
//
//   PNG  grey 1 bit (no transparency) -> bitmap; grey 2, 4, 8 bits -> grey (scaled to 8 bits);
//        grey with alpha, or grey with a transparent colour -> greyAlpha; RGB -> rgb;
//        RGB with alpha or a transparent colour -> rgba; palette -> rgb, or rgba when the
//        palette has transparency. 16-bit channels are refused.
//   JPEG one component -> grey; three -> rgb; four (CMYK, YCCK) -> process, with the inverted
//        values of writers that mark their files with an Adobe segment turned back to ink.
//        Precisions other than 8 bits are refused by the library.
//
// The header is checked against the size limits (image_limits.h) before pixel memory is
// taken. Damaged data is refused, also where a library would only warn and fill the rest
// of the image with grey.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "host/images/raster_image.h"

namespace zelta::host {

struct DecodedImage {
  RasterImage image;
  std::string error;  // empty on success; otherwise the reason, and image is empty
};

// The format is told by the first bytes, not by the file name. Only plain files are read (no
// folders, pipes or devices).
DecodedImage DecodeImage(std::span<const std::uint8_t> bytes, std::uint64_t documentPixelsLeft);
DecodedImage ReadImageFile(const std::filesystem::path& file, std::uint64_t documentPixelsLeft);

DecodedImage DecodePng(std::span<const std::uint8_t> bytes, std::uint64_t documentPixelsLeft);
DecodedImage DecodeJpeg(std::span<const std::uint8_t> bytes, std::uint64_t documentPixelsLeft);
// False where the host was built without libpng (the Windows build): DecodePng refuses.
bool CanDecodePng();

}  // namespace zelta::host
