/*
 * Draws a movie's first frame onto an image surface. The frame rectangle and scale fix the image's
 * size, the display list becomes a plan of draw and clip steps, and the steps run in order on one
 * Cairo context over a painted backdrop. Paths are converted to image pixels before Cairo sees
 * them, so the context keeps its identity matrix and line widths are in pixels too. The functions
 * share a RenderState, whose context may be replaced after a Cairo failure: a function must fetch
 * it again after each recovery.
 */
#include "tools/zmv-preview/movie_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <variant>

#include "tools/zmv-preview/bitmap_fill.h"
#include "tools/zmv-preview/bitmap_images.h"
#include "tools/zmv-preview/device_path.h"
#include "tools/zmv-preview/display_list.h"
#include "tools/zmv-preview/draw_plan.h"
#include "tools/zmv-preview/gradient_patterns.h"
#include "tools/zmv-preview/image_frame.h"
#include "tools/zmv-preview/shape_contours.h"

namespace zelta::preview {

namespace {

constexpr double kChannelMax = 255.0;
constexpr int kCheckerSquare = 8;
// Rows of a sampled bitmap fill made at a time, to bound the memory it takes.
constexpr std::int32_t kSampledRows = 64;

// What the drawing functions share during one render. The image, items and shapes are borrowed
// from RenderMovie and the movie, which must outlive this state; only the context handle owns its
// Cairo object.
struct RenderState {
  cairo_surface_t* image = nullptr;
  ContextHandle context;
  ImageSize size;
  Affine twipsToPixels;
  const std::vector<DisplayItem>* items = nullptr;
  std::map<std::uint16_t, const zmv::ShapeDefinition*> shapes;
  BitmapImages bitmaps;
  std::vector<std::size_t> openClips;  // items whose clip is in force, oldest first
  std::set<std::string> notedOnce;
  std::vector<std::string> notes;
  bool broken = false;  // Cairo failed beyond repair
};

void Note(RenderState& state, const std::string& note) {
  // The set refuses a repeat, so a note appears once, at its first occurrence. Repeats are usual:
  // a clipping item is looked up again each time its clip is begun anew or restored.
  if (!note.empty() && state.notedOnce.insert(note).second) state.notes.push_back(note);
}

void AppendPath(cairo_t* context, const DevicePath& path) {
  for (const PathElement& element : path) {
    const DevicePoint* points = element.points;
    switch (element.operation) {
      case PathOperation::MoveTo:
        cairo_move_to(context, points[0].x, points[0].y);
        break;
      case PathOperation::LineTo:
        cairo_line_to(context, points[0].x, points[0].y);
        break;
      case PathOperation::CurveTo:
        // Two control points, then the end point.
        cairo_curve_to(context, points[0].x, points[0].y, points[1].x, points[1].y, points[2].x,
                       points[2].y);
        break;
      case PathOperation::Close:
        cairo_close_path(context);
        break;
    }
  }
}

std::string ShapeName(const zmv::ShapeDefinition& shape) {
  return "shape " + std::to_string(shape.id);
}

// The shape an item shows and the map from its twips to image pixels; null when the
// item shows nothing (not a shape, or its matrix squeezes it flat).
const zmv::ShapeDefinition* ItemShape(RenderState& state, const DisplayItem& item,
                                      Affine& shapeToPixels) {
  const auto found = state.shapes.find(item.characterId);
  if (found == state.shapes.end()) {
    Note(state, "character " + std::to_string(item.characterId) + " at depth " +
                    std::to_string(item.depth) + " is not a shape and is not drawn");
    return nullptr;
  }
  // The item's own matrix applies first, then the map from the movie's twips to the image.
  shapeToPixels = Compose(AffineOfMatrix(item.matrix), state.twipsToPixels);
  if (!Inverse(shapeToPixels).has_value()) return nullptr;
  return found->second;
}

// Narrows the clip to the item's filled area (to nothing when it has none).
void ApplyClip(RenderState& state, const DisplayItem& item) {
  cairo_t* context = state.context.get();
  // Cairo's clip can only be narrowed, so the wider one is saved here and comes back with the
  // cairo_restore of the matching EndClip step. Each ApplyClip leaves exactly one save open, also
  // when the item has no shape; its path is then empty and the clip lets nothing through.
  cairo_save(context);
  cairo_new_path(context);
  Affine shapeToPixels;
  const zmv::ShapeDefinition* shape = ItemShape(state, item, shapeToPixels);
  if (shape != nullptr) AppendPath(context, AreaPath(FilledAreaContours(*shape), shapeToPixels));
  cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(context);
}

// A failed Cairo call leaves its context unusable. The operation is given up, noted, and
// drawing goes on in a fresh context with the clips in force set up again.
void RecoverFromFailure(RenderState& state, const std::string& what) {
  // A Cairo error stays with its context and turns later calls on it into no-ops, so checking once
  // after a whole operation is enough.
  const cairo_status_t status = cairo_status(state.context.get());
  if (status == CAIRO_STATUS_SUCCESS) return;
  Note(state, what + " could not be drawn: " + cairo_status_to_string(status));
  // The new context draws on the same image, so what was painted before stays.
  state.context.reset(cairo_create(state.image));
  // Replayed oldest first, which rebuilds the nesting and leaves one save for each open clip, as
  // the coming EndClip steps expect. If this fails as well, drawing stops for good instead of
  // recovering again.
  for (const std::size_t clip : state.openClips) ApplyClip(state, (*state.items)[clip]);
  if (cairo_status(state.context.get()) != CAIRO_STATUS_SUCCESS) state.broken = true;
}

// The image pixels the current path covers; empty when it misses the image.
PixelBox CoveredPixels(RenderState& state) {
  PixelBox box;
  // The extents take no account of the image's size or of the clip, so they are cut to the image
  // below. A path from -5 to 30 across an image 20 pixels wide gives 0 to 20.
  cairo_fill_extents(state.context.get(), &box.x0, &box.y0, &box.x1, &box.y1);
  box.x0 = std::max(box.x0, 0.0);
  box.y0 = std::max(box.y0, 0.0);
  box.x1 = std::min(box.x1, static_cast<double>(state.size.width));
  box.y1 = std::min(box.y1, static_cast<double>(state.size.height));
  return box;
}

// Comparing this way makes a box with a NaN side count as empty.
bool IsEmpty(const PixelBox& box) { return !(box.x0 < box.x1 && box.y0 < box.y1); }

// Fills the current path with the bitmap, sampled here a band of rows at a time.
void FillSampled(RenderState& state, const BitmapFill& fill, const PixelBox& region) {
  cairo_t* context = state.context.get();
  // Each band starts a new path of its own, which discards the current one, so the shape's path is
  // copied first and appended again for each band.
  const std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)> path(cairo_copy_path(context),
                                                                          &cairo_path_destroy);
  const BitmapPixels pixels{
      cairo_image_surface_get_data(fill.image), cairo_image_surface_get_width(fill.image),
      cairo_image_surface_get_height(fill.image), cairo_image_surface_get_stride(fill.image)};
  // Widened to whole pixels: a region from 2.3 to 5.1 becomes 2 to 6, a width of 4. FillShape has
  // skipped empty regions, so the width is at least 1.
  const auto left = static_cast<std::int32_t>(std::floor(region.x0));
  const auto top = static_cast<std::int32_t>(std::floor(region.y0));
  const auto right = static_cast<std::int32_t>(std::ceil(region.x1));
  const auto bottom = static_cast<std::int32_t>(std::ceil(region.y1));
  const std::int32_t width = right - left;
  for (std::int32_t bandTop = top; bandTop < bottom; bandTop += kSampledRows) {
    // The last band takes what is left: 150 rows are made as 64, 64 and 22.
    const std::int32_t rows = std::min(kSampledRows, bottom - bandTop);
    const SurfaceHandle band(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, rows));
    if (cairo_surface_status(band.get()) != CAIRO_STATUS_SUCCESS) {
      Note(state, std::string("a bitmap fill could not be drawn: ") +
                      cairo_status_to_string(cairo_surface_status(band.get())));
      return;
    }
    // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards,
    // or it may go on using stale contents.
    cairo_surface_flush(band.get());
    unsigned char* data = cairo_image_surface_get_data(band.get());
    const int stride = cairo_image_surface_get_stride(band.get());
    for (std::int32_t row = 0; row < rows; ++row) {
      for (std::int32_t column = 0; column < width; ++column) {
        // The half pixels sample at the pixel's centre instead of its corner.
        const DevicePoint at = Apply(fill.pixelsToBitmap, left + column + 0.5, bandTop + row + 0.5);
        const std::uint32_t word = SampleBitmap(pixels, at.x, at.y, fill.repeat, fill.smooth);
        // An ARGB32 pixel is one 32-bit word in the machine's byte order, so the word is copied
        // whole. Rows are stride bytes apart, which may be more than width * 4.
        std::memcpy(data + static_cast<std::ptrdiff_t>(row) * stride + column * 4, &word,
                    sizeof word);
      }
    }
    cairo_surface_mark_dirty(band.get());
    cairo_save(context);
    cairo_new_path(context);
    // The band's rectangle limits the fill to the rows just sampled. Its edges lie on whole
    // pixels, so neighbouring bands meet without a seam. The save and restore around it drop this
    // extra clip but keep the clips of the display list.
    cairo_rectangle(context, left, bandTop, width, rows);
    cairo_clip(context);
    cairo_append_path(context, path.get());
    cairo_set_source_surface(context, band.get(), left, bandTop);
    cairo_fill(context);
    cairo_restore(context);
  }
}

// Fill numbers start at 1, so fill 1 is shapes.fills[0]. Each fill is a separate path, and a
// failure costs that fill alone unless recovery fails too.
void FillShape(RenderState& state, const zmv::ShapeDefinition& shape, const Affine& shapeToPixels) {
  for (std::uint32_t index = 1; index <= shape.fills.size() && !state.broken; ++index) {
    const DevicePath path = AreaPath(FillContours(shape, index), shapeToPixels);
    if (path.empty()) continue;
    // Fetched anew for each fill, because the recovery at the end of the previous round may have
    // replaced the context.
    cairo_t* context = state.context.get();
    cairo_new_path(context);
    AppendPath(context, path);
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
    const PixelBox region = CoveredPixels(state);
    if (IsEmpty(region)) continue;
    const zmv::FillStyle& fill = shape.fills[index - 1];
    std::string problem;
    if (fill.kind == zmv::FillKind::Bitmap) {
      // The plan has three results: a pattern Cairo can fill with, an image to be sampled here, or
      // neither, in which case problem says why.
      const BitmapFill plan = PlanBitmapFill(fill, shapeToPixels, region, state.bitmaps, problem);
      if (plan.pattern != nullptr) {
        cairo_set_source(context, plan.pattern.get());
        cairo_fill(context);
      } else if (plan.image != nullptr) {
        FillSampled(state, plan, region);
      } else {
        Note(state, ShapeName(shape) + ": " + problem + ", so its fill is not drawn");
      }
    } else {
      const PatternHandle pattern = fill.kind == zmv::FillKind::Solid
                                        ? SolidPattern(fill.colour)
                                        : GradientPattern(fill, shapeToPixels, state.size);
      // A gradient without stops gives no pattern, and the fill is skipped without a note.
      if (pattern != nullptr) {
        cairo_set_source(context, pattern.get());
        cairo_fill(context);
      }
    }
    RecoverFromFailure(state, "a fill of " + ShapeName(shape));
  }
}

void StrokeShape(RenderState& state, const zmv::ShapeDefinition& shape,
                 const Affine& shapeToPixels) {
  for (std::uint32_t index = 1; index <= shape.lines.size() && !state.broken; ++index) {
    const DevicePath path = LinePath(LineContours(shape, index), shapeToPixels);
    if (path.empty()) continue;
    cairo_t* context = state.context.get();
    const zmv::LineStyle& style = shape.lines[index - 1];
    cairo_new_path(context);
    AppendPath(context, path);
    cairo_set_source_rgba(context, style.colour.red / kChannelMax, style.colour.green / kChannelMax,
                          style.colour.blue / kChannelMax, style.colour.alpha / kChannelMax);
    // The path is already in pixels, so the width must be converted as well. A matrix may stretch
    // the axes differently, but the pen is round and has a single width, so the mean scale is
    // used.
    cairo_set_line_width(context, LinePixels(style.width, MeanScale(shapeToPixels)));
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(context);
    RecoverFromFailure(state, "a line of " + ShapeName(shape));
  }
}

void DrawItem(RenderState& state, const DisplayItem& item) {
  Affine shapeToPixels;
  const zmv::ShapeDefinition* shape = ItemShape(state, item, shapeToPixels);
  if (shape == nullptr) return;
  // Fills go first so that the lines lie on top of them.
  FillShape(state, *shape, shapeToPixels);
  StrokeShape(state, *shape, shapeToPixels);
}

// A tile of 16 by 16 pixels, white with grey squares at the top right and bottom left, repeated
// over the image. The pattern holds its own reference to the tile, so the tile's handle may go
// when this returns.
PatternHandle CheckerPattern() {
  SurfaceHandle tile(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2 * kCheckerSquare, 2 * kCheckerSquare));
  const ContextHandle context(cairo_create(tile.get()));
  cairo_set_source_rgb(context.get(), 1.0, 1.0, 1.0);
  cairo_paint(context.get());
  cairo_set_source_rgb(context.get(), 0.8, 0.8, 0.8);
  cairo_rectangle(context.get(), kCheckerSquare, 0, kCheckerSquare, kCheckerSquare);
  cairo_rectangle(context.get(), 0, kCheckerSquare, kCheckerSquare, kCheckerSquare);
  cairo_fill(context.get());
  PatternHandle pattern(cairo_pattern_create_for_surface(tile.get()));
  cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_NEAREST);
  return pattern;
}

void PaintBackdrop(cairo_t* context, const zmv::Movie& movie, Backdrop backdrop) {
  // The source operator stores the colour together with its alpha instead of blending it with the
  // empty image. It must be set back to over afterwards, or later shapes would replace what lies
  // beneath them.
  cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
  if (backdrop == Backdrop::Checker) {
    const PatternHandle checker = CheckerPattern();
    cairo_set_source(context, checker.get());
  } else if (backdrop == Backdrop::White) {
    cairo_set_source_rgb(context, 1.0, 1.0, 1.0);
  } else {
    const zmv::Colour colour = BackgroundColour(movie);
    cairo_set_source_rgba(context, colour.red / kChannelMax, colour.green / kChannelMax,
                          colour.blue / kChannelMax, colour.alpha / kChannelMax);
  }
  cairo_paint(context);
  cairo_set_operator(context, CAIRO_OPERATOR_OVER);
}

}  // namespace

double LinePixels(std::uint16_t width, double meanScale) {
  // A width of 40 twips at a mean scale of 0.05 pixels per twip is 2 pixels, before the limits
  // apply. The negated test sends a NaN to the minimum.
  const double pixels = width * meanScale;
  if (!(pixels >= kMinLinePixels)) return kMinLinePixels;
  return pixels > kMaxLinePixels ? kMaxLinePixels : pixels;
}

// Failures come back as an error text with a null image, which is how the caller tells them from
// success.
RenderResult RenderMovie(const zmv::Movie& movie, const RenderSettings& settings) {
  RenderResult result;
  const auto planned = PlanImageFrame(movie.header.frameRect, settings.scale);
  if (const std::string* problem = std::get_if<std::string>(&planned)) {
    result.error = *problem;
    return result;
  }
  const ImageFrame& frame = std::get<ImageFrame>(planned);
  SurfaceHandle image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frame.width, frame.height));
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
    result.error = std::string("cannot make the image: ") +
                   cairo_status_to_string(cairo_surface_status(image.get()));
    return result;
  }
  // The state keeps a pointer to this list, and the plan's steps and openClips are indexes into
  // it, so it must not change while drawing runs.
  const std::vector<DisplayItem> items = BuildDisplayList(movie);
  RenderState state;
  state.image = image.get();
  state.context.reset(cairo_create(image.get()));
  state.size = {frame.width, frame.height};
  state.twipsToPixels = frame.twipsToPixels;
  state.items = &items;
  for (const zmv::ShapeDefinition& shape : movie.shapes) {
    state.shapes.emplace(shape.id, &shape);  // the first definition of an id counts
  }
  state.bitmaps.movie = &movie;

  // Painted before any clip is begun, so it covers the whole image.
  PaintBackdrop(state.context.get(), movie, settings.backdrop);
  if (movie.frames == 0) Note(state, "the movie has no frame tag, so it shows nothing");
  for (const DrawStep& step : PlanDrawing(items)) {
    if (state.broken) break;
    switch (step.kind) {
      case DrawStepKind::Draw:
        DrawItem(state, items[step.item]);
        break;
      case DrawStepKind::BeginClip:
        // Recorded before the clip is applied, so that if applying it fails, the recovery sets
        // this clip up again along with the older ones.
        state.openClips.push_back(step.item);
        ApplyClip(state, items[step.item]);
        RecoverFromFailure(state,
                           "the clipping shape at depth " + std::to_string(items[step.item].depth));
        break;
      case DrawStepKind::EndClip:
        // The plan closes clips last in, first out, so the newest entry is the one this step
        // means, and the restore undoes the save made for it.
        state.openClips.pop_back();
        cairo_restore(state.context.get());
        break;
    }
  }

  // Read before the context is released, since the error text needs its status.
  const cairo_status_t status = cairo_status(state.context.get());
  if (state.broken || status != CAIRO_STATUS_SUCCESS) {
    result.error = std::string("drawing failed: ") + cairo_status_to_string(status);
    return result;
  }
  // The context is let go and pending drawing flushed before the image is handed over, so the
  // caller receives finished pixels.
  state.context.reset();
  cairo_surface_flush(image.get());
  result.image = std::move(image);
  result.notes = std::move(state.notes);
  return result;
}

}  // namespace zelta::preview
