/*
 * Turns decoded RGBA bitmaps into Cairo images and caches them by id. FindBitmapImage looks in the
 * map first; on a miss it scans the movie's bitmaps, converts the first match through
 * BitmapSurface and stores the outcome, whether image or error text. The movie pointer must
 * therefore be set before the first lookup.
 */
#include "tools/zmv-preview/bitmap_images.h"

#include <cstddef>
#include <cstring>

namespace zelta::preview {

namespace {

// Adding 127 rounds to the nearest value. The result never exceeds alpha, as premultiplied pixels
// require: channel 255 with alpha 128 gives 128.
std::uint32_t Premultiplied(std::uint8_t channel, std::uint8_t alpha) {
  return (std::uint32_t{channel} * alpha + 127) / 255;
}

}  // namespace

SurfaceHandle BitmapSurface(const zmv::Bitmap& bitmap, std::string& problem) {
  const std::string name = "bitmap " + std::to_string(bitmap.id);
  // The product is taken in 64 bits so that large sides cannot wrap; the size check then
  // guarantees four bytes for each pixel the loops read.
  const std::uint64_t pixelCount = std::uint64_t{bitmap.width} * bitmap.height;
  if (!bitmap.decoded || pixelCount == 0 || bitmap.pixels.size() != pixelCount * 4) {
    problem = name + " has no decoded pixels";
    return nullptr;
  }
  if (bitmap.width > kCairoMaxSide || bitmap.height > kCairoMaxSide) {
    problem = name + " is too large to draw";
    return nullptr;
  }
  const int width = static_cast<int>(bitmap.width);
  const int height = static_cast<int>(bitmap.height);
  SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  // Cairo reports a failed creation through an error surface, not null, so the status has to be
  // asked for.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    problem = name + ": " + cairo_status_to_string(cairo_surface_status(surface.get()));
    return nullptr;
  }
  // Cairo requires a flush before its pixels are touched directly and a dirty mark afterwards.
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const std::uint8_t* rgba = bitmap.pixels.data();
  for (int y = 0; y < height; ++y) {
    unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x, rgba += 4) {
      const std::uint8_t alpha = rgba[3];
      // RGBA (200, 100, 0, 128) becomes 0x80643200.
      const std::uint32_t word = std::uint32_t{alpha} << 24 | Premultiplied(rgba[0], alpha) << 16 |
                                 Premultiplied(rgba[1], alpha) << 8 | Premultiplied(rgba[2], alpha);
      std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 4, &word, sizeof word);
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

cairo_surface_t* FindBitmapImage(BitmapImages& bitmaps, std::uint16_t id, std::string& problem) {
  auto known = bitmaps.images.find(id);
  if (known == bitmaps.images.end()) {
    BitmapImages::Image image;
    // This text stands if no bitmap matches; a failed conversion replaces it.
    image.problem = "bitmap " + std::to_string(id) + " is not defined";
    for (const zmv::Bitmap& bitmap : bitmaps.movie->bitmaps) {
      if (bitmap.id != id) continue;
      image.surface = BitmapSurface(bitmap, image.problem);
      break;
    }
    // Failures are stored as well, so a bad id is scanned for once and later lookups repeat its
    // message. The returned pointer is borrowed from this entry.
    known = bitmaps.images.emplace(id, std::move(image)).first;
  }
  if (known->second.surface == nullptr) problem = known->second.problem;
  return known->second.surface.get();
}

}  // namespace zelta::preview
