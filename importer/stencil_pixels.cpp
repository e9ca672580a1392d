#include "importer/stencil_pixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "host/document/color_conversion.h"
#include "importer/color_mapping.h"
#include "importer/import_limits.h"

namespace zelta::importer {
namespace {

constexpr std::int32_t kHostCmykSpace = 4;

std::uint8_t Byte(float value) {
  const float unit = value == value ? std::clamp(value, 0.0f, 1.0f) : 0.0f;  // NaN counts as 0
  return static_cast<std::uint8_t>(std::lround(unit * 255.0f));
}

// The paint as the pixels' colour channels, brightness as in image files.
struct PixelColor {
  host::RasterColors colors = host::RasterColors::kRgba;
  std::array<std::uint8_t, 3> channels{};
};

PixelColor ColorOf(fz_context* context, fz_colorspace* space, const float* color, WarningList& warnings) {
  const auto type = space == nullptr ? FZ_COLORSPACE_NONE : fz_colorspace_type(context, space);
  PixelColor pixel;
  float rgb[3] = {0, 0, 0};
  switch (type) {
    case FZ_COLORSPACE_GRAY:
      pixel.colors = host::RasterColors::kGreyAlpha;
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

fz_pixmap* DecodedMask(fz_context* context, fz_image* mask) {
  fz_pixmap* volatile pixmap = nullptr;  // set between MuPDF's setjmp and a possible jump
  fz_try(context) { pixmap = fz_get_pixmap_from_image(context, mask, nullptr, nullptr, nullptr, nullptr); }
  fz_catch(context) { return nullptr; }
  return pixmap;
}

struct PixmapHolder {
  fz_context* context;
  fz_pixmap* pixmap;
  ~PixmapHolder() { fz_drop_pixmap(context, pixmap); }
};

}  // namespace

std::shared_ptr<const host::RasterImage> StencilPixels(fz_context* context, fz_image* mask, fz_colorspace* space,
                                                       const float* color, float alpha, WarningList& warnings) {
  const std::uint64_t pixels = static_cast<std::uint64_t>(mask->w > 0 ? mask->w : 0) *
                               static_cast<std::uint64_t>(mask->h > 0 ? mask->h : 0);
  if (pixels > kMaxImagePixels) {
    warnings.Add("an image mask of " + std::to_string(mask->w) + " x " + std::to_string(mask->h) +
                 " pixels was left out: an image may have at most " + std::to_string(kMaxImagePixels) + " pixels");
    return nullptr;
  }
  fz_pixmap* decoded = DecodedMask(context, mask);
  // MuPDF decodes a stencil into coverage alone, its /Decode applied: one alpha channel
  // (255 where the colour is painted).
  const bool coverage = decoded != nullptr && fz_pixmap_components(context, decoded) == 1;
  PixmapHolder holder{context, decoded};
  if (!coverage) {
    warnings.Add("an image mask that cannot be decoded was left out");
    return nullptr;
  }
  const PixelColor paint = ColorOf(context, space, color, warnings);
  const int channels = paint.colors == host::RasterColors::kGreyAlpha ? 1 : 3;
  const unsigned opacity = Byte(alpha);

  auto raster = std::make_shared<host::RasterImage>();
  raster->colors = paint.colors;
  raster->width = fz_pixmap_width(context, decoded);
  raster->height = fz_pixmap_height(context, decoded);
  raster->samples.reserve(raster->RowSize() * static_cast<std::size_t>(raster->height));
  const std::ptrdiff_t stride = fz_pixmap_stride(context, decoded);
  for (int y = 0; y < raster->height; ++y) {
    const unsigned char* row = fz_pixmap_samples(context, decoded) + stride * y;
    for (int x = 0; x < raster->width; ++x) {
      raster->samples.insert(raster->samples.end(), paint.channels.begin(), paint.channels.begin() + channels);
      raster->samples.push_back(static_cast<std::uint8_t>((row[x] * opacity + 127u) / 255u));
    }
  }
  return raster;
}

}  // namespace zelta::importer
