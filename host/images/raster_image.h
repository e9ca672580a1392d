#pragma once
// Pixels of raster art as the host keeps them: rows top first, channels interleaved, one
// byte per channel, no padding. Grey and bitmap channels are brightness as in image files
// (0 black, 255 white); process channels are ink (0 none, 255 full: cyan, magenta, yellow,
// black); alpha is straight, not premultiplied.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zelta::host {

// The colour kinds of an image. Bitmap is black and white, one bit per pixel in the
// image's own terms, kept as bytes 0 and 255.
enum class RasterColors : std::uint8_t { kBitmap, kGrey, kGreyAlpha, kRgb, kRgba, kProcess };

int ChannelCount(RasterColors colors);
// Bits per pixel of the image's own kind: 1, 8, 16, 24, 32, 32.
int BitsPerPixel(RasterColors colors);

// Names in document files: "bitmap", "grey", "greyAlpha", "rgb", "rgba", "process".
std::string_view RasterColorsName(RasterColors colors);
std::optional<RasterColors> RasterColorsNamed(std::string_view name);

struct RasterImage {
  RasterColors colors = RasterColors::kRgb;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> samples;  // height rows of RowSize() bytes

  std::size_t RowSize() const;
  std::uint64_t PixelCount() const;
  const std::uint8_t* Row(std::int32_t y) const;

  friend bool operator==(const RasterImage&, const RasterImage&) = default;
};

}  // namespace zelta::host
