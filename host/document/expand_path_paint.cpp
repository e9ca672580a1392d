/*
 * Builds new art that shows the paint of a path or compound path in expanded form. ExpandPathPaint
 * reduces the art to a Shape, then to a list of Parts with the topmost first, and stops if they
 * are all plain. BuildPart turns each remaining part into a copy or into clip groups, whose tiles
 * or bands AppendPaint lays under the clipping path. All new art hangs from one root, so disposing
 * that root undoes a failed attempt.
 */
#include "host/document/expand_path_paint.h"

#include <optional>
#include <variant>
#include <vector>

#include "host/document/art_bounds.h"
#include "host/document/compound_outline.h"
#include "host/document/expand_gradient_stops.h"
#include "host/document/expand_pattern.h"
#include "host/document/path_flattening.h"
#include "host/document/stroke_outline.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

// kPlain also covers a pattern or a long gradient whose flag is off in PaintExpansion.
enum class PartKind { kPlain, kPattern, kBands };

// One paint of the shape: stroke picks between the style's stroke and its fill, and kind says how
// BuildPart renders it.
struct Part {
  PartKind kind;
  bool stroke;
};

// What is painted: a path, or a compound path's visible members that draw, with the style
// that paints them all.
struct Shape {
  // The source as a whole, which PlainPart duplicates; members holds only what draws, and for a
  // single path that is the path itself.
  const Art* art;
  std::vector<const Art*> members;
  PathStyle style;
};

bool IsCompound(const Art& art) { return art.type == platform::kArtTypeCompoundPath; }

// A single point draws nothing here, so a member needs at least two segments; guides and hidden
// members are passed over as well, and none of these can lend the compound path its style.
bool DrawsAsMember(const Art& member) {
  return (member.attributes & platform::kArtHidden) == 0 && IsPathType(member.type) &&
         member.path.segments.size() >= 2 && !member.path.guide;
}

std::optional<Shape> ShapeOf(const Art& art) {
  if (!IsCompound(art)) return Shape{&art, {&art}, art.style};
  Shape shape{&art, {}, {}};
  for (const Art* member = art.firstChild; member != nullptr; member = member->next)
    if (DrawsAsMember(*member)) shape.members.push_back(member);
  // This return also protects the front() below from an empty list.
  if (shape.members.empty()) return std::nullopt;
  shape.style = shape.members.front()->style;
  return shape;
}

// With both flags set, a pattern gives kPattern, a gradient of nine stops kBands, and a gradient
// of eight stops or a flat colour kPlain.
PartKind KindOfPaint(const Color& paint, const PaintExpansion& expansion) {
  if (expansion.patterns && std::holds_alternative<PatternPaint>(paint)) return PartKind::kPattern;
  if (expansion.manyStops && HasManyStops(paint)) return PartKind::kBands;
  return PartKind::kPlain;
}

// The stroke outlines that paint something, one per member.
std::vector<std::vector<PlanePoint>> StrokeOutlines(const Shape& shape) {
  std::vector<std::vector<PlanePoint>> outlines;
  for (const Art* member : shape.members) {
    std::vector<PlanePoint> outline = StrokeOutline(FlattenPath(member->path), shape.style.strokeWidth);
    // Empty outlines are dropped here, so the list can be shorter than the list of members and its
    // size is the number of clip groups needed.
    if (!outline.empty()) outlines.push_back(std::move(outline));
  }
  return outlines;
}

// The stroke goes in first because parts are later added one below the other, which leaves it
// above the fill.
std::vector<Part> PartsOf(const Shape& shape, const PaintExpansion& expansion) {
  std::vector<Part> parts;
  const PathStyle& style = shape.style;
  if (style.strokePaint) {
    const PartKind kind = expansion.strokes ? KindOfPaint(style.stroke, expansion) : PartKind::kPlain;
    // An expanded stroke becomes a part only if it has an outline, so ClippedStroke can count on
    // finding at least one.
    if (kind == PartKind::kPlain || !StrokeOutlines(shape).empty()) parts.push_back({kind, true});
  }
  if (style.fillPaint) parts.push_back({KindOfPaint(style.fill, expansion), false});
  return parts;
}

PathStyle ClippingStyle() {
  PathStyle style;
  style.clip = true;
  return style;
}

// A clipped group at placement, its clipping path still to come.
HostError NewClipGroup(Document& document, std::int16_t placement, Art& reference, Art** group) {
  if (HostError e = document.NewArt(platform::kArtTypeGroup, placement, reference, group)) return e;
  (*group)->clipped = true;
  return platform::kNoError;
}

// The tiles or bands of the paint over the clipping path's area, below it in the group.
HostError AppendPaint(Document& document, Art& group, const Art& clip, const Color& paint, PartKind kind) {
  const std::optional<Extent> area = ArtExtent(clip, {0.0f, 0.0f}, 0.0);
  // A clipping path without an extent has nothing to cover: the group stays without paint and the
  // call still succeeds.
  if (!area) return platform::kNoError;
  // The kind was derived from this same paint by KindOfPaint, so the std::get below matches what
  // the variant holds.
  if (kind == PartKind::kPattern)
    return AppendPatternTiles(document, group, std::get<PatternPaint>(paint), *area);
  return AppendGradientBands(document, group, std::get<GradientPaint>(paint), *area);
}

// Takes the segments by value so that callers can move them in. The path is always closed, as it
// bounds an area.
HostError NewClippingPath(Document& document, Art& group, std::vector<Segment> segments, Art** clip) {
  if (HostError e = document.AppendChild(group, platform::kArtTypePath, clip)) return e;
  if (HostError e = document.SetPathSegments(**clip, std::move(segments))) return e;
  (*clip)->path.closed = true;
  (*clip)->style = ClippingStyle();
  return platform::kNoError;
}

HostError FillClippingPath(Document& document, const Shape& shape, Art& group, Art** clip) {
  // A clip group here has a single clipping path, so the members' outlines must first be joined
  // into one.
  if (IsCompound(*shape.art)) {
    std::vector<const PathGeometry*> members;
    for (const Art* member : shape.members) members.push_back(&member->path);
    return NewClippingPath(document, group, CompoundOutline(members).segments, clip);
  }
  // The copy brings the geometry along, while its attributes, name and paint are reset because it
  // now serves only to clip.
  if (HostError e = document.DuplicateArt(*shape.art, platform::kPlaceInsideOnBottom, group, clip)) return e;
  (*clip)->attributes = 0;
  (*clip)->name.clear();
  (*clip)->style = ClippingStyle();
  return platform::kNoError;
}

// The order matters: the clipping path must exist before AppendPaint, which measures its extent
// and adds the paint below it. *top is set as soon as the group is made, so the caller can dispose
// a half-built part.
HostError ClippedFill(Document& document, const Shape& shape, PartKind kind, std::int16_t placement,
                      Art& reference, Art** top) {
  if (HostError e = NewClipGroup(document, placement, reference, top)) return e;
  Art* clip = nullptr;
  if (HostError e = FillClippingPath(document, shape, **top, &clip)) return e;
  return AppendPaint(document, **top, *clip, shape.style.fill, kind);
}

HostError ClippedOutline(Document& document, const std::vector<PlanePoint>& outline, const Color& paint,
                         PartKind kind, std::int16_t placement, Art& reference, Art** top) {
  if (HostError e = NewClipGroup(document, placement, reference, top)) return e;
  std::vector<Segment> segments(outline.size());
  for (std::size_t i = 0; i < outline.size(); ++i) {
    Segment& segment = segments[i];
    // Both handles sit on the anchor, which makes every side of the outline straight.
    segment.anchor = segment.in = segment.out = {static_cast<float>(outline[i].x),
                                                 static_cast<float>(outline[i].y)};
    segment.corner = true;
  }
  Art* clip = nullptr;
  if (HostError e = NewClippingPath(document, **top, std::move(segments), &clip)) return e;
  return AppendPaint(document, **top, *clip, paint, kind);
}

// One clip group for each outline; several are held in a group.
HostError ClippedStroke(Document& document, const Shape& shape, PartKind kind, std::int16_t placement,
                        Art& reference, Art** top) {
  const std::vector<std::vector<PlanePoint>> outlines = StrokeOutlines(shape);
  // A lone outline is its own result and needs no holding group.
  if (outlines.size() == 1)
    return ClippedOutline(document, outlines.front(), shape.style.stroke, kind, placement, reference, top);
  if (HostError e = document.NewArt(platform::kArtTypeGroup, placement, reference, top)) return e;
  for (const std::vector<PlanePoint>& outline : outlines) {
    Art* group = nullptr;
    if (HostError e = ClippedOutline(document, outline, shape.style.stroke, kind,
                                     platform::kPlaceInsideOnBottom, **top, &group))
      return e;
  }
  return platform::kNoError;
}

// Turns the other paint off and leaves the kept one as it was, even if that one was already off.
void KeepOnly(PathStyle& style, bool stroke) {
  if (stroke) style.fillPaint = false; else style.strokePaint = false;
}

HostError PlainPart(Document& document, const Shape& shape, bool stroke, std::int16_t placement,
                    Art& reference, Art** top) {
  if (HostError e = document.DuplicateArt(*shape.art, placement, reference, top)) return e;
  (*top)->attributes = 0;
  (*top)->name.clear();
  if (!IsCompound(**top)) {
    KeepOnly((*top)->style, stroke);
    return platform::kNoError;
  }
  // A compound path's paint is read from its members, so the switch is made on each direct member,
  // including those that do not draw.
  for (Art* member = (*top)->firstChild; member != nullptr; member = member->next) KeepOnly(member->style, stroke);
  return platform::kNoError;
}

HostError BuildPart(Document& document, const Shape& shape, const Part& part, std::int16_t placement,
                    Art& reference, Art** top) {
  if (part.kind == PartKind::kPlain) return PlainPart(document, shape, part.stroke, placement, reference, top);
  if (part.stroke) return ClippedStroke(document, shape, part.kind, placement, reference, top);
  return ClippedFill(document, shape, part.kind, placement, reference, top);
}

}  // namespace

HostError ExpandPathPaint(Document& document, Art& art, const PaintExpansion& expansion, Art** result) {
  *result = nullptr;
  const std::optional<Shape> shape = ShapeOf(art);
  // Leaving *result null tells ExpandArt to keep the source.
  if (!shape || shape->style.clip) return platform::kNoError;
  const std::vector<Part> parts = PartsOf(*shape, expansion);
  bool expands = false;
  for (const Part& part : parts) expands = expands || part.kind != PartKind::kPlain;
  // This also catches art with neither fill nor stroke, whose list of parts is empty.
  if (!expands) return platform::kNoError;

  Art* root = nullptr;
  HostError failure = platform::kNoError;
  // A single part stands directly above art and is itself the root. With two, the group takes that
  // place and each part goes in at the bottom, below the one before.
  if (parts.size() == 1) {
    failure = BuildPart(document, *shape, parts.front(), platform::kPlaceAbove, art, &root);
  } else {
    failure = document.NewArt(platform::kArtTypeGroup, platform::kPlaceAbove, art, &root);
    for (const Part& part : parts) {
      if (failure != platform::kNoError) break;
      Art* top = nullptr;
      failure = BuildPart(document, *shape, part, platform::kPlaceInsideOnBottom, *root, &top);
    }
  }
  if (failure != platform::kNoError) {
    // The root is null only if the very first art could not be made; otherwise disposing it
    // removes the parts built so far.
    if (root != nullptr) document.DisposeArt(*root);
    return failure;
  }
  *result = root;
  return platform::kNoError;
}

}  // namespace zelta::host
