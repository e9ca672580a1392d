#include "host/render/document_renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <unordered_set>

#include "host/document/art_bounds.h"
#include "host/document/clip_group.h"
#include "host/render/gradient_pattern.h"
#include "host/render/mesh_pattern.h"
#include "host/render/paint_rgb.h"
#include "host/render/raster_surface.h"
#include "host/render/text_drawing.h"
#include "host/render/tile_pattern.h"

namespace zelta::host {
namespace {

// Cairo keeps device coordinates in 24.8 fixed point; art reaching beyond this many pixels
// from the image is left out rather than drawn wrapped.
constexpr double kDrawableReach = 4194304.0;  // 2^22

// The host's own stroke: butt caps, mitre joins with a mitre limit of 4.
constexpr double kMiterLimit = 4.0;

// Patterns painting inside patterns' tiles, at most this deep; deeper ones paint nothing.
constexpr std::size_t kMaxPatternNesting = 8;

struct Canvas {
  cairo_t* context;
  cairo_matrix_t pageToDevice;
  std::int32_t artLeftOut = 0;
  // The patterns whose tiles are being drawn, outermost first: a tile painted with its own
  // pattern (directly or through others) paints nothing there.
  std::vector<const PatternDefinition*> patternsInProgress;
};

bool IsHidden(const Art& art) { return (art.attributes & platform::kArtHidden) != 0; }

// A path that draws anything: two anchors or more, no guide.
bool IsDrawablePath(const Art& art) {
  return IsPathType(art.type) && art.path.segments.size() >= 2 && !art.path.guide;
}

bool PointWithinReach(const Canvas& canvas, double x, double y, double margin) {
  const double corners[4][2] = {{x - margin, y - margin}, {x + margin, y + margin},
                                {x - margin, y + margin}, {x + margin, y - margin}};
  for (const auto& corner : corners) {
    double dx = corner[0];
    double dy = corner[1];
    cairo_matrix_transform_point(&canvas.pageToDevice, &dx, &dy);
    // Written as a negated test so that a NaN coordinate, which fails every comparison, counts as
    // out of reach. At scale 2 with the area's left edge at 0, x = 2097152 lands exactly on the
    // limit and passes; a margin of 0.5 takes it to 4194305 and fails.
    if (!(std::fabs(dx) <= kDrawableReach && std::fabs(dy) <= kDrawableReach)) return false;
  }
  return true;
}

// False, counted, for art that Cairo cannot hold: a path by every anchor and handle (Cairo
// takes the handles too) grown by half its stroke, a raster by its corners.
bool WithinReach(Canvas& canvas, const Art& art) {
  bool within = true;
  if (IsPathType(art.type)) {
    const double margin = art.style.strokePaint ? art.style.strokeWidth / 2.0 : 0.0;
    for (const Segment& segment : art.path.segments) {
      for (const platform::HostPoint& point : {segment.anchor, segment.in, segment.out}) {
        within = within && PointWithinReach(canvas, point.h, point.v, margin);
      }
    }
  } else if (const std::optional<Extent> extent = ArtExtent(art, {0.0f, 0.0f}, 0.0)) {
    // Two opposite corners are enough because the page matrix only scales, flips and shifts. Art
    // without an extent stays within reach.
    within = PointWithinReach(canvas, extent->minX, extent->minY, 0.0) &&
             PointWithinReach(canvas, extent->maxX, extent->maxY, 0.0);
  }
  // Counts the piece once, however many of its points lie too far out.
  if (!within) ++canvas.artLeftOut;
  return within;
}

void AppendPath(cairo_t* context, const PathGeometry& path) {
  const std::vector<Segment>& s = path.segments;
  // Needs at least one segment; callers check IsDrawablePath first.
  cairo_move_to(context, s[0].anchor.h, s[0].anchor.v);
  const auto curve = [&](const Segment& from, const Segment& to) {
    cairo_curve_to(context, from.out.h, from.out.v, to.in.h, to.in.v, to.anchor.h, to.anchor.v);
  };
  for (std::size_t i = 0; i + 1 < s.size(); ++i) curve(s[i], s[i + 1]);
  if (path.closed) {
    // The last curve uses the last anchor's out handle and the first anchor's in handle. Three
    // anchors give two curves when open and three when closed. Closing afterwards makes the stroke
    // join at the start instead of ending in two caps.
    curve(s.back(), s.front());
    cairo_close_path(context);
  }
}

void DrawArt(Canvas& canvas, const Art& art);

CairoPattern PatternPaintPattern(Canvas& canvas, const PatternPaint& paint) {
  const std::vector<const PatternDefinition*>& inProgress = canvas.patternsInProgress;
  if (inProgress.size() >= kMaxPatternNesting ||
      std::find(inProgress.begin(), inProgress.end(), paint.pattern) != inProgress.end()) {
    return nullptr;
  }
  std::int32_t leftOut = 0;
  CairoPattern pattern = TilePattern(paint, canvas.pageToDevice, [&](cairo_t* context, const Art& tile) {
    Canvas tileCanvas{context, {}, 0, inProgress};
    tileCanvas.patternsInProgress.push_back(paint.pattern);
    cairo_get_matrix(context, &tileCanvas.pageToDevice);
    DrawArt(tileCanvas, tile);
    leftOut = tileCanvas.artLeftOut;
  });
  canvas.artLeftOut += leftOut;
  return pattern;
}

// Sets the paint as the source; false for paint that draws nothing.
bool SetPaint(Canvas& canvas, const Color& color) {
  cairo_t* context = canvas.context;
  if (const auto* pattern = std::get_if<PatternPaint>(&color)) {
    CairoPattern repeated = PatternPaintPattern(canvas, *pattern);
    if (repeated == nullptr) return false;
    cairo_set_source(context, repeated.get());
    return true;
  }
  if (const auto* gradient = std::get_if<GradientPaint>(&color)) {
    CairoPattern pattern = GradientPattern(*gradient);
    if (pattern == nullptr) return false;
    cairo_set_source(context, pattern.get());
    return true;
  }
  const std::optional<Rgb> rgb = SolidRgb(color);
  if (!rgb) return false;
  cairo_set_source_rgb(context, (*rgb)[0], (*rgb)[1], (*rgb)[2]);
  return true;
}

// Fills (with the rule given) and strokes the current path as the style says, then clears it.
void PaintCurrentPath(Canvas& canvas, const PathStyle& style, cairo_fill_rule_t rule) {
  cairo_t* context = canvas.context;
  if (style.fillPaint && SetPaint(canvas, style.fill)) {
    cairo_set_fill_rule(context, rule);
    cairo_fill_preserve(context);
  }
  if (style.strokePaint && style.strokeWidth > 0.0f && SetPaint(canvas, style.stroke)) {
    cairo_set_line_width(context, style.strokeWidth);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(context, kMiterLimit);
    cairo_stroke_preserve(context);
  }
  cairo_new_path(context);
}

void DrawPath(Canvas& canvas, const Art& path) {
  if (!IsDrawablePath(path) || !WithinReach(canvas, path)) return;
  AppendPath(canvas.context, path.path);
  PaintCurrentPath(canvas, path.style, CAIRO_FILL_RULE_WINDING);
}

// The members fill together, even-odd, with the topmost visible member's style.
void DrawCompoundPath(Canvas& canvas, const Art& compound) {
  const PathStyle* style = nullptr;
  for (const Art* member = compound.firstChild; member != nullptr; member = member->next) {
    if (IsHidden(*member) || !IsDrawablePath(*member) || !WithinReach(canvas, *member)) continue;
    if (style == nullptr) style = &member->style;
    AppendPath(canvas.context, member->path);
  }
  if (style == nullptr) return;
  PaintCurrentPath(canvas, *style, CAIRO_FILL_RULE_EVEN_ODD);
}

void DrawRaster(Canvas& canvas, const Art& art) {
  const RasterImage& image = *art.raster.image;
  if (image.width <= 0 || image.height <= 0 || !WithinReach(canvas, art)) return;
  const platform::HostMatrix& m = art.raster.matrix;
  cairo_matrix_t pixelsToPage;
  cairo_matrix_init(&pixelsToPage, m.a, m.b, m.c, m.d, m.tx, m.ty);
  cairo_matrix_t inverse = pixelsToPage;
  // Inverted on a copy, only as a test. Giving Cairo a matrix without an inverse would put the
  // context into an error state, and everything drawn after it would be lost.
  if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return;  // no area to show
  CairoSurface pixels = RasterSurface(image);
  if (pixels == nullptr) return;
  cairo_t* context = canvas.context;
  cairo_save(context);
  // From here one unit is one image pixel, so the rectangle below covers the raster exactly. The
  // source must be set after this, because Cairo fixes it to the matrix in force at that moment.
  cairo_transform(context, &pixelsToPage);
  cairo_set_source_surface(context, pixels.get(), 0.0, 0.0);
  // The border pixels continue outwards, so smoothing does not fade the image's edges.
  cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_GOOD);
  cairo_rectangle(context, 0.0, 0.0, image.width, image.height);
  cairo_fill(context);
  cairo_restore(context);
}

// The patches paint themselves; the plane between and around them stays as it was.
void DrawMesh(Canvas& canvas, const Art& art) {
  if (!IsWholeMesh(art.mesh) || !WithinReach(canvas, art)) return;
  CairoPattern mesh = MeshPattern(art.mesh);
  if (mesh == nullptr) return;
  cairo_set_source(canvas.context, mesh.get());
  cairo_paint(canvas.context);
}

// Declared ahead because groups and lists call each other.
void DrawArtList(Canvas& canvas, const Art* last, const Art* stop);

void DrawClipGroup(Canvas& canvas, const Art& group, const Art& clipping) {
  cairo_t* context = canvas.context;
  cairo_save(context);
  // When the clipping path cannot be drawn, the current path stays empty, and clipping to an empty
  // path hides the whole group.
  if (IsDrawablePath(clipping) && WithinReach(canvas, clipping)) AppendPath(context, clipping.path);
  // Set explicitly because a compound path drawn earlier leaves the even-odd rule on the context.
  cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
  cairo_clip(context);
  // Stops before the clipping path, which shapes the group but is not painted itself.
  DrawArtList(canvas, group.lastChild, &clipping);
  cairo_restore(context);
}

void DrawArt(Canvas& canvas, const Art& art) {
  if (IsHidden(art)) return;
  // Plug-in art holds its result art and generic art its private drawing as children.
  switch (art.type) {
    case platform::kArtTypePath:
    case platform::kArtTypeMystery:
      DrawPath(canvas, art);
      return;
    case platform::kArtTypeCompoundPath:
      DrawCompoundPath(canvas, art);
      return;
    case platform::kArtTypeRaster:
      DrawRaster(canvas, art);
      return;
    case platform::kArtTypeMesh:
      DrawMesh(canvas, art);
      return;
    case platform::kArtTypeGroup:
      if (const Art* clipping = ClippingPathOf(art)) {
        DrawClipGroup(canvas, art, *clipping);
        return;
      }
      break;
    case platform::kArtTypeText:
      DrawTextArt(canvas.context, art, [&](const PathStyle& style, cairo_fill_rule_t rule) {
        PaintCurrentPath(canvas, style, rule);
      }, &canvas.artLeftOut);
      break;
    default:
      break;
  }
  if (IsContainerType(art.type) || HoldsPrivateDrawing(art.type)) DrawArtList(canvas, art.lastChild, nullptr);
}

// From the bottom (last) up to, not including, stop: the topmost is drawn last.
void DrawArtList(Canvas& canvas, const Art* last, const Art* stop) {
  for (const Art* art = last; art != nullptr && art != stop; art = art->prior) DrawArt(canvas, *art);
}

RenderedImage Render(const ImageSize& size, const cairo_matrix_t& pageToDevice, Backdrop backdrop,
                     const std::function<void(Canvas&)>& draw) {
  RenderedImage result;
  CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height));
  CairoContext context(cairo_create(surface.get()));
  if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) {
    result.error = "no memory for the image";
    return result;
  }
  if (backdrop == Backdrop::kWhite) {
    cairo_set_source_rgb(context.get(), 1.0, 1.0, 1.0);
    cairo_paint(context.get());
  }
  Canvas canvas{context.get(), pageToDevice, 0, {}};
  cairo_set_matrix(context.get(), &canvas.pageToDevice);
  draw(canvas);
  context.reset();
  cairo_surface_flush(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    result.error = "the image could not be drawn";
    return result;
  }
  result.image = std::move(surface);
  result.artLeftOut = canvas.artLeftOut;
  return result;
}

// The image of the area at the scale: page (x, y) lands at ((x - left) S, (top - y) S).
RenderedImage RenderAtScale(const RenderArea& area, double scale, Backdrop backdrop,
                            const std::function<void(Canvas&)>& draw) {
  const ImageSizeResult size = ImageSizeFor(area, scale);
  if (!size.size) {
    RenderedImage refused;
    refused.error = size.error;
    return refused;
  }
  cairo_matrix_t pageToDevice;
  cairo_matrix_init(&pageToDevice, scale, 0.0, 0.0, -scale, -area.left * scale, area.top * scale);
  return Render(*size.size, pageToDevice, backdrop, draw);
}

void DrawLayer(Canvas& canvas, const Layer& layer) {
  // A hidden layer draws nothing, so RenderLayer then returns just the backdrop, not an error.
  if (layer.visible) DrawArtList(canvas, layer.lastArt, nullptr);
}

// From the last member to the first, so the first is on top as in document order; a member
// inside another member is drawn with it, once.
void DrawArtSet(Canvas& canvas, const std::vector<const Art*>& members) {
  const std::unordered_set<const Art*> inSet(members.begin(), members.end());
  const auto insideAnother = [&](const Art& art) {
    for (const Art* up = art.parent; up != nullptr; up = up->parent) {
      if (inSet.count(up) != 0) return true;
    }
    return false;
  };
  for (auto member = members.rbegin(); member != members.rend(); ++member) {
    if (!insideAnother(**member)) DrawArt(canvas, **member);
  }
}

}  // namespace

RenderedImage RenderDocument(const Document& document, const RenderArea& area, double scale,
                             Backdrop backdrop) {
  return RenderAtScale(area, scale, backdrop, [&](Canvas& canvas) {
    for (std::int32_t i = document.LayerCount() - 1; i >= 0; --i) DrawLayer(canvas, *document.LayerAt(i));
  });
}

RenderedImage RenderLayer(const Layer& layer, const RenderArea& area, double scale, Backdrop backdrop) {
  return RenderAtScale(area, scale, backdrop, [&](Canvas& canvas) { DrawLayer(canvas, layer); });
}

RenderedImage RenderArtSet(const std::vector<const Art*>& members, const RenderArea& area, double scale,
                           Backdrop backdrop) {
  return RenderAtScale(area, scale, backdrop, [&](Canvas& canvas) { DrawArtSet(canvas, members); });
}

RenderedImage RenderArtSetRows(const std::vector<const Art*>& members, const RenderArea& area,
                               const ImageSize& size, const ImageRows& rows, Backdrop backdrop) {
  RenderedImage refused;
  if (!(std::isfinite(area.left) && std::isfinite(area.top) && area.width > 0.0 && area.height > 0.0 &&
        std::isfinite(area.width) && std::isfinite(area.height))) {
    refused.error = "the area to draw is not a rectangle";
    return refused;
  }
  if (size.width < 1 || size.height < 1 || size.width > kMaxRenderSide || size.height > kMaxRenderSide ||
      rows.first < 0 || rows.count < 1 || rows.count > size.height - rows.first ||
      std::int64_t{size.width} * rows.count > kMaxRenderPixels) {
    refused.error = "the rows are not within an image the renderer can draw";
    return refused;
  }
  const double xScale = size.width / area.width;
  const double yScale = size.height / area.height;
  cairo_matrix_t pageToDevice;
  cairo_matrix_init(&pageToDevice, xScale, 0.0, 0.0, -yScale, -area.left * xScale,
                    area.top * yScale - rows.first);
  return Render({size.width, rows.count}, pageToDevice, backdrop,
                [&](Canvas& canvas) { DrawArtSet(canvas, members); });
}

}  // namespace zelta::host
