#include "tools/zmv-preview/image_frame.h"

#include <cmath>

namespace zelta::preview {

namespace {

constexpr double kTwipsPerPoint = 20.0;
// Products such as 800 twips / 20 * 0.3 come out a hair above a whole number; that
// should not cost a whole extra pixel.
constexpr double kRoundingSlack = 1e-9;

// The side in pixels, or -1 when it is beyond the cap (the value stays a double until it
// is known to fit).
std::int32_t SideInPixels(std::int64_t twips, double scale) {
  const double pixels =
      std::ceil(static_cast<double>(twips) / kTwipsPerPoint * scale - kRoundingSlack);
  if (!(pixels <= kMaxImageSide)) return -1;
  return pixels < 1.0 ? 1 : static_cast<std::int32_t>(pixels);
}

}  // namespace

std::variant<ImageFrame, std::string> PlanImageFrame(const zmv::Rectangle& frame, double scale) {
  if (!std::isfinite(scale) || scale <= 0.0) {
    return std::string("the scale must be a positive number");
  }
  const std::int64_t widthTwips = std::int64_t{frame.xmax} - frame.xmin;
  const std::int64_t heightTwips = std::int64_t{frame.ymax} - frame.ymin;
  if (widthTwips < 0 || heightTwips < 0) {
    return std::string("the movie's frame rectangle is inverted");
  }
  if (widthTwips == 0 || heightTwips == 0) {
    return std::string("the movie's frame rectangle is empty");
  }
  const std::int32_t width = SideInPixels(widthTwips, scale);
  const std::int32_t height = SideInPixels(heightTwips, scale);
  const std::string limits = "at most " + std::to_string(kMaxImageSide) + " pixels a side and " +
                             std::to_string(kMaxImagePixels) + " pixels in all";
  if (width < 0 || height < 0 || std::int64_t{width} * height > kMaxImagePixels) {
    return "the preview would be larger than " + limits + " (frame " + std::to_string(widthTwips) +
           " x " + std::to_string(heightTwips) + " twips at scale " + std::to_string(scale) + ")";
  }
  const double pixelsPerTwip = scale / kTwipsPerPoint;
  ImageFrame image;
  image.width = width;
  image.height = height;
  image.twipsToPixels =
      Compose(Translation(-static_cast<double>(frame.xmin), -static_cast<double>(frame.ymin)),
              Scaling(pixelsPerTwip, pixelsPerTwip));
  return image;
}

}  // namespace zelta::preview
