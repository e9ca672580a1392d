#pragma once
// How a bitmap fill is drawn.
//
// The fill's matrix takes bitmap pixels into shape space. The variants of the kind byte
// follow the usual meaning of its bits: +1 clipped instead of repeated, +2 unsmoothed. A
// clipped bitmap continues its border pixels outwards, so that smoothing does not fade
// the edges of the rectangle that shows it. Unsmoothed bitmaps use the nearest pixel,
// smoothed ones Cairo's good filter.
//
// Cairo hands the pattern to pixman in 16.16 fixed point, which fails once the pixels
// being filled lie more than about 32000 bitmap pixels out (a repeated bitmap is first
// shifted by whole tiles next to them). Such fills are sampled here instead, in double
// precision: nearest pixel, or bilinear between the four nearest when smoothed.
#include <cstdint>
#include <string>

#include "tools/zmv-dump/movie_model.h"
#include "tools/zmv-preview/affine.h"
#include "tools/zmv-preview/bitmap_images.h"
#include "tools/zmv-preview/cairo_handles.h"

namespace zelta::preview {

inline constexpr double kSafeBitmapCoordinate = 30000.0;

// A rectangle of image pixels.
struct PixelBox {
  double x0 = 0.0;
  double y0 = 0.0;
  double x1 = 0.0;
  double y1 = 0.0;
};

struct BitmapFill {
  PatternHandle pattern;  // Cairo can draw it; otherwise sample `image` through the rest
  cairo_surface_t* image = nullptr;
  Affine pixelsToBitmap;
  bool repeat = false;
  bool smooth = false;
};

// Empty (no pattern, no image) with a message when the fill cannot be drawn. region is
// the part of the image the fill covers.
BitmapFill PlanBitmapFill(const zmv::FillStyle& fill, const Affine& shapeToPixels,
                          const PixelBox& region, BitmapImages& bitmaps, std::string& problem);

// Premultiplied ARGB32 pixels, as Cairo keeps them.
struct BitmapPixels {
  const std::uint8_t* data = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;  // bytes per row
};

// The colour at bitmap position (x, y) (pixel centres at half-integers), as a
// premultiplied ARGB32 word.
std::uint32_t SampleBitmap(const BitmapPixels& pixels, double x, double y, bool repeat,
                           bool smooth);

}  // namespace zelta::preview
