/*
 * Converts pixels between Cairo's premultiplied 32-bit words and tightly packed straight RGBA
 * bytes. FromCairo divides alpha out so that images can be compared, and WritePng multiplies it
 * back in because Cairo's PNG writer takes a surface.
 */
#include "tests/fidelity/cairo_images.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace zelta::fidelity {
namespace {

constexpr int kChannels = 4;

// Adding half of alpha rounds to nearest: 64 at alpha 128 gives 16384 / 128 = 128. Alpha 0 has no
// colour to recover and would divide by zero.
std::uint8_t Unpremultiply(std::uint32_t value, std::uint32_t alpha) {
  if (alpha == 0) return 0;
  return static_cast<std::uint8_t>((value * 255 + alpha / 2) / alpha);
}

}  // namespace

Rgba8Image FromCairo(cairo_surface_t* image) {
  // Cairo may hold pending drawing; it has to be flushed before the pixels are read directly.
  cairo_surface_flush(image);
  Rgba8Image result;
  result.width = cairo_image_surface_get_width(image);
  result.height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  result.pixels.resize(static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height) * kChannels);
  std::uint8_t* out = result.pixels.data();
  for (int y = 0; y < result.height; ++y) {
    for (int x = 0; x < result.width; ++x, out += kChannels) {
      std::uint32_t argb = 0;
      // Rows are found by stride, which may exceed width * 4. Copying a whole native-endian word
      // keeps the shifts below right on either byte order.
      std::memcpy(&argb, data + static_cast<std::ptrdiff_t>(y) * stride + x * kChannels, sizeof argb);
      const std::uint32_t alpha = argb >> 24;
      out[0] = Unpremultiply((argb >> 16) & 0xFF, alpha);
      out[1] = Unpremultiply((argb >> 8) & 0xFF, alpha);
      out[2] = Unpremultiply(argb & 0xFF, alpha);
      out[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  return result;
}

std::optional<std::string> WritePng(const Rgba8Image& image, const std::string& path) {
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height), cairo_surface_destroy);
  // Cairo reports a failed creation through the surface's status, not through a null pointer.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    return std::string(cairo_status_to_string(cairo_surface_status(surface.get())));
  }
  cairo_surface_flush(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const std::uint8_t* in = image.pixels.data();
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x, in += kChannels) {
      const std::uint32_t alpha = in[3];
      // Rounds to nearest, the inverse of Unpremultiply: 128 at alpha 128 gives 16511 / 255 = 64.
      const auto premultiply = [alpha](std::uint32_t value) { return (value * alpha + 127) / 255; };
      const std::uint32_t argb = alpha << 24 | premultiply(in[0]) << 16 | premultiply(in[1]) << 8 | premultiply(in[2]);
      std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride + x * kChannels, &argb, sizeof argb);
    }
  }
  // Tells Cairo that the pixels were changed behind its back, which is required before it uses the
  // surface again.
  cairo_surface_mark_dirty(surface.get());
  const cairo_status_t written = cairo_surface_write_to_png(surface.get(), path.c_str());
  if (written != CAIRO_STATUS_SUCCESS) return std::string(cairo_status_to_string(written));
  return std::nullopt;
}

}  // namespace zelta::fidelity
