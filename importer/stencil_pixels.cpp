/*
 * Paints a mask in one colour as interleaved raster pixels, coverage times opacity becoming the
 * alpha byte. StencilPixels checks the declared size before decoding, has ColorOf choose grey or
 * RGB channels, then finds the block size k that fits the pixel limit. It averages coverage one
 * row of blocks at a time, so only one row of sums is held. When the mask is left out, the result
 * has null pixels and a warning says why.
 */
#include "importer/stencil_pixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/document/color_conversion.h"
#include "importer/color_mapping.h"
#include "importer/import_limits.h"

namespace zelta::importer {
namespace {

constexpr std::int32_t kHostCmykSpace = 4;

// Rounds to nearest, so 0.5 becomes 128. NaN needs its own test because clamp would pass it on to
// lround.
std::uint8_t Byte(float value) {
  const float unit = value == value ? std::clamp(value, 0.0f, 1.0f) : 0.0f;  // NaN counts as 0
  return static_cast<std::uint8_t>(std::lround(unit * 255.0f));
}

// The paint as the pixels' colour channels, brightness as in image files.
struct PixelColor {
  host::RasterColors colors = host::RasterColors::kRgba;
  // Grey paint fills only the first; StencilPixels copies one or three of them accordingly.
  std::array<std::uint8_t, 3> channels{};
};

PixelColor ColorOf(fz_context* context, fz_colorspace* space, const float* color, WarningList& warnings) {
  const auto type = space == nullptr ? FZ_COLORSPACE_NONE : fz_colorspace_type(context, space);
  PixelColor pixel;
  // Stays black when there is no colour space, in which case color is never read.
  float rgb[3] = {0, 0, 0};
  switch (type) {
    case FZ_COLORSPACE_GRAY:
      pixel.colors = host::RasterColors::kGreyAlpha;
      // Returns early so that grey keeps a single channel; the other cases end in RGB.
      pixel.channels[0] = Byte(color[0]);
      return pixel;
    case FZ_COLORSPACE_RGB:
      for (int c = 0; c < 3; ++c) rgb[c] = color[c];
      break;
    case FZ_COLORSPACE_CMYK: {
      warnings.Add("an image mask painted in a process colour became RGB with alpha");
      bool inGamut = true;
      host::ConvertToRgb(kHostCmykSpace, color, rgb, &inGamut);
      break;
    }
    case FZ_COLORSPACE_NONE:
      break;  // black
    default:
      if (type == FZ_COLORSPACE_SEPARATION) {
        warnings.Add(fz_colorspace_n(context, space) == 1
                         ? "an image mask painted in a custom colour became RGB with alpha"
                         : "an image mask painted in DeviceN colours became RGB with alpha");
      }
      ConvertColor(context, space, color, fz_device_rgb(context), rgb);
      break;
  }
  for (int c = 0; c < 3; ++c) pixel.channels[c] = Byte(rgb[c]);
  return pixel;
}

// Gives the caller a pixmap reference to drop, or null when MuPDF throws.
fz_pixmap* DecodedMask(fz_context* context, fz_image* mask) {
  fz_pixmap* volatile pixmap = nullptr;  // set between MuPDF's setjmp and a possible jump
  fz_try(context) { pixmap = fz_get_pixmap_from_image(context, mask, nullptr, nullptr, nullptr, nullptr); }
  fz_catch(context) { return nullptr; }
  return pixmap;
}

// Drops the pixmap on every way out of StencilPixels, including the return for a pixmap that is
// not plain coverage.
struct PixmapHolder {
  fz_context* context;
  fz_pixmap* pixmap;
  ~PixmapHolder() { fz_drop_pixmap(context, pixmap); }
};

}  // namespace

StencilRaster StencilPixels(fz_context* context, fz_image* mask, fz_colorspace* space, const float* color,
                            float alpha, WarningList& warnings) {
  // Multiplied in 64 bits, since 70000 x 70000 would overflow 32; a negative side counts as 0.
  const std::uint64_t pixels = static_cast<std::uint64_t>(mask->w > 0 ? mask->w : 0) *
                               static_cast<std::uint64_t>(mask->h > 0 ? mask->h : 0);
  if (pixels > kMaxImagePixels) {
    warnings.Add("an image mask of " + std::to_string(mask->w) + " x " + std::to_string(mask->h) +
                 " pixels was left out: an image may have at most " + std::to_string(kMaxImagePixels) + " pixels");
    return {};
  }
  fz_pixmap* decoded = DecodedMask(context, mask);
  // MuPDF decodes a stencil into coverage alone, its /Decode applied: one alpha channel
  // (255 where the colour is painted).
  const bool coverage = decoded != nullptr && fz_pixmap_components(context, decoded) == 1;
  PixmapHolder holder{context, decoded};
  if (!coverage) {
    warnings.Add("an image mask that cannot be decoded was left out");
    return {};
  }
  const PixelColor paint = ColorOf(context, space, color, warnings);
  const int channels = paint.colors == host::RasterColors::kGreyAlpha ? 1 : 3;
  const unsigned opacity = Byte(alpha);
  const int width = fz_pixmap_width(context, decoded);
  const int height = fz_pixmap_height(context, decoded);
  // The smallest reduction k that brings the pixels within the limit.
  int k = 1;
  // The sides round up, so partial blocks count too. A 4000 x 3000 mask gives 2000 x 1500 at k =
  // 2, still too many, and 1334 x 1000 at k = 3, which fits.
  while (static_cast<std::uint64_t>((width + k - 1) / k) * static_cast<std::uint64_t>((height + k - 1) / k) >
         kMaxStencilPixels) {
    ++k;
  }
  StencilRaster result;
  // Left unrounded, unlike the raster's width: 4000 / 3 is 1333.33 against 1334 columns, so
  // placing by it keeps the mask's true size.
  result.across = static_cast<double>(width) / k;
  result.down = static_cast<double>(height) / k;
  auto raster = std::make_shared<host::RasterImage>();
  raster->colors = paint.colors;
  raster->width = (width + k - 1) / k;
  raster->height = (height + k - 1) / k;
  if (k > 1) {
    warnings.Add("an image mask of " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels became raster art of " + std::to_string(raster->width) + " x " +
                 std::to_string(raster->height) + " pixels, each the average of " + std::to_string(k) + " x " +
                 std::to_string(k) + ", to fit the host's document");
  }
  raster->samples.reserve(raster->RowSize() * static_cast<std::size_t>(raster->height));
  // Rows are stepped by stride rather than width, and ptrdiff_t keeps the offset of a late row
  // from overflowing an int.
  const std::ptrdiff_t stride = fz_pixmap_stride(context, decoded);
  const unsigned char* samples = fz_pixmap_samples(context, decoded);
  // Pixels of a block beyond the mask's edge count as uncovered.
  const std::uint64_t block = static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(k);
  std::vector<std::uint64_t> sums(static_cast<std::size_t>(raster->width));
  for (int y = 0; y < raster->height; ++y) {
    std::fill(sums.begin(), sums.end(), 0u);
    // The last row of blocks may run past the mask, so it stops at height.
    for (int row = y * k; row < std::min(height, y * k + k); ++row) {
      const unsigned char* line = samples + stride * row;
      for (int x = 0; x < width; ++x) sums[static_cast<std::size_t>(x / k)] += line[x];
    }
    for (const std::uint64_t sum : sums) {
      // Divides by the full block even at the edge: with k = 3 and one fully covered column inside
      // the mask, (765 + 4) / 9 gives 85.
      const auto covered = static_cast<unsigned>((sum + block / 2) / block);
      // Adding 127 rounds to nearest: coverage 85 at opacity 128 gives 11007 / 255 = 43.
      const auto alphaByte = static_cast<std::uint8_t>((covered * opacity + 127u) / 255u);
      // As for images: a pixel of no opacity is white, which a reader that ignores alpha shows
      // as the page around it.
      if (alphaByte == 0) {
        raster->samples.insert(raster->samples.end(), static_cast<std::size_t>(channels), std::uint8_t{255});
      } else {
        raster->samples.insert(raster->samples.end(), paint.channels.begin(), paint.channels.begin() + channels);
      }
      // Alpha follows the colour bytes of its pixel, so a pixel takes channels + 1 bytes.
      raster->samples.push_back(alphaByte);
    }
  }
  result.pixels = std::move(raster);
  return result;
}

}  // namespace zelta::importer
