/*
 * Tests a width and height against the side, image and document limits in that order and returns
 * the first breach as a readable sentence.
 */
#include "host/images/image_limits.h"

namespace zelta::host {

std::optional<std::string> ImageSizeProblem(std::int64_t width, std::int64_t height,
                                            std::uint64_t documentPixelsLeft) {
  if (width < 0 || height < 0) return "an image cannot have a negative size";
  if (width > kMaxImageSide || height > kMaxImageSide)
    return "the image is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; a side may have at most " + std::to_string(kMaxImageSide);
  // Both sides are now between 0 and 100000, so the product is at most 10,000,000,000 and cannot
  // overflow 64 bits. A zero side gives 0 pixels and passes.
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  if (pixels > kMaxImagePixels)
    return "the image has " + std::to_string(pixels) + " pixels; an image may have at most " +
           std::to_string(kMaxImagePixels);
  if (pixels > documentPixelsLeft)
    return "the image's " + std::to_string(pixels) +
           " pixels would take the document beyond its " + std::to_string(kMaxDocumentPixels) +
           " pixels";
  return std::nullopt;
}

}  // namespace zelta::host
