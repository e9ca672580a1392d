/*
 * Turns a MuPDF image into interleaved 8-bit samples with straight alpha. ImagePixels checks the
 * size, decodes image and mask, converts other colour spaces and then writes the pixels row by
 * row, joining the image's own alpha with the mask's. MuPDF reports errors by longjmp, so decoding
 * and converting sit in small helpers that return null instead, and holders drop the pixmaps on
 * each way out. A failed image gives null and a warning; a failed mask costs only the mask.
 */
#include "importer/image_pixels.h"

#include <cstdint>
#include <string>

#include "importer/import_limits.h"

namespace zelta::importer {
namespace {

fz_pixmap* DecodedPixmap(fz_context* context, fz_image* image) {
  fz_pixmap* volatile pixmap = nullptr;  // set between MuPDF's setjmp and a possible jump
  fz_try(context) { pixmap = fz_get_pixmap_from_image(context, image, nullptr, nullptr, nullptr, nullptr); }
  fz_catch(context) { return nullptr; }
  return pixmap;
}

// The pixmap in a space the host holds (grey, RGB, CMYK), converted to RGB otherwise.
fz_pixmap* InHostSpace(fz_context* context, fz_pixmap* pixmap) {
  fz_colorspace* space = fz_pixmap_colorspace(context, pixmap);
  const auto type = space == nullptr ? FZ_COLORSPACE_NONE : fz_colorspace_type(context, space);
  if (type == FZ_COLORSPACE_GRAY || type == FZ_COLORSPACE_RGB || type == FZ_COLORSPACE_CMYK) {
    // A second reference, so that the caller can drop the result and the original separately,
    // whether or not a conversion took place.
    return fz_keep_pixmap(context, pixmap);
  }
  // Without a colour space (an alpha-only pixmap, for one) there is nothing to convert from.
  if (space == nullptr) return nullptr;
  fz_pixmap* volatile converted = nullptr;
  fz_try(context) {
    converted = fz_convert_pixmap(context, pixmap, fz_device_rgb(context), nullptr, nullptr,
                                  fz_default_color_params, 1);
  }
  fz_catch(context) { return nullptr; }
  return converted;
}

// Null is fine here, as fz_drop_pixmap ignores it: an image without a mask gives a holder of
// nothing.
struct PixmapHolder {
  fz_context* context;
  fz_pixmap* pixmap;
  ~PixmapHolder() { fz_drop_pixmap(context, pixmap); }
};

// Straight alpha from MuPDF's premultiplied samples.
std::uint8_t Unpremultiplied(std::uint8_t value, std::uint8_t alpha) {
  if (alpha == 0) return 0;
  // Adding half of alpha rounds to nearest: value 64 at alpha 128 gives (16320 + 64) / 128 = 128.
  // A value above its alpha would pass 255, hence the clamp.
  const unsigned straight = (static_cast<unsigned>(value) * 255u + alpha / 2u) / alpha;
  return static_cast<std::uint8_t>(straight > 255u ? 255u : straight);
}

}  // namespace

std::shared_ptr<const host::RasterImage> ImagePixels(fz_context* context, fz_image* image, WarningList& warnings) {
  // Multiplied in 64 bits, so large sides cannot wrap round below the limit, and tested before
  // anything is decoded.
  const std::uint64_t pixels = static_cast<std::uint64_t>(image->w > 0 ? image->w : 0) *
                               static_cast<std::uint64_t>(image->h > 0 ? image->h : 0);
  if (pixels > kMaxImagePixels) {
    warnings.Add("an image of " + std::to_string(image->w) + " x " + std::to_string(image->h) +
                 " pixels was left out: an image may have at most " + std::to_string(kMaxImagePixels) + " pixels");
    return nullptr;
  }
  fz_pixmap* decoded = DecodedPixmap(context, image);
  if (decoded == nullptr) {
    warnings.Add("an image that cannot be decoded was left out");
    return nullptr;
  }
  PixmapHolder decodedHolder{context, decoded};
  fz_pixmap* pixmap = InHostSpace(context, decoded);
  if (pixmap == nullptr) {
    warnings.Add("an image whose colours cannot be converted was left out");
    return nullptr;
  }
  PixmapHolder holder{context, pixmap};
  fz_pixmap* mask = nullptr;
  if (image->mask != nullptr) {
    mask = DecodedPixmap(context, image->mask);
    if (mask == nullptr) warnings.Add("an image's soft mask cannot be decoded: the image is shown without it");
  }
  PixmapHolder maskHolder{context, mask};

  const int width = fz_pixmap_width(context, pixmap);
  const int height = fz_pixmap_height(context, pixmap);
  const bool ownAlpha = fz_pixmap_alpha(context, pixmap) != 0;
  // MuPDF counts the alpha channel among a pixmap's components.
  const int n = fz_pixmap_components(context, pixmap) - (ownAlpha ? 1 : 0);  // colour components
  const std::ptrdiff_t stride = fz_pixmap_stride(context, pixmap);
  const unsigned char* samples = fz_pixmap_samples(context, pixmap);
  const int stored = n + (ownAlpha ? 1 : 0);
  const bool withAlpha = ownAlpha || mask != nullptr;
  const bool process = n == 4;
  if (process && withAlpha) warnings.Add("a process-colour image with transparency became RGB with alpha");

  auto raster = std::make_shared<host::RasterImage>();
  raster->width = width;
  raster->height = height;
  raster->colors = n == 1   ? (withAlpha ? host::RasterColors::kGreyAlpha : host::RasterColors::kGrey)
                   : process && !withAlpha ? host::RasterColors::kProcess
                   : withAlpha              ? host::RasterColors::kRgba
                                            : host::RasterColors::kRgb;
  raster->samples.reserve(raster->RowSize() * static_cast<std::size_t>(height));
  const int maskWidth = mask != nullptr ? fz_pixmap_width(context, mask) : 0;
  const int maskHeight = mask != nullptr ? fz_pixmap_height(context, mask) : 0;
  const int maskChannels =
      mask != nullptr ? fz_pixmap_components(context, mask) : 0;
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = samples + stride * y;
    for (int x = 0; x < width; ++x) {
      const unsigned char* pixel = row + static_cast<std::ptrdiff_t>(x) * stored;
      std::uint8_t alpha = ownAlpha ? pixel[n] : 255;
      std::uint8_t colour[4];
      // Only the pixmap's own alpha is multiplied into its samples; a separate mask is not, so
      // those colours are taken as they are.
      for (int c = 0; c < n; ++c) colour[c] = ownAlpha ? Unpremultiplied(pixel[c], alpha) : pixel[c];
      if (mask != nullptr) {
        // The mask may have another size: its nearest sample.
        const int mx = static_cast<int>(static_cast<std::int64_t>(x) * maskWidth / width);
        // The division truncates, so the index stays inside the mask: row 299 of 300 over a mask
        // of 100 rows reads row 99.
        const int my = static_cast<int>(static_cast<std::int64_t>(y) * maskHeight / height);
        const unsigned char value = fz_pixmap_samples(context, mask)[fz_pixmap_stride(context, mask) * my +
                                                                      static_cast<std::ptrdiff_t>(mx) * maskChannels];
        // Both opacities multiply, rounded: 128 with a mask value of 128 gives (16384 + 127) / 255
        // = 64.
        alpha = static_cast<std::uint8_t>((static_cast<unsigned>(alpha) * value + 127u) / 255u);
      }
      // A pixel of no opacity has no colour of its own: white, which a reader that ignores
      // alpha (the movie's bitmaps have none) then shows, as the page around it, not black.
      if (withAlpha && alpha == 0) {
        for (int c = 0; c < n; ++c) colour[c] = process ? 0 : 255;  // no ink, or full light
      }
      if (process && withAlpha) {
        for (int c = 0; c < 3; ++c) {
          // Each ink darkens its own light and black darkens all three: cyan 55 with black 155
          // gives red 200 * 100 / 255 = 78. The no-ink pixel set above comes out as white.
          raster->samples.push_back(static_cast<std::uint8_t>((255u - colour[c]) * (255u - colour[3]) / 255u));
        }
      } else {
        for (int c = 0; c < n; ++c) raster->samples.push_back(colour[c]);
      }
      if (withAlpha) raster->samples.push_back(alpha);
    }
  }
  return raster;
}

}  // namespace zelta::importer
