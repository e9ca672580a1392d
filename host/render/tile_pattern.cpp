#include "host/render/tile_pattern.h"

#include <algorithm>
#include <cmath>

#include "host/document/art.h"

namespace zelta::host {
namespace {

// The tile image holds this many pixels for each device pixel along a side: the repeated
// image is resampled onto the device (turned, scaled, off the pixel grid), and at the
// device's own resolution that resampling would blur every edge of the tile art by about a
// pixel, where the art drawn directly has Cairo's sharp anti-aliased edges.
constexpr double kTileOversampling = 4.0;

// Pixels along a side of the cell: its oversampled device length rounded up, within 1 and
// the limit.
int TileSide(double patternLength, double pixelsPerUnit) {
  const double pixels = std::ceil(patternLength * pixelsPerUnit * kTileOversampling);
  if (!(pixels >= 1.0)) return 1;
  return pixels >= kMaxTileSide ? kMaxTileSide : static_cast<int>(pixels);
}

}  // namespace

CairoPattern TilePattern(const PatternPaint& paint, const cairo_matrix_t& pageToDevice,
                         const TileDrawing& drawTile) {
  const PatternDefinition* pattern = paint.pattern;
  if (pattern == nullptr || pattern->tile == nullptr) return nullptr;
  const double width = pattern->tileWidth;
  const double height = pattern->tileHeight;
  if (!(width > 0.0 && height > 0.0 && std::isfinite(width) && std::isfinite(height))) return nullptr;

  const platform::HostMatrix& m = paint.matrix;
  cairo_matrix_t patternToPage;
  cairo_matrix_init(&patternToPage, m.a, m.b, m.c, m.d, m.tx, m.ty);
  cairo_matrix_t pageToPattern = patternToPage;
  if (cairo_matrix_invert(&pageToPattern) != CAIRO_STATUS_SUCCESS) return nullptr;

  cairo_matrix_t patternToDevice;
  cairo_matrix_multiply(&patternToDevice, &patternToPage, &pageToDevice);
  const int pixelsWide = TileSide(width, std::hypot(patternToDevice.xx, patternToDevice.yx));
  const int pixelsHigh = TileSide(height, std::hypot(patternToDevice.xy, patternToDevice.yy));

  CairoSurface tile(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelsWide, pixelsHigh));
  CairoContext context(cairo_create(tile.get()));
  if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  // The cell's top-left corner (0, height) is the tile image's pixel (0, 0); rows run down.
  cairo_matrix_t patternToTile;
  cairo_matrix_init(&patternToTile, pixelsWide / width, 0.0, 0.0, -pixelsHigh / height, 0.0, pixelsHigh);
  cairo_set_matrix(context.get(), &patternToTile);
  drawTile(context.get(), *pattern->tile);
  context.reset();
  cairo_surface_flush(tile.get());
  if (cairo_surface_status(tile.get()) != CAIRO_STATUS_SUCCESS) return nullptr;

  CairoPattern repeated(cairo_pattern_create_for_surface(tile.get()));
  cairo_matrix_t pageToTile;
  cairo_matrix_multiply(&pageToTile, &pageToPattern, &patternToTile);
  cairo_pattern_set_matrix(repeated.get(), &pageToTile);
  cairo_pattern_set_extend(repeated.get(), CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(repeated.get(), CAIRO_FILTER_GOOD);
  if (cairo_pattern_status(repeated.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return repeated;
}

}  // namespace zelta::host
