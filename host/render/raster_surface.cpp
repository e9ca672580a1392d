/*
 * Turns a raster into a Cairo ARGB32 surface one pixel at a time: PixelAt brings the samples to
 * straight 8-bit RGBA, Premultiplied packs them into one word, and RasterSurface writes that word
 * into the surface's memory. The channel count of the colour kind sets the step between pixels and
 * has to agree with the samples PixelAt reads for that kind.
 */
#include "host/render/raster_surface.h"

#include <cstring>

#include "host/document/color_conversion.h"

namespace zelta::host {
namespace {

constexpr std::int32_t kCmykSpace = 4;

struct Pixel {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  std::uint8_t alpha;
};

// Rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The value must lie in 0 to 1, as a float that
// doesn't fit the byte has no defined conversion.
std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(value * 255.0f + 0.5f); }

Pixel ProcessPixel(const std::uint8_t* ink) {
  const float cmyk[4] = {ink[0] / 255.0f, ink[1] / 255.0f, ink[2] / 255.0f, ink[3] / 255.0f};
  float rgb[3] = {};
  bool inGamut = true;
  ConvertToRgb(kCmykSpace, cmyk, rgb, &inGamut);
  return {ToByte(rgb[0]), ToByte(rgb[1]), ToByte(rgb[2]), 255};
}

Pixel PixelAt(RasterColors colors, const std::uint8_t* s) {
  switch (colors) {
    case RasterColors::kBitmap:
    case RasterColors::kGrey:
      return {s[0], s[0], s[0], 255};
    case RasterColors::kGreyAlpha:
      return {s[0], s[0], s[0], s[1]};
    case RasterColors::kRgb:
      return {s[0], s[1], s[2], 255};
    case RasterColors::kRgba:
      return {s[0], s[1], s[2], s[3]};
    case RasterColors::kProcess:
      return ProcessPixel(s);
  }
  return {0, 0, 0, 0};
}

// Adding 127 before the division rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100. No
// component can exceed alpha, which Cairo requires of premultiplied pixels.
std::uint32_t Premultiplied(const Pixel& p) {
  const auto scale = [&](std::uint8_t v) -> std::uint32_t { return (v * p.alpha + 127u) / 255u; };
  return (std::uint32_t{p.alpha} << 24) | (scale(p.red) << 16) | (scale(p.green) << 8) | scale(p.blue);
}

}  // namespace

CairoSurface RasterSurface(const RasterImage& image) {
  if (image.width <= 0 || image.height <= 0) return nullptr;
  CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
  // Cairo reports failure through an error surface rather than a null pointer, so the status is
  // what must be checked.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards, or
  // it may work from stale contents.
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  // The stride is in bytes and is Cairo's choice, so rows are located by it and not by width x 4.
  const int stride = cairo_image_surface_get_stride(surface.get());
  const int channels = ChannelCount(image.colors);
  for (std::int32_t y = 0; y < image.height; ++y) {
    const std::uint8_t* samples = image.Row(y);
    unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (std::int32_t x = 0; x < image.width; ++x) {
      const std::uint32_t value = Premultiplied(PixelAt(image.colors, samples + x * channels));
      // ARGB32 is defined as a 32-bit word in native byte order, so the word is copied whole and
      // not byte by byte.
      std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 4, &value, 4);
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

}  // namespace zelta::host
