/*
 * Turns a display list into one raster node inside a generic node, running the list twice. A
 * bounding-box pass finds where it paints, which sets the scale and the pixel box; a drawing pass
 * then fills an RGBA pixmap whose alpha shows which pixels are covered. The box is trimmed to
 * those, and the final pixels come from the backdrop if it gives any, else from that pixmap. Boxes
 * are in device pixels at the chosen scale until the raster's matrix carries them into the art's
 * space.
 */
#include "importer/flattened_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "importer/import_limits.h"

namespace zelta::importer {
namespace {

std::uint8_t Unpremultiplied(std::uint8_t value, std::uint8_t alpha) {
  if (alpha == 0) return 0;
  // MuPDF stores colour multiplied by alpha; adding half the alpha rounds the division to nearest.
  // A value of 64 at alpha 128 gives (16320 + 64) / 128 = 128. A value above its alpha would pass
  // 255, hence the cap.
  const unsigned straight = (static_cast<unsigned>(value) * 255u + alpha / 2u) / alpha;
  return static_cast<std::uint8_t>(straight > 255u ? 255u : straight);
}

// Pixels per point for a region: kFlattenedPixelsPerGridPixel to each of the input's own
// pixels, lowered so the image stays within the pixel limit of one image.
float ScaleFor(fz_rect region, float pointsPerGridPixel) {
  const float wanted = static_cast<float>(kFlattenedPixelsPerGridPixel) / pointsPerGridPixel;
  const double area = (static_cast<double>(region.x1) - region.x0) * (static_cast<double>(region.y1) - region.y0);
  const double full = area * wanted * wanted;
  if (!(full > static_cast<double>(kMaxImagePixels))) return wanted;
  // The square root turns a ratio of areas into one of sides. The factor 0.99 leaves about 2 % of
  // the pixel limit for the rounding and OnGrid, which widen the box afterwards.
  return static_cast<float>(std::sqrt(static_cast<double>(kMaxImagePixels) / area) * 0.99);
}

// The box widened to whole pixels of the input's grid (kFlattenedPixelsPerGridPixel of its own).
fz_irect OnGrid(fz_irect box) {
  constexpr int grid = kFlattenedPixelsPerGridPixel;
  // In C++ the remainder of a negative value is negative, so it is shifted before use: -3 goes
  // down to -4, where a plain remainder would give -2. Going up mirrors this, 5 becoming 6.
  const auto down = [](int value) { return value - ((value % grid) + grid) % grid; };
  const auto up = [&](int value) { return -down(-value); };
  return fz_irect{down(box.x0), down(box.y0), up(box.x1), up(box.y1)};
}

// Gives a pixmap the caller must drop, or null after a MuPDF error, which ends here. The pointers
// are volatile and named to fz_var because fz_try jumps with longjmp, which could otherwise lose
// values assigned inside it.
fz_pixmap* Drawn(fz_context* context, fz_display_list* list, float scale, fz_irect box) {
  fz_pixmap* volatile pixmap = nullptr;
  fz_device* volatile device = nullptr;
  fz_var(pixmap);
  fz_var(device);
  fz_try(context) {
    pixmap = fz_new_pixmap_with_bbox(context, fz_device_rgb(context), box, nullptr, 1);
    // Zero alpha everywhere to begin with is what lets CoveredPixels tell drawn pixels from
    // untouched ones.
    fz_clear_pixmap(context, pixmap);
    device = fz_new_draw_device(context, fz_scale(scale, scale), pixmap);
    fz_run_display_list(context, list, device, fz_identity, fz_infinite_rect, nullptr);
    fz_close_device(context, device);
  }
  fz_always(context) { fz_drop_device(context, device); }
  fz_catch(context) {
    fz_drop_pixmap(context, pixmap);
    return nullptr;
  }
  return pixmap;
}

// The pixels MuPDF covered (alpha above 0), as a box of columns x0..x1 and rows y0..y1
// (exclusive); empty when it covered none.
fz_irect CoveredPixels(fz_context* context, fz_pixmap* pixmap) {
  fz_irect covered = fz_empty_irect;
  const int width = fz_pixmap_width(context, pixmap);
  const int height = fz_pixmap_height(context, pixmap);
  const std::ptrdiff_t stride = fz_pixmap_stride(context, pixmap);
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = fz_pixmap_samples(context, pixmap) + stride * y;
    for (int x = 0; x < width; ++x) {
      if (row[4 * x + 3] == 0) continue;
      if (fz_is_empty_irect(covered)) covered = fz_irect{x, y, x + 1, y + 1};
      covered.x0 = std::min(covered.x0, x);
      covered.x1 = std::max(covered.x1, x + 1);
      covered.y1 = y + 1;
    }
  }
  return covered;
}

// The pixels of the box (within the pixmap), straight RGBA.
std::shared_ptr<host::RasterImage> StraightRgba(fz_context* context, fz_pixmap* pixmap, fz_irect box) {
  const fz_irect covered = fz_irect{box.x0 - fz_pixmap_x(context, pixmap), box.y0 - fz_pixmap_y(context, pixmap),
                                    box.x1 - fz_pixmap_x(context, pixmap), box.y1 - fz_pixmap_y(context, pixmap)};
  auto raster = std::make_shared<host::RasterImage>();
  raster->colors = host::RasterColors::kRgba;
  raster->width = covered.x1 - covered.x0;
  raster->height = covered.y1 - covered.y0;
  raster->samples.reserve(raster->RowSize() * static_cast<std::size_t>(raster->height));
  const std::ptrdiff_t stride = fz_pixmap_stride(context, pixmap);
  for (int y = covered.y0; y < covered.y1; ++y) {
    const unsigned char* pixel = fz_pixmap_samples(context, pixmap) + stride * y + 4 * covered.x0;
    for (int x = covered.x0; x < covered.x1; ++x, pixel += 4) {
      for (int c = 0; c < 3; ++c) raster->samples.push_back(Unpremultiplied(pixel[c], pixel[3]));
      raster->samples.push_back(pixel[3]);
    }
  }
  return raster;
}

// Drops its pixmap on each way out of FlattenedArt; a null one is fine. A holder must not be
// copied, as both copies would drop the same reference.
struct PixmapHolder {
  fz_context* context;
  fz_pixmap* pixmap;
  ~PixmapHolder() { fz_drop_pixmap(context, pixmap); }
};

// The backdrop's pixels, RGB as they are.
std::shared_ptr<host::RasterImage> OpaqueRgb(fz_context* context, fz_pixmap* pixmap) {
  auto raster = std::make_shared<host::RasterImage>();
  raster->colors = host::RasterColors::kRgb;
  raster->width = fz_pixmap_width(context, pixmap);
  raster->height = fz_pixmap_height(context, pixmap);
  const std::size_t row = raster->RowSize();
  raster->samples.resize(row * static_cast<std::size_t>(raster->height));
  const std::ptrdiff_t stride = fz_pixmap_stride(context, pixmap);
  for (int y = 0; y < raster->height; ++y) {
    const unsigned char* pixels = fz_pixmap_samples(context, pixmap) + stride * y;
    // Only the row's own bytes are copied, so padding in the pixmap's stride is left out. This
    // needs three bytes a pixel, as a backdrop without alpha has.
    std::copy(pixels, pixels + row, raster->samples.begin() + static_cast<std::ptrdiff_t>(row) * y);
  }
  return raster;
}

// What the list paints, not the areas its groups and masks declare (often the whole page).
fz_rect PaintedBounds(fz_context* context, fz_display_list* list) {
  fz_rect bounds = fz_empty_rect;
  fz_device* volatile device = nullptr;
  fz_var(device);
  fz_try(context) {
    device = fz_new_bbox_device(context, &bounds);
    fz_run_display_list(context, list, device, fz_identity, fz_infinite_rect, nullptr);
    fz_close_device(context, device);
  }
  fz_always(context) { fz_drop_device(context, device); }
  fz_catch(context) { bounds = fz_empty_rect; }
  return bounds;
}

}  // namespace

std::unique_ptr<ArtNode> FlattenedArt(fz_context* context, fz_display_list* list, fz_rect area,
                                      fz_matrix deviceToArt, float pointsPerGridPixel,
                                      const BackdropDrawing* backdrop, std::string* why) {
  const fz_rect region = fz_intersect_rect(PaintedBounds(context, list), area);
  if (fz_is_empty_rect(region)) return nullptr;
  const float scale = ScaleFor(region, pointsPerGridPixel);
  const fz_irect box = OnGrid(fz_round_rect(fz_transform_rect(region, fz_scale(scale, scale))));
  if (fz_is_empty_irect(box)) return nullptr;
  const PixmapHolder own{context, Drawn(context, list, scale, box)};
  if (own.pixmap == nullptr) {
    *why = "MuPDF could not draw it";
    return nullptr;
  }
  // Only the pixels it covers: the painted bounds of an image drawn within a mask are the
  // whole image.
  const fz_irect covered = CoveredPixels(context, own.pixmap);
  if (fz_is_empty_irect(covered)) return nullptr;
  // The box already lies on the grid, so widening the covered part again cannot leave it or the
  // pixmap. A box from 10 to 20 covered from 3 to 6 gives 13 to 16, widened to 12 to 16.
  const fz_irect pixelBox =
      OnGrid(fz_irect{box.x0 + covered.x0, box.y0 + covered.y0, box.x0 + covered.x1, box.y0 + covered.y1});
  // The backdrop must fill exactly this box at this scale: the raster takes its size from the
  // returned pixmap but its place from pixelBox.
  const PixmapHolder below{context, backdrop == nullptr ? nullptr : (*backdrop)(pixelBox, scale)};
  std::shared_ptr<host::RasterImage> pixels =
      below.pixmap != nullptr ? OpaqueRgb(context, below.pixmap) : StraightRgba(context, own.pixmap, pixelBox);
  // Pixel space (first row at the top) into device space, then into the art's.
  const float left = static_cast<float>(pixelBox.x0), top = static_cast<float>(pixelBox.y0);
  // At scale 2 with left 20, pixel column 5 lands at 5 / 2 + 20 / 2 = 12.5 in device space.
  const fz_matrix toDevice = fz_concat(fz_scale(1.0f / scale, 1.0f / scale), fz_translate(left / scale, top / scale));
  const fz_matrix page = fz_concat(toDevice, deviceToArt);
  auto raster = std::make_unique<ArtNode>();
  raster->kind = NodeKind::kRaster;
  raster->image = std::move(pixels);
  raster->matrix = platform::HostMatrix{page.a, page.b, page.c, page.d, page.e, page.f};
  auto generic = std::make_unique<ArtNode>();
  generic->kind = NodeKind::kGeneric;
  generic->children.push_back(std::move(raster));
  return generic;
}

}  // namespace zelta::importer
