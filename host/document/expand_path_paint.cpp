#include "host/document/expand_path_paint.h"

#include <optional>
#include <variant>
#include <vector>

#include "host/document/art_bounds.h"
#include "host/document/expand_gradient_stops.h"
#include "host/document/expand_pattern.h"
#include "host/document/path_flattening.h"
#include "host/document/stroke_outline.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

enum class PartKind { kPlain, kPattern, kBands };

struct Part {
  PartKind kind;
  bool stroke;
};

PartKind KindOfPaint(const Color& paint, const PaintExpansion& expansion) {
  if (expansion.patterns && std::holds_alternative<PatternPaint>(paint)) return PartKind::kPattern;
  if (expansion.manyStops && HasManyStops(paint)) return PartKind::kBands;
  return PartKind::kPlain;
}

std::vector<PlanePoint> OutlineOf(const Art& path) {
  return StrokeOutline(FlattenPath(path.path), path.style.strokeWidth);
}

std::vector<Part> PartsOf(const Art& path, const PaintExpansion& expansion) {
  std::vector<Part> parts;
  const PathStyle& style = path.style;
  if (style.strokePaint) {
    const PartKind kind = expansion.strokes ? KindOfPaint(style.stroke, expansion) : PartKind::kPlain;
    if (kind == PartKind::kPlain || !OutlineOf(path).empty()) parts.push_back({kind, true});
  }
  if (style.fillPaint) parts.push_back({KindOfPaint(style.fill, expansion), false});
  return parts;
}

PathStyle ClippingStyle() {
  PathStyle style;
  style.clip = true;
  return style;
}

HostError ClippingPath(Document& document, const Art& path, bool stroke, Art& group, Art** clip) {
  if (!stroke) {
    if (HostError e = document.DuplicateArt(path, platform::kPlaceInsideOnBottom, group, clip)) return e;
    (*clip)->attributes = 0;
    (*clip)->name.clear();
    (*clip)->style = ClippingStyle();
    return platform::kNoError;
  }
  const std::vector<PlanePoint> outline = OutlineOf(path);
  if (HostError e = document.AppendChild(group, platform::kArtTypePath, clip)) return e;
  if (HostError e = document.ResizePath(**clip, outline.size())) return e;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    Segment& segment = (*clip)->path.segments[i];
    segment.anchor = segment.in = segment.out = {static_cast<float>(outline[i].x),
                                                 static_cast<float>(outline[i].y)};
    segment.corner = true;
  }
  (*clip)->path.closed = true;
  (*clip)->style = ClippingStyle();
  return platform::kNoError;
}

HostError ClippedPart(Document& document, const Art& path, const Part& part,
                      std::int16_t placement, Art& reference, Art** top) {
  if (HostError e = document.NewArt(platform::kArtTypeGroup, placement, reference, top)) return e;
  Art& group = **top;
  group.clipped = true;
  Art* clip = nullptr;
  if (HostError e = ClippingPath(document, path, part.stroke, group, &clip)) return e;
  const std::optional<Extent> area = ArtExtent(*clip, {0.0f, 0.0f}, 0.0);
  if (!area) return platform::kNoError;
  const Color& paint = part.stroke ? path.style.stroke : path.style.fill;
  if (part.kind == PartKind::kPattern)
    return AppendPatternTiles(document, group, std::get<PatternPaint>(paint), *area);
  return AppendGradientBands(document, group, std::get<GradientPaint>(paint), *area);
}

HostError PlainPart(Document& document, const Art& path, bool stroke, std::int16_t placement,
                    Art& reference, Art** top) {
  if (HostError e = document.DuplicateArt(path, placement, reference, top)) return e;
  (*top)->attributes = 0;
  (*top)->name.clear();
  if (stroke) (*top)->style.fillPaint = false; else (*top)->style.strokePaint = false;
  return platform::kNoError;
}

HostError BuildPart(Document& document, const Art& path, const Part& part, std::int16_t placement,
                    Art& reference, Art** top) {
  if (part.kind == PartKind::kPlain) return PlainPart(document, path, part.stroke, placement, reference, top);
  return ClippedPart(document, path, part, placement, reference, top);
}

}  // namespace

HostError ExpandPathPaint(Document& document, Art& path, const PaintExpansion& expansion,
                          Art** result) {
  *result = nullptr;
  if (path.style.clip) return platform::kNoError;
  const std::vector<Part> parts = PartsOf(path, expansion);
  bool expands = false;
  for (const Part& part : parts) expands = expands || part.kind != PartKind::kPlain;
  if (!expands) return platform::kNoError;

  Art* root = nullptr;
  HostError failure = platform::kNoError;
  if (parts.size() == 1) {
    failure = BuildPart(document, path, parts.front(), platform::kPlaceAbove, path, &root);
  } else {
    failure = document.NewArt(platform::kArtTypeGroup, platform::kPlaceAbove, path, &root);
    for (const Part& part : parts) {
      if (failure != platform::kNoError) break;
      Art* top = nullptr;
      failure = BuildPart(document, path, part, platform::kPlaceInsideOnBottom, *root, &top);
    }
  }
  if (failure != platform::kNoError) {
    if (root != nullptr) document.DisposeArt(*root);
    return failure;
  }
  *result = root;
  return platform::kNoError;
}

}  // namespace zelta::host
