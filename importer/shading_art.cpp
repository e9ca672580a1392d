// Shadings as host art: axial and radial shadings become gradients painted on a path over
// the shading's area, patch meshes gradient meshes, every other shading raster art that
// MuPDF draws.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "host/document/document_limits.h"
#include "importer/art_builder.h"
#include "importer/color_mapping.h"
#include "importer/gradient_frame.h"
#include "importer/gradient_stops.h"
#include "importer/shading_area.h"
#include "importer/shading_patches.h"

namespace zelta::importer {
namespace {

// Other shadings are drawn at this resolution (pixels per inch), less where the area would
// exceed one image's pixel limit.
constexpr double kShadingPixelsPerInch = 150.0;
constexpr std::uint64_t kMaxShadingPixels = 1u << 24;
// Within one level of eight-bit colour of the function everywhere.
constexpr float kStopTolerance = 1.0f / 255.0f;

std::vector<float> Components(const host::Color& color) {
  if (const auto* grey = std::get_if<platform::GreyColor>(&color)) return {grey->grey};
  if (const auto* cmyk = std::get_if<platform::FourColor>(&color)) {
    return {cmyk->cyan, cmyk->magenta, cmyk->yellow, cmyk->black};
  }
  if (const auto* rgb = std::get_if<platform::ThreeColor>(&color)) return {rgb->red, rgb->green, rgb->blue};
  if (const auto* custom = std::get_if<host::CustomColorPaint>(&color)) return {custom->tint};
  return {};
}

std::string ShadingName(int type) {
  switch (type) {
    case FZ_FUNCTION_BASED: return "a function-based shading";
    case FZ_LINEAR: return "an axial shading";
    case FZ_RADIAL: return "a radial shading";
    case FZ_MESH_TYPE4: return "a free-form triangle mesh shading";
    case FZ_MESH_TYPE5: return "a lattice-form triangle mesh shading";
    default: return "a patch mesh shading";
  }
}

// "Shading N", N the first number no gradient of the document is named with yet (the new,
// still unnamed gradient is among them).
std::string UnusedGradientName(const host::Document& document) {
  for (std::size_t number = document.Gradients().size();; ++number) {
    const std::string name = "Shading " + std::to_string(number);
    const auto& gradients = document.Gradients();
    if (std::none_of(gradients.begin(), gradients.end(), [&](const auto& g) { return g->name == name; })) return name;
  }
}

}  // namespace

fz_matrix ArtBuilder::ShadingToPage(fz_shade* shade, fz_matrix ctm) const {
  return fz_concat(fz_concat(shade->matrix, Placed(ctm)), space_.ToHostMatrix());
}

void ArtBuilder::FillShade(fz_shade* shade, fz_matrix ctm, float alpha) {
  lastFill_ = nullptr;
  if (!Drawing() || !Paintable(alpha)) return;
  if (shade->use_background) warnings_.Add("a shading pattern's background colour was left out");
  bool done = false;
  switch (shade->type) {
    case FZ_LINEAR:
    case FZ_RADIAL:
      done = ShadeAsGradient(shade, ctm);
      break;
    case FZ_MESH_TYPE6:
    case FZ_MESH_TYPE7:
      // The host's meshes cannot be clipped by a stroke's outline: within one they are drawn
      // into pixels.
      done = PendingStrokeClip() == nullptr && ShadeAsMeshes(shade, ctm);
      break;
    default:
      break;
  }
  if (done || Failed()) return;
  // Within a clip by a stroke's outline, MuPDF draws the shading clipped by it.
  if (ShadeInHeldClip(shade, ctm, ShadingName(shade->type))) return;
  ShadeAsRaster(shade, ctm);
}

bool ArtBuilder::ShadeAsGradient(fz_shade* shade, fz_matrix ctm) {
  const fz_matrix toPage = ShadingToPage(shade, ctm);
  const auto& coords = shade->u.l_or_r.coords;
  const fz_point start = fz_make_point(coords[0][0], coords[0][1]);
  const fz_point end = fz_make_point(coords[1][0], coords[1][1]);
  const bool linear = shade->type == FZ_LINEAR;
  const Circle startCircle{start, coords[0][2]};
  const Circle endCircle{end, coords[1][2]};
  const std::optional<GradientFrame> frame =
      linear ? AxialFrame(start, end, toPage) : RadialFrame(startCircle, endCircle, toPage);
  if (!frame) return false;

  // The area: the shading's box where it has one, else the page (within a tile its cell), in
  // shading space.
  const fz_matrix toShading = fz_invert_matrix(toPage);
  std::vector<fz_point> area;
  if (!fz_is_infinite_rect(shade->bbox) && !fz_is_empty_rect(shade->bbox)) {
    const fz_rect box = shade->bbox;
    area = {{box.x0, box.y0}, {box.x1, box.y0}, {box.x1, box.y1}, {box.x0, box.y1}};
  } else {
    const float w = tiles_.empty() ? static_cast<float>(page_.width) : tiles_.back().cell.width;
    const float h = tiles_.empty() ? static_cast<float>(page_.height) : tiles_.back().cell.height;
    for (fz_point corner : {fz_make_point(0, 0), fz_make_point(w, 0), fz_make_point(w, h), fz_make_point(0, h)}) {
      area.push_back(fz_transform_point(corner, toShading));
    }
  }
  // Only what the clips around it let through shows: a path no larger than that is painted,
  // so that the gradient spans the clipped shape's own bounds, as a reader that spreads
  // gradients over the painted path's bounds (the plug-in) has it.
  if (const std::optional<fz_rect> clip = ClipBounds()) {
    area = CutToRect(area, toPage, *clip);
    if (area.size() < 3) return true;  // nothing of it shows
  }
  const bool extendStart = shade->u.l_or_r.extend[0] != 0;
  const bool extendEnd = shade->u.l_or_r.extend[1] != 0;

  // The stops: the function's samples along the ramp, the fewest within one level.
  std::vector<ColorSample> samples;
  std::vector<host::Color> colors;
  for (int index = 0; index < 256; ++index) {
    const double t = index / 255.0;
    const host::Color color = MapColor(context_, shade->colorspace, shade->function[index], document_, warnings_);
    samples.push_back({frame->rampAtStart + t * (frame->rampAtEnd - frame->rampAtStart), Components(color)});
    colors.push_back(color);
  }
  if (frame->rampAtEnd < frame->rampAtStart) {
    std::reverse(samples.begin(), samples.end());
    std::reverse(colors.begin(), colors.end());
  }
  const std::vector<std::size_t> kept = FewestStops(samples, kStopTolerance);
  if (kept.empty() || kept.size() > host::kMaxGradientStops) return false;

  std::vector<host::PathGeometry> outline;
  std::unique_ptr<ArtNode> boxClip;  // a radial shading's box around the outer circle
  if (linear) {
    // Where the shading does not extend, the area ends at the line through that end.
    const fz_point axis = fz_make_point(end.x - start.x, end.y - start.y);
    const double atStart = static_cast<double>(axis.x) * start.x + static_cast<double>(axis.y) * start.y;
    const double atEnd = static_cast<double>(axis.x) * end.x + static_cast<double>(axis.y) * end.y;
    if (!extendStart) area = CutByHalfPlane(area, fz_make_point(-axis.x, -axis.y), -atStart);
    if (!extendEnd) area = CutByHalfPlane(area, axis, atEnd);
    if (area.size() < 3) return true;  // nothing of it shows
    auto path = PolygonPath(area, toPage);
    if (!path) return false;
    outline.push_back(std::move(*path));
  } else {
    // The larger circle bounds a shading that does not extend past it; the smaller one
    // leaves a hole where it does not extend inwards.
    const bool growing = endCircle.radius > startCircle.radius;
    const Circle inner = growing ? startCircle : endCircle;
    const Circle outer = growing ? endCircle : startCircle;
    const bool extendInner = growing ? extendStart : extendEnd;
    const bool extendOuter = growing ? extendEnd : extendStart;
    auto box = PolygonPath(area, toPage);
    if (!box) return false;
    if (extendOuter) {
      outline.push_back(std::move(*box));
    } else {
      auto circle = CirclePath(outer, toPage);
      if (!circle) return false;
      outline.push_back(std::move(*circle));
      if (!fz_is_infinite_rect(shade->bbox)) {
        boxClip = std::make_unique<ArtNode>();
        boxClip->kind = NodeKind::kClipGroup;
        boxClip->clip = std::move(*box);
      }
    }
    if (!extendInner && inner.radius > 0.0f) {
      auto hole = CirclePath(inner, toPage);
      if (!hole) return false;
      outline.push_back(std::move(*hole));
    }
  }

  host::Gradient* gradient = document_.AddGradient();
  if (gradient == nullptr) {
    warnings_.Add("more gradients than the host's document holds: the rest became raster art");
    return false;
  }
  gradient->name = UnusedGradientName(document_);
  gradient->type = linear ? platform::kGradientLinear : platform::kGradientRadial;
  for (std::size_t index : kept) {
    host::GradientStop stop;
    stop.rampPoint = static_cast<float>(std::clamp(samples[index].position * 100.0, 0.0, 100.0));
    stop.color = colors[index];
    gradient->stops.push_back(stop);
  }
  host::GradientPaint paint;
  paint.gradient = gradient;
  paint.origin = frame->origin;
  paint.angle = frame->angle;
  paint.length = frame->length;
  paint.matrix = frame->matrix;
  paint.highlightFactor = frame->highlight;
  // Within a clip by a stroke's outline (a gradient stroke) the stroke is painted with it;
  // the host's gradients pad, so a shading that does not extend is padded along the stroke.
  if (PendingStrokeClip() != nullptr) {
    if (!extendStart || !extendEnd) warnings_.Add("a gradient stroke's shading that does not extend was padded");
    AddStrokeClipPainted(paint);
    return true;
  }

  auto node = std::make_unique<ArtNode>();
  node->style.fillPaint = true;
  node->style.fill = paint;
  std::size_t objects = 1;
  std::size_t segments = 0;
  for (const auto& path : outline) segments += path.segments.size();
  if (outline.size() == 1) {
    node->kind = NodeKind::kPath;
    node->path = std::move(outline.front());
  } else {
    node->kind = NodeKind::kCompoundPath;  // even-odd: the inner circle is a hole
    objects += outline.size();
    node->members = std::move(outline);
  }
  if (boxClip) {
    objects += 2;
    segments += boxClip->clip.segments.size();
    boxClip->children.push_back(std::move(node));
    node = std::move(boxClip);
  }
  if (Count(objects, segments, 0)) Add(std::move(node));
  return true;
}

bool ArtBuilder::ShadeAsMeshes(fz_shade* shade, fz_matrix ctm) {
  const fz_matrix toPage = ShadingToPage(shade, ctm);
  bool truncated = false;
  const std::size_t room = host::kMaxArtObjects - std::min(objects_, host::kMaxArtObjects);
  const std::vector<ShadingPatch> patches = ReadPatches(context_, shade, room, truncated);
  if (truncated) warnings_.Add("a patch mesh shading has more patches than the host's document holds: the rest were left out");
  const auto mapColor = [&](const ColorValues& values) {
    return MapColor(context_, shade->colorspace, values.values.data(), document_, warnings_);
  };
  bool tensorKept = true;
  for (const ShadingPatch& patch : patches) {
    auto mesh = PatchMesh(patch, toPage, mapColor);
    if (!mesh) {
      warnings_.Add("a mesh patch beyond the host's coordinate limits was left out");
      continue;
    }
    if (!InnerPointsAreCoons(patch, toPage, 0.5f)) tensorKept = false;
    if (!Count(1, 0, 0)) return true;
    auto node = std::make_unique<ArtNode>();
    node->kind = NodeKind::kMesh;
    node->mesh = std::move(*mesh);
    Add(std::move(node));
  }
  if (!tensorKept) {
    warnings_.Add("tensor-product patches became Coons patches: the host's mesh holds no inner control points");
  }
  return true;
}

void ArtBuilder::ShadeAsRaster(fz_shade* shade, fz_matrix ctm) {
  const fz_rect area = fz_intersect_rect(fz_bound_shade(context_, shade, ctm), space_.bounds);
  if (fz_is_empty_rect(area)) return;
  double scale = kShadingPixelsPerInch / 72.0;
  const double pixels = (static_cast<double>(area.x1) - area.x0) * (static_cast<double>(area.y1) - area.y0) *
                        scale * scale;
  if (pixels > static_cast<double>(kMaxShadingPixels)) scale *= std::sqrt(kMaxShadingPixels / pixels);
  const fz_matrix toPixels = fz_scale(static_cast<float>(scale), static_cast<float>(scale));
  const fz_irect box = fz_round_rect(fz_transform_rect(area, toPixels));
  if (box.x1 <= box.x0 || box.y1 <= box.y0) return;
  fz_pixmap* volatile pixmap = nullptr;
  fz_image* volatile image = nullptr;
  fz_try(context_) {
    pixmap = fz_new_pixmap_with_bbox(context_, fz_device_rgb(context_), box, nullptr, 1);
    fz_clear_pixmap(context_, pixmap);
    fz_paint_shade(context_, shade, nullptr, fz_concat(ctm, toPixels), pixmap, fz_default_color_params, box,
                   nullptr, nullptr);
    image = fz_new_image_from_pixmap(context_, pixmap, nullptr);
  }
  fz_always(context_) { fz_drop_pixmap(context_, pixmap); }
  fz_catch(context_) {
    warnings_.Add(ShadingName(shade->type) + " could not be drawn and was left out");
    return;
  }
  warnings_.Add(ShadingName(shade->type) + " became raster art at " +
                std::to_string(static_cast<int>(kShadingPixelsPerInch)) + " pixels per inch");

  // The image's unit square onto the pixels' place on the page (device space).
  const float x0 = static_cast<float>(box.x0 / scale), y0 = static_cast<float>(box.y0 / scale);
  const float width = static_cast<float>((box.x1 - box.x0) / scale);
  const float height = static_cast<float>((box.y1 - box.y0) / scale);
  struct ImageHolder {
    fz_context* context;
    fz_image* image;
    ~ImageHolder() { fz_drop_image(context, image); }
  } holder{context_, image};
  FillImage(holder.image, fz_make_matrix(width, 0, 0, height, x0, y0), 1.0f);
}

}  // namespace zelta::importer
