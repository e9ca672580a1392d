/*
 * Decides how a bitmap fill reaches the image, and samples bitmaps for fills that get no Cairo
 * pattern. PlanBitmapFill fetches the cached image, inverts the bitmap-to-pixels map, shifts a
 * repeated bitmap by whole tiles and only then tests the region against the coordinate limit.
 * Within the limit the plan holds a ready pattern; beyond it, the bare image, to be read through
 * SampleBitmap with the plan's map and flags. That image stays owned by the BitmapImages cache,
 * which must outlive the plan.
 */
#include "tools/zmv-preview/bitmap_fill.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zelta::preview {

namespace {

constexpr std::uint8_t kClippedVariant = 0x01;
constexpr std::uint8_t kUnsmoothedVariant = 0x02;

// Testing the corners is enough: an affine map turns the box into a parallelogram, whose extreme
// coordinates lie at its corners.
bool CornersWithin(const Affine& pixelsToBitmap, const PixelBox& region, double limit) {
  const double xs[] = {region.x0, region.x1};
  const double ys[] = {region.y0, region.y1};
  for (const double x : xs) {
    for (const double y : ys) {
      const DevicePoint point = Apply(pixelsToBitmap, x, y);
      // Written as a negated <= so that a NaN coordinate also counts as outside.
      if (!(std::fabs(point.x) <= limit && std::fabs(point.y) <= limit)) return false;
    }
  }
  return true;
}

// Moves a repeated bitmap by whole tiles so that the region's centre falls on its
// first tile; the picture is the same.
Affine ShiftByWholeTiles(const Affine& pixelsToBitmap, const PixelBox& region, std::int32_t width,
                         std::int32_t height) {
  const DevicePoint centre =
      Apply(pixelsToBitmap, (region.x0 + region.x1) / 2.0, (region.y0 + region.y1) / 2.0);
  Affine shifted = pixelsToBitmap;
  // With a width of 100, a centre at x = 250 moves back two tiles to 50, and one at -30 moves
  // forward one tile to 70. The shift is in bitmap pixels, so it applies to the offset of the
  // finished map.
  shifted.x0 -= std::floor(centre.x / width) * width;
  shifted.y0 -= std::floor(centre.y / height) * height;
  return shifted;
}

// Index of the pixel at position p (a whole or fractional pixel number) along a side of
// `size` pixels: clamped, or wrapped for repetition. p may be any finite value.
std::int32_t PixelIndex(double p, std::int32_t size, bool repeat) {
  if (repeat) {
    // The wrapping is done in double because p may exceed the range of int32. fmod keeps the sign
    // of its argument, so position -1 on a side of 4 gives -1 and needs the size added to become
    // 3.
    double wrapped = std::fmod(std::floor(p), static_cast<double>(size));
    if (wrapped < 0.0) wrapped += size;
    return std::clamp(static_cast<std::int32_t>(wrapped), 0, size - 1);
  }
  // Both ends are settled before the cast, which would be undefined for values int32 cannot hold;
  // NaN also ends up at 0.
  if (!(p >= 0.0)) return 0;
  if (p >= size - 1) return size - 1;
  return static_cast<std::int32_t>(p);
}

// x and y must already be valid indices, as PixelIndex returns them. The word is read in native
// byte order, the same way BitmapSurface writes it.
std::uint32_t PixelWord(const BitmapPixels& pixels, std::int32_t x, std::int32_t y) {
  std::uint32_t word = 0;
  std::memcpy(&word, pixels.data + static_cast<std::ptrdiff_t>(y) * pixels.stride + x * 4,
              sizeof word);
  return word;
}

}  // namespace

std::uint32_t SampleBitmap(const BitmapPixels& pixels, double x, double y, bool repeat,
                           bool smooth) {
  if (!smooth) {
    return PixelWord(pixels, PixelIndex(x, pixels.width, repeat),
                     PixelIndex(y, pixels.height, repeat));
  }
  // Between the four pixel centres around (x, y).
  const double left = std::floor(x - 0.5);
  const double top = std::floor(y - 0.5);
  const double across = std::clamp(x - 0.5 - left, 0.0, 1.0);
  const double down = std::clamp(y - 0.5 - top, 0.0, 1.0);
  // For x = 2.75, left is 2 and across is 0.25, so pixel 2 weighs 0.75 and pixel 3 weighs 0.25. At
  // a clipped border both indices clamp to the same pixel, which keeps its full colour.
  const std::int32_t x0 = PixelIndex(left, pixels.width, repeat);
  const std::int32_t x1 = PixelIndex(left + 1.0, pixels.width, repeat);
  const std::int32_t y0 = PixelIndex(top, pixels.height, repeat);
  const std::int32_t y1 = PixelIndex(top + 1.0, pixels.height, repeat);
  const std::uint32_t corners[4] = {PixelWord(pixels, x0, y0), PixelWord(pixels, x1, y0),
                                    PixelWord(pixels, x0, y1), PixelWord(pixels, x1, y1)};
  const double weights[4] = {(1 - across) * (1 - down), across * (1 - down), (1 - across) * down,
                             across * down};
  std::uint32_t word = 0;
  // The channels are premultiplied, so they can be averaged independently without transparent
  // pixels tinting the result.
  for (int shift = 0; shift < 32; shift += 8) {
    double channel = 0.0;
    for (int i = 0; i < 4; ++i) channel += weights[i] * ((corners[i] >> shift) & 0xFF);
    word |= static_cast<std::uint32_t>(std::clamp(std::lround(channel), 0L, 255L)) << shift;
  }
  return word;
}

BitmapFill PlanBitmapFill(const zmv::FillStyle& fill, const Affine& shapeToPixels,
                          const PixelBox& region, BitmapImages& bitmaps, std::string& problem) {
  BitmapFill plan;
  cairo_surface_t* image = FindBitmapImage(bitmaps, fill.bitmapId, problem);
  if (image == nullptr) return plan;
  // Cairo's pattern matrix leads from user space to the pattern, and sampling starts from a pixel
  // too, so both need the inverse of the fill's own direction.
  const auto pixelsToBitmap = Inverse(Compose(AffineOfMatrix(fill.matrix), shapeToPixels));
  if (!pixelsToBitmap.has_value()) {
    problem = "the fill with bitmap " + std::to_string(fill.bitmapId) + " has a singular matrix";
    return plan;
  }
  // The two bits are independent: variant 0 repeats and smooths, variant 3 does neither.
  plan.repeat = (fill.bitmapVariant & kClippedVariant) == 0;
  plan.smooth = (fill.bitmapVariant & kUnsmoothedVariant) == 0;
  plan.pixelsToBitmap = *pixelsToBitmap;
  if (plan.repeat) {
    plan.pixelsToBitmap =
        ShiftByWholeTiles(plan.pixelsToBitmap, region, cairo_image_surface_get_width(image),
                          cairo_image_surface_get_height(image));
  }
  // This must follow the tile shift, or a repeated bitmap with a distant origin would be sent to
  // the sampler needlessly.
  if (!CornersWithin(plan.pixelsToBitmap, region, kSafeBitmapCoordinate)) {
    plan.image = image;
    return plan;
  }
  plan.pattern.reset(cairo_pattern_create_for_surface(image));
  cairo_matrix_t matrix;
  const Affine& map = plan.pixelsToBitmap;
  cairo_matrix_init(&matrix, map.xx, map.yx, map.xy, map.yy, map.x0, map.y0);
  cairo_pattern_set_matrix(plan.pattern.get(), &matrix);
  cairo_pattern_set_extend(plan.pattern.get(),
                           plan.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(plan.pattern.get(),
                           plan.smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  return plan;
}

}  // namespace zelta::preview
