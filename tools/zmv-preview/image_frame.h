#pragma once
// Where the movie's frame rectangle lands in the preview image, and how big the image is.
#include <cstdint>
#include <string>
#include <variant>

#include "tools/zmv-dump/movie_model.h"
#include "tools/zmv-preview/affine.h"

namespace zelta::preview {

// Either side of the image, and the whole image, are capped so that a hostile or
// mistaken frame rectangle or scale cannot ask for gigabytes: 16384 pixels a side and
// 2^26 pixels (256 MiB of 32-bit pixels) in all.
inline constexpr std::int32_t kMaxImageSide = 16384;
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 26;

struct ImageFrame {
  std::int32_t width = 0;   // pixels
  std::int32_t height = 0;  // pixels
  // Twips of the movie to image pixels: origin at (xmin, ymin), scale / 20 pixels per twip.
  Affine twipsToPixels;
};

// The image for frame at scale pixels per point; each side is the frame's extent in
// pixels rounded up. A message when the rectangle is empty or inverted, the scale is not
// a positive finite number, or the image would exceed the caps.
std::variant<ImageFrame, std::string> PlanImageFrame(const zmv::Rectangle& frame, double scale);

}  // namespace zelta::preview
