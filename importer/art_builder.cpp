/*
 * Turns a page's drawing calls (fills, strokes, text, clips, images, tiles, layers), received in
 * painting order, into layers of art nodes for the host. A call converts its geometry into host
 * coordinates, counts it against the page's limits and appends a node where Target() points: the
 * innermost open clip group, the open tile's art or the current layer. Translucent art is recorded
 * into a display list and becomes pixels instead. The stacks clips_, tiles_ and layerStack_ mirror
 * the caller's nesting, so begin and end calls must come in pairs, also for art that is skipped.
 * Raw pointers into the tree let a later call change an earlier node, as when a stroke joins the
 * fill before it. TakePage comes last and hands the result over.
 */
#include "importer/art_builder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/document/carried_glyphs.h"
#include "host/document/document_limits.h"
#include "importer/color_mapping.h"
#include "importer/dashed_stroke.h"
#include "importer/flattened_art.h"
#include "importer/image_pixels.h"
#include "importer/masked_image.h"
#include "importer/import_limits.h"
#include "importer/page_primer.h"
#include "importer/path_geometry.h"
#include "importer/stencil_pixels.h"
#include "importer/text_import.h"

namespace zelta::importer {
namespace {

// Name of the layer made for art that arrives outside any layer, and of the single layer of a page
// that has none.
constexpr const char* kBaseLayerName = "Layer 1";
// 67,108,864 pixels over the whole page, for instance sixteen images of 2048 by 2048. Count
// refuses a total above this, not one equal to it.
constexpr std::uint64_t kMaxPixelsPerDocument = 1u << 26;

// Compares exactly, without a tolerance. This works because the fill and the stroke of one path go
// through the same conversion and come out with the same numbers.
bool SameSegment(const host::Segment& a, const host::Segment& b) {
  const auto same = [](platform::HostPoint p, platform::HostPoint q) { return p.h == q.h && p.v == q.v; };
  return same(a.anchor, b.anchor) && same(a.in, b.in) && same(a.out, b.out) && a.corner == b.corner;
}

// The sizes are compared before std::equal, which takes no end for its second range and would read
// past a shorter b. The closed flag counts too, so StrokePath closes its copy before it compares.
bool SameGeometry(const host::PathGeometry& a, const host::PathGeometry& b) {
  return a.closed == b.closed && a.segments.size() == b.segments.size() &&
         std::equal(a.segments.begin(), a.segments.end(), b.segments.begin(), SameSegment);
}

// Both texts need at least one run, since front() is taken unchecked. Of the matrices the
// translation is compared; the rest rests on the characters and the glyph outlines.
bool SameText(const host::TextContent& a, const host::TextContent& b) {
  const host::TextRun& x = a.runs.front();
  const host::TextRun& y = b.runs.front();
  if (a.matrix.tx != b.matrix.tx || a.matrix.ty != b.matrix.ty || x.characters != y.characters ||
      x.glyphs.size() != y.glyphs.size())
    return false;
  for (std::size_t g = 0; g < x.glyphs.size(); ++g) {
    if (x.glyphs[g].size() != y.glyphs[g].size()) return false;
    // A glyph is a list of contours and a contour a list of segments, so the sizes are checked at
    // every level before anything is indexed.
    for (std::size_t c = 0; c < x.glyphs[g].size(); ++c) {
      const auto& p = x.glyphs[g][c];
      const auto& q = y.glyphs[g][c];
      if (p.size() != q.size() || !std::equal(p.begin(), p.end(), q.begin(), SameSegment)) return false;
    }
  }
  return true;
}

// A plain path keeps its single subpath in path, a compound path keeps its subpaths in members.
// Clip groups hold neither, so the caller rules them out first.
bool SameSubpaths(const ArtNode& node, const std::vector<host::PathGeometry>& subpaths) {
  if (node.kind == NodeKind::kPath) return subpaths.size() == 1 && SameGeometry(node.path, subpaths.front());
  return node.members.size() == subpaths.size() &&
         std::equal(node.members.begin(), node.members.end(), subpaths.begin(), SameGeometry);
}

std::size_t SegmentCount(const std::vector<host::PathGeometry>& subpaths) {
  std::size_t count = 0;
  for (const host::PathGeometry& subpath : subpaths) count += subpath.segments.size();
  return count;
}

// Whatever is neither round nor square comes out as "triangle", a butt cap included, so the caller
// has to ask about a cap that is not butt.
std::string CapName(fz_linecap cap) {
  switch (cap) {
    case FZ_LINECAP_ROUND: return "round";
    case FZ_LINECAP_SQUARE: return "square";
    default: return "triangle";
  }
}

// Rounds to whole percent: 0.5 gives "50 %", and 0.004 gives "0 %" although such art is not fully
// transparent.
std::string OpacityName(float alpha) {
  return std::to_string(static_cast<int>(std::lround(static_cast<double>(alpha) * 100.0))) + " %";
}

// Both ends are excluded: opacity 1 needs no flattening, and 0 is left to the callers' check for
// invisible art.
bool Translucent(float alpha) { return alpha > 0.0f && alpha < 1.0f; }

// Everything but round is called "bevel", so miter joins must be sorted out before the call.
std::string JoinName(fz_linejoin join) { return join == FZ_LINEJOIN_ROUND ? "round" : "bevel"; }

}  // namespace

// The declared layers are only remembered here. They become page layers when BeginLayer first
// meets them, or in TakePage if it never does.
ArtBuilder::ArtBuilder(fz_context* context, const PageSpace& space, std::vector<LayerInfo> layers,
                       host::Document& document)
    : context_(context), space_(space), document_(document), declared_(std::move(layers)) {
  // One operand is widened to double first, so the subtraction is not rounded to float.
  page_.width = static_cast<double>(space.bounds.x1) - space.bounds.x0;
  page_.height = static_cast<double>(space.bounds.y1) - space.bounds.y0;
}

// The first reason is kept and later ones are ignored, so the message names what stopped the
// import and not what followed from it.
void ArtBuilder::Fail(std::string why) {
  if (!failure_) failure_ = std::move(why);
}

// Makes the base layer on the first art outside any layer, and returns to that same layer
// afterwards. The result refers into the page_.layers vector, so it must not be held while a layer
// is added; that is also why layers are remembered by index.
PageLayer& ArtBuilder::CurrentLayer() {
  if (!haveCurrentLayer_) {
    if (!baseLayer_) {
      baseLayer_ = page_.layers.size();
      page_.layers.push_back(PageLayer{kBaseLayerName, true, {}});
    }
    currentLayer_ = *baseLayer_;
    haveCurrentLayer_ = true;
  }
  return page_.layers[currentLayer_];
}

// Looks for the innermost clip that has a group; null entries stand for clips without one. With
// clips_ = {A, null, B, null} and no tile the answer is B. With a tile whose clipBase is 4 the
// search ends at once and the tile's own art is the answer, so a tile's content does not land in
// the page's clips.
std::vector<std::unique_ptr<ArtNode>>& ArtBuilder::Target() {
  const std::size_t base = tiles_.empty() ? 0 : tiles_.back().clipBase;
  for (std::size_t index = clips_.size(); index > base; --index) {
    if (clips_[index - 1] != nullptr) return clips_[index - 1]->children;
  }
  return tiles_.empty() ? CurrentLayer().art : tiles_.back().art;
}

// No value means that no clip group is open, which differs from an empty rectangle. Inside a tile
// just the clips begun within it count.
std::optional<fz_rect> ArtBuilder::ClipBounds() const {
  const std::size_t base = tiles_.empty() ? 0 : tiles_.back().clipBase;
  std::optional<fz_rect> bounds;
  for (std::size_t index = base; index < clips_.size(); ++index) {
    if (clips_[index] == nullptr) continue;
    fz_rect clip = fz_empty_rect;
    for (const host::Segment& s : clips_[index]->clip.segments) {
      // Handles are included as well as anchors. A Bézier curve stays within the hull of its
      // control points, so the box may be larger than the clip but does not cut into it.
      for (const platform::HostPoint& p : {s.anchor, s.in, s.out}) clip = fz_include_point_in_rect(clip, {p.h, p.v});
    }
    bounds = bounds ? fz_intersect_rect(*bounds, clip) : clip;
  }
  return bounds;
}

// fz_concat applies its left matrix first. The inverse of the host matrix at the end cancels the
// host matrix applied later, for example in ImageMatrix, which leaves cell coordinates.
fz_matrix ArtBuilder::Placed(fz_matrix ctm) const {
  if (tiles_.empty()) return ctm;
  // SubpathsOf and the raster matrix carry device space onto the page; within a tile the
  // matrix first goes into the cell and back out of the page's transform.
  return fz_concat(fz_concat(ctm, tiles_.back().cell.deviceToCell), fz_invert_matrix(space_.ToHostMatrix()));
}

// Callers count before they add a node and drop the node on false. Totals equal to a limit pass.
// Nothing is subtracted for a refused node, and after an earlier failure the answer stays false
// however small the new art is. A compound path counts as one object plus one for each member.
bool ArtBuilder::Count(std::size_t objects, std::size_t segments, std::uint64_t pixels) {
  objects_ += objects;
  segments_ += segments;
  pixels_ += pixels;
  if (objects_ > host::kMaxArtObjects) {
    Fail("the page has more than " + std::to_string(host::kMaxArtObjects) + " objects");
  } else if (segments_ > host::kMaxSegmentsPerDocument) {
    Fail("the page has more than " + std::to_string(host::kMaxSegmentsPerDocument) + " path segments");
  } else if (pixels_ > kMaxPixelsPerDocument) {
    Fail("the page's images have more than " + std::to_string(kMaxPixelsPerDocument) + " pixels");
  }
  return !Failed();
}

// Callers have two cases to tell apart: no value means the path was beyond the limits and has been
// warned about, while an empty list means there is nothing to draw and stays silent. The tile's
// placement is applied here, so ctm is passed as it came.
std::optional<std::vector<host::PathGeometry>> ArtBuilder::Geometry(const fz_path* path, fz_matrix ctm) {
  auto subpaths = SubpathsOf(context_, path, Placed(ctm), space_);
  if (!subpaths) {
    warnings_.Add("a path beyond the host's coordinate limits (or longer than 32767 segments) was left out");
  }
  return subpaths;
}

// False stops the caller before any geometry is converted. The callers send opacities between 0
// and 1 to AddTranslucent before they ask here.
bool ArtBuilder::Paintable(float alpha) {
  if (alpha <= 0.0f) {
    warnings_.Add("art painted fully transparent was left out");
    return false;
  }
  if (alpha < 1.0f) warnings_.Add("transparency (opacity below 100 %) was dropped: the art is drawn opaque");
  return true;
}

// Ownership goes to the container. A caller that needs the node later takes its raw pointer before
// the move; the address stays good because the node itself is not moved.
void ArtBuilder::Add(std::unique_ptr<ArtNode> node) { Target().push_back(std::move(node)); }

// Borrows the list; AddTranslucent drops it afterwards. The outcome is either a single raster with
// its mask in the pixels, or a group holding an image of the rendered art.
void ArtBuilder::AddFlattened(fz_display_list* list, const std::string& what) {
  lastFill_ = nullptr;
  if (!Drawing()) return;
  // A masked image alone, within the clip by its mask: its raster art holds the mask.
  if (const std::optional<MaskedImage> masked = MaskedImageIn(context_, list)) {
    // Passing opacity 1 keeps FillImage from taking the translucent path, which would lead back
    // here.
    FillImage(masked->image, masked->ctm, 1.0f);
    return;
  }
  std::string why;
  // Within a tile, the tile's content is drawn in its first cell, over nothing.
  const bool inTile = !tiles_.empty();
  const fz_matrix deviceToArt = inTile ? tiles_.back().cell.deviceToCell : space_.ToHostMatrix();
  const PatternCell* cell = inTile ? &tiles_.back().cell : nullptr;
  // The area is wanted in device space, so the cell's box from 0,0 to its width and height is
  // taken back through the inverse of deviceToCell.
  const fz_rect area = inTile ? fz_transform_rect(fz_make_rect(0, 0, cell->width, cell->height),
                                                  fz_invert_matrix(cell->deviceToCell))
                              : space_.bounds;
  const BackdropDrawing below = [this](fz_irect box, float scale) { return Backdrop(box, scale); };
  std::unique_ptr<ArtNode> node =
      FlattenedArt(context_, list, area, deviceToArt, gridPixel_, inTile || backdrop_ == nullptr ? nullptr : &below, &why);
  // A null node with an empty reason is passed over without a warning.
  if (node == nullptr) {
    if (!why.empty()) warnings_.Add(what + " was left out: " + why);
    return;
  }
  // Two objects: the node and its child, which holds the image. Counting comes before the warning,
  // so art refused by a limit is not reported as converted.
  if (!Count(2, 0, node->children.front()->image->PixelCount())) return;
  warnings_.Add(what + " became generic art holding its pixels at " +
                std::to_string(FlattenedDpi(gridPixel_)) + " dpi");
  Add(std::move(node));
}

// Draws what lies below art about to be flattened. Needs backdrop_ to be set; AddFlattened passes
// this function on only then, and only outside tiles.
fz_pixmap* ArtBuilder::Backdrop(fz_irect box, float scale) {
  BackdropOmissions omissions;
  // Art on hidden layers is no part of what is seen below, but for the art's own layer's.
  std::vector<bool>& hidden = omissions.hiddenLayers;
  hidden.resize(page_.layers.size());
  // The flags use the same indices as page_.layers, which are also the ones TellBackdropLayer
  // hands over.
  for (std::size_t index = 0; index < hidden.size(); ++index) hidden[index] = !page_.layers[index].visible;
  const int own = CurrentLayerIndex();
  if (own >= 0) hidden[static_cast<std::size_t>(own)] = false;
  // The clip groups the art goes into clip it in the host.
  for (const ArtNode* clip : clips_) {
    if (clip == nullptr) continue;
    // PushClipGroup noted the call that made the group. Leaving that clip out of the backdrop
    // keeps it from being applied twice, once in the pixels and once by the host.
    const auto call = clipCalls_.find(clip);
    if (call != clipCalls_.end()) omissions.unclipped.push_back(call->second);
  }
  return backdrop_->Draw(box, scale, omissions, warnings_);
}

// Called after each layer switch in BeginLayer, EndLayer and StartLayer, so the backdrop's idea of
// the current layer follows this builder's.
void ArtBuilder::TellBackdropLayer() {
  if (backdrop_ != nullptr) backdrop_->LayerFrom(CurrentLayerIndex());
}

template <typename Paint>
void ArtBuilder::AddTranslucent(const Paint& paint, const std::string& what) {
  // The infinite rectangle sets no page bounds on the recording; AddFlattened chooses the area
  // later.
  fz_display_list* list = fz_new_display_list(context_, fz_infinite_rect);
  // MuPDF throws by longjmp, after which a plain local changed inside the try may hold a stale
  // value. Volatile and fz_var keep the pointer right for the drop in fz_always.
  fz_device* volatile recorder = nullptr;
  fz_var(recorder);
  bool recorded = false;
  fz_try(context_) {
    recorder = fz_new_list_device(context_, list);
    paint(recorder);
    fz_close_device(context_, recorder);
    // Set as the last step of the try, so a throw anywhere before leaves it false and the
    // half-made list is not drawn.
    recorded = true;
  }
  fz_always(context_) { fz_drop_device(context_, recorder); }
  fz_catch(context_) { warnings_.Add(what + " was left out: MuPDF could not record it"); }
  if (recorded) AddFlattened(list, what);
  fz_drop_display_list(context_, list);
}

void ArtBuilder::FillPath(const fz_path* path, bool evenOdd, fz_matrix ctm, fz_colorspace* space,
                          const float* color, float alpha) {
  lastFill_ = nullptr;
  if (primerExpected_) {
    // Cleared whatever the test says: just the first fill can be the page primer, and a later one
    // that looks the same is kept as art.
    primerExpected_ = false;
    if (IsPagePrimer(context_, path, ctm, space, color, alpha, space_.bounds)) return;
  }
  if (Drawing() && Translucent(alpha)) {
    AddTranslucent([&](fz_device* recorder) {
      WithPathCopy(context_, path, [&](const fz_path* copy) {
        fz_fill_path(context_, recorder, copy, evenOdd, ctm, space, color, alpha, fz_default_color_params);
      });
    }, "a fill of opacity " + OpacityName(alpha));
    return;
  }
  if (!Drawing() || !Paintable(alpha)) return;
  auto subpaths = Geometry(path, ctm);
  // No value has already been warned about in Geometry; an empty path paints nothing and needs no
  // warning.
  if (!subpaths || subpaths->empty()) return;
  auto node = std::make_unique<ArtNode>();
  node->style.fillPaint = true;
  node->style.fill = MapColor(context_, space, color, document_, warnings_);
  // The host fills a path non-zero: an even-odd fill of a subpath that crosses itself
  // becomes a compound path of that one subpath, which it fills even-odd.
  if (subpaths->size() == 1 && !(evenOdd && CrossesItself(subpaths->front()))) {
    // A figure of eight filled non-zero ends up here. Filled even-odd it goes to the other branch
    // as a compound path with one member.
    node->kind = NodeKind::kPath;
    node->path = std::move(subpaths->front());
    node->path.closed = true;  // a fill closes every subpath
    if (!Count(1, node->path.segments.size(), 0)) return;
  } else {
    // The host fills a compound path even-odd.
    if (!evenOdd && FillRulesMayDiffer(*subpaths)) {
      warnings_.Add("a non-zero fill of overlapping subpaths became a compound path, which fills even-odd");
    }
    node->kind = NodeKind::kCompoundPath;
    for (auto& subpath : *subpaths) subpath.closed = true;
    // A ring of two circles with four segments each counts as 3 objects and 8 segments. The sum
    // must be taken before the subpaths are moved into the node.
    if (!Count(1 + subpaths->size(), SegmentCount(*subpaths), 0)) return;
    node->members = std::move(*subpaths);
  }
  // Remembered so that a stroke coming right after can join this node. Every earlier return leaves
  // lastFill_ null, so a fill that was left out cannot be joined.
  lastFill_ = node.get();
  Add(std::move(node));
}

void ArtBuilder::StrokePath(const fz_path* path, const fz_stroke_state& stroke, fz_matrix ctm,
                            fz_colorspace* space, const float* color, float alpha) {
  // Taken and cleared in one step: whatever becomes of this stroke, a second stroke will not join
  // the same fill.
  ArtNode* fill = std::exchange(lastFill_, nullptr);
  if (Drawing() && Translucent(alpha)) {
    AddTranslucent([&](fz_device* recorder) {
      WithPathCopy(context_, path, [&](const fz_path* copy) {
        fz_stroke_path(context_, recorder, copy, &stroke, ctm, space, color, alpha, fz_default_color_params);
      });
    }, "a stroke of opacity " + OpacityName(alpha));
    return;
  }
  if (!Drawing() || !Paintable(alpha)) return;
  auto subpaths = StrokeGeometry(path, stroke, ctm);
  if (!subpaths || subpaths->empty()) return;
  // Comes after the geometry check, so a stroke that is left out adds no warning about its caps or
  // joins.
  WarnStrokeStyle(stroke);
  const float hostWidth = StrokeWidth(stroke, Placed(ctm));
  const host::Color hostColor = MapColor(context_, space, color, document_, warnings_);
  const auto stroked = [&](host::PathStyle& style) {
    style.strokePaint = true;
    style.stroke = hostColor;
    style.strokeWidth = hostWidth;
  };
  // Fill and stroke of one path (PDF's B operator) become one path, filled and stroked.
  // A fill closes its subpaths; the stroke says whether they are closed.
  if (fill != nullptr && fill->kind != NodeKind::kClipGroup) {
    // The fill closed all its subpaths, so closed copies are compared. Take an open path of three
    // points, filled and then stroked: the copies match, the fill's node gets the stroke, and its
    // closed flag goes back to false so that the stroke has two sides, not three. Nothing is
    // counted, as no object is added.
    std::vector<host::PathGeometry> closed = *subpaths;
    for (auto& subpath : closed) subpath.closed = true;
    if (SameSubpaths(*fill, closed)) {
      stroked(fill->style);
      if (fill->kind == NodeKind::kPath) {
        fill->path.closed = subpaths->front().closed;
      } else {
        for (std::size_t index = 0; index < subpaths->size(); ++index) {
          fill->members[index].closed = (*subpaths)[index].closed;
        }
      }
      return;
    }
  }
  auto node = std::make_unique<ArtNode>();
  stroked(node->style);
  if (subpaths->size() == 1) {
    node->kind = NodeKind::kPath;
    node->path = std::move(subpaths->front());
    if (!Count(1, node->path.segments.size(), 0)) return;
  } else {
    node->kind = NodeKind::kCompoundPath;
    if (!Count(1 + subpaths->size(), SegmentCount(*subpaths), 0)) return;
    node->members = std::move(*subpaths);
  }
  Add(std::move(node));
}

// Dashes are cut in the path's own coordinates, before ctm, so their lengths scale and skew along
// with the path. The dashes then pass through Geometry like any other subpaths.
std::optional<std::vector<host::PathGeometry>> ArtBuilder::StrokeGeometry(const fz_path* path,
                                                                          const fz_stroke_state& stroke,
                                                                          fz_matrix ctm) {
  if (!HasDashes(stroke)) return Geometry(path, ctm);
  fz_path* volatile dashed = nullptr;
  // The pointer is volatile because MuPDF may leave the try by longjmp. A throw and a null result
  // are treated alike: the stroke is drawn solid.
  fz_try(context_) { dashed = DashedPath(context_, path, stroke, kMaxDashes); }
  fz_catch(context_) { dashed = nullptr; }
  if (dashed == nullptr) {
    warnings_.Add("a dashed stroke of more than " + std::to_string(kMaxDashes) + " dashes was drawn solid");
    return Geometry(path, ctm);
  }
  auto subpaths = Geometry(dashed, ctm);
  // DashedPath's result is owned here. It can go now, since the subpaths hold their own segments.
  fz_drop_path(context_, dashed);
  return subpaths;
}

void ArtBuilder::WarnStrokeStyle(const fz_stroke_state& stroke) {
  // One warning covers both ends. The start cap names it unless that is butt: a butt start with a
  // round end reports "round".
  if (stroke.start_cap != FZ_LINECAP_BUTT || stroke.end_cap != FZ_LINECAP_BUTT) {
    warnings_.Add(CapName(stroke.start_cap != FZ_LINECAP_BUTT ? stroke.start_cap : stroke.end_cap) +
                  " line caps were not kept (the host holds no caps)");
  }
  // Both kinds of miter join pass without a warning.
  if (stroke.linejoin != FZ_LINEJOIN_MITER && stroke.linejoin != FZ_LINEJOIN_MITER_XPS) {
    warnings_.Add(JoinName(stroke.linejoin) + " line joins were not kept (the host holds no joins)");
  }
}

// The host has one width for all directions, so the matrix counts by the square root of its area
// factor. A matrix scaling by 2 across and 8 down has a factor of 4, which makes a width of 3 into
// 12.
float ArtBuilder::StrokeWidth(const fz_stroke_state& stroke, fz_matrix placed) const {
  const double width = static_cast<double>(stroke.linewidth) * fz_matrix_expansion(placed);
  // The finite test must come before the clamp, which would let a NaN through. Such a width
  // becomes 0.
  return static_cast<float>(std::clamp(std::isfinite(width) ? width : 0.0, 0.0, host::kMaxStrokeWidth));
}

// Each text must have at least one run, and the paint goes to the first. If a limit is reached
// midway, the texts already added stay.
void ArtBuilder::AddText(std::vector<host::TextContent> texts, const host::PathStyle& paint) {
  for (host::TextContent& content : texts) {
    if (!Count(1, host::CarriedSegmentCount(content), 0)) return;
    auto node = std::make_unique<ArtNode>();
    node->kind = NodeKind::kText;
    node->text = std::move(content);
    node->text.runs.front().paint = paint;
    // Noted for StrokeLastTextFill. The callers clear the list beforehand, so it holds the nodes
    // of one text call.
    lastTextFill_.push_back(node.get());
    Add(std::move(node));
  }
}

// Text filled and stroked (render mode 2) comes as a fill and a stroke of the same glyphs;
// like a path's, they become one object, filled and stroked.
bool ArtBuilder::StrokeLastTextFill(const std::vector<host::TextContent>& texts, const host::PathStyle& stroke) {
  const std::vector<std::unique_ptr<ArtNode>>& target = Target();
  // The last test also keeps the subtraction below from wrapping around, since the sizes are
  // unsigned.
  if (lastTextFill_.empty() || lastTextFill_.size() != texts.size() || target.size() < texts.size()) return false;
  // The fill must be the tail of the target. With 5 nodes there and 2 texts, nodes 3 and 4 are
  // compared. All are checked before any is changed, so a mismatch leaves the fill as it was and
  // the caller adds the stroke as separate text.
  const std::size_t start = target.size() - texts.size();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The pointer first: a node no longer the target's tail may be gone.
    if (target[start + i].get() != lastTextFill_[i] || !SameText(lastTextFill_[i]->text, texts[i])) return false;
  }
  for (ArtNode* node : lastTextFill_) {
    // Just the stroke's part of the style is copied; the fill paint stays.
    host::PathStyle& paint = node->text.runs.front().paint;
    paint.strokePaint = true;
    paint.stroke = stroke.stroke;
    paint.strokeWidth = stroke.strokeWidth;
  }
  return true;
}

void ArtBuilder::FillText(const fz_text* text, fz_matrix ctm, fz_colorspace* space, const float* color,
                          float alpha) {
  lastFill_ = nullptr;
  // Must happen before AddText, which appends: pointers left from an earlier text would break the
  // match by count.
  lastTextFill_.clear();
  if (Drawing() && Translucent(alpha)) {
    AddTranslucent([&](fz_device* recorder) {
      fz_fill_text(context_, recorder, text, ctm, space, color, alpha, fz_default_color_params);
    }, "text of opacity " + OpacityName(alpha));
    return;
  }
  if (!Drawing() || !Paintable(alpha)) return;
  host::PathStyle paint;
  paint.fillPaint = true;
  paint.fill = MapColor(context_, space, color, document_, warnings_);
  AddText(ImportText(context_, text, Placed(ctm), space_, warnings_), paint);
}

void ArtBuilder::StrokeText(const fz_text* text, const fz_stroke_state& stroke, fz_matrix ctm,
                            fz_colorspace* space, const float* color, float alpha) {
  lastFill_ = nullptr;
  // Taken out first, so the early returns below leave nothing for a later stroke to join.
  std::vector<ArtNode*> fill = std::exchange(lastTextFill_, {});
  if (Drawing() && Translucent(alpha)) {
    AddTranslucent([&](fz_device* recorder) {
      fz_stroke_text(context_, recorder, text, &stroke, ctm, space, color, alpha, fz_default_color_params);
    }, "stroked text of opacity " + OpacityName(alpha));
    return;
  }
  if (!Drawing() || !Paintable(alpha)) return;
  // Text does not go through StrokeGeometry, where paths get their dashes.
  if (stroke.dash_len > 0) warnings_.Add("dashed strokes were drawn solid");
  host::PathStyle paint;
  paint.strokePaint = true;
  paint.stroke = MapColor(context_, space, color, document_, warnings_);
  paint.strokeWidth = StrokeWidth(stroke, Placed(ctm));
  std::vector<host::TextContent> texts = ImportText(context_, text, Placed(ctm), space_, warnings_);
  // Put back for the moment because StrokeLastTextFill reads the member. It is emptied again
  // before AddText, and once more after it, as AddText records the stroke's own nodes and a
  // further stroke must not join those.
  lastTextFill_ = std::move(fill);
  const bool joined = StrokeLastTextFill(texts, paint);
  lastTextFill_.clear();
  if (!joined) AddText(std::move(texts), paint);
  lastTextFill_.clear();
}

// Returns null on success, else the reason. With a reason nothing has been pushed onto clips_, so
// the caller has to provide an entry, as IgnoredClip does, for the PopClip that follows.
const char* ArtBuilder::ClipPath(const fz_path* path, bool evenOdd, fz_matrix ctm) {
  lastFill_ = nullptr;
  if (!Drawing()) {
    IgnoredClip();
    return nullptr;
  }
  auto subpaths = SubpathsOf(context_, path, Placed(ctm), space_);
  if (!subpaths) return "a path beyond the host's limits";
  auto node = std::make_unique<ArtNode>();
  node->kind = NodeKind::kClipGroup;
  if (!subpaths->empty()) {
    node->clip = JoinedSubpaths(*subpaths);
    if (node->clip.segments.size() > host::kMaxSegmentsPerPath) {
      return "a path of more segments than a host path holds";
    }
    if (evenOdd && (subpaths->size() > 1 ? FillRulesMayDiffer(*subpaths) : CrossesItself(subpaths->front()))) {
      warnings_.Add("an even-odd clip of overlapping subpaths (or of one crossing itself) became a non-zero clip");
    }
    // The separate subpaths and their rule are kept beside the joined path because a pattern may
    // fill this clip; PaintWithPattern then turns the group into a path made of them.
    node->clipShape = std::move(*subpaths);
    node->clipEvenOdd = evenOdd;
  }
  // A clip without geometry lets nothing through, as the host's empty clipping path does.
  PushClipGroup(std::move(node));
  return nullptr;
}

// Same contract as ClipPath: null on success, and with a reason nothing has been pushed.
const char* ArtBuilder::ClipText(const fz_text* text, fz_matrix ctm) {
  lastFill_ = nullptr;
  lastTextFill_.clear();
  if (!Drawing()) {
    IgnoredClip();
    return nullptr;
  }
  const char* why = nullptr;
  auto outlines = TextOutlines(context_, text, Placed(ctm), space_, &why);
  if (!outlines) return why;
  auto node = std::make_unique<ArtNode>();
  node->kind = NodeKind::kClipGroup;
  if (!outlines->empty()) {
    // Glyphs fill non-zero, as the joined path clips.
    node->clip = JoinedSubpaths(*outlines);
    if (node->clip.segments.size() > host::kMaxSegmentsPerPath) {
      return "text of more outline segments than a host path holds";
    }
    // A pattern filling the text paints that one path, which fills non-zero too.
    node->clipShape.push_back(node->clip);
  }
  PushClipGroup(std::move(node));
  return nullptr;
}

// Pushes exactly one entry whatever happens, null if a limit stops it, so the matching PopClip
// stays in step. The group counts as two objects, itself and its clipping path.
void ArtBuilder::PushClipGroup(std::unique_ptr<ArtNode> group) {
  if (static_cast<int>(clips_.size()) >= kMaxClipNesting) {
    Fail("clips are nested deeper than " + std::to_string(kMaxClipNesting) + " levels");
    clips_.push_back(nullptr);
    return;
  }
  if (!Count(2, group->clip.segments.size(), 0)) {
    clips_.push_back(nullptr);
    return;
  }
  ArtNode* added = group.get();
  // Adding must come before the push. Once the group is in clips_, Target() names its children,
  // and the group would be put inside itself.
  Add(std::move(group));
  clips_.push_back(added);
  // Lets Backdrop leave this clip out when art inside the group is flattened.
  if (backdrop_ != nullptr) clipCalls_[added] = backdrop_->CurrentCall();
}

// The null entry keeps PopClip paired, and Target() looks past it, so what follows goes where it
// would have gone without the clip.
void ArtBuilder::IgnoredClip() {
  lastFill_ = nullptr;
  clips_.push_back(nullptr);
}

// The outline of a stroke does not become a clip group. The stroke is held instead until something
// paints through it: as a node, to be given a colour or a pattern, and as MuPDF's own path and
// stroke, for shadings.
void ArtBuilder::ClipStrokePath(const fz_path* path, const fz_stroke_state& stroke, fz_matrix ctm) {
  lastFill_ = nullptr;
  strokeClip_.reset();
  strokeClipPainted_ = false;
  // Comes before the early returns so that PopClip finds its entry in every case. The depths noted
  // below include this entry.
  clips_.push_back(nullptr);
  if (!Drawing()) return;
  heldClip_.reset();
  auto held = std::make_unique<HeldClip>();
  held->context = context_;
  held->ctm = ctm;
  held->depth = clips_.size();
  fz_try(context_) {
    held->path = CopiedPath(context_, path);
    held->stroke = fz_keep_stroke_state(context_, &stroke);
  }
  // The reset runs HeldClip's destructor, which releases whatever had been taken. ShadeInHeldClip
  // then returns false.
  fz_catch(context_) { held.reset(); }
  // Stored before the geometry is converted: a shading can still be painted through a stroke whose
  // path is beyond the host's limits.
  heldClip_ = std::move(held);
  auto subpaths = StrokeGeometry(path, stroke, ctm);
  if (!subpaths || subpaths->empty()) return;
  auto node = std::make_unique<ArtNode>();
  node->style.strokePaint = true;
  node->style.strokeWidth = StrokeWidth(stroke, Placed(ctm));
  WarnStrokeStyle(stroke);
  if (subpaths->size() == 1) {
    node->kind = NodeKind::kPath;
    node->path = std::move(subpaths->front());
  } else {
    node->kind = NodeKind::kCompoundPath;
    node->members = std::move(*subpaths);
  }
  // Neither counted nor added yet. That happens when it is painted, and a clip that nothing paints
  // leaves no object.
  strokeClip_ = std::move(node);
  strokeClipDepth_ = clips_.size();
}

// MuPDF's drop functions accept null, so a half-filled HeldClip is fine. The context must still
// exist at this point.
ArtBuilder::HeldClip::~HeldClip() {
  fz_drop_path(context, path);
  fz_drop_stroke_state(context, stroke);
}

// False means that no held stroke clip is innermost and the caller has to deal with the shading.
// Otherwise clip, shading and pop are replayed into a display list, which becomes pixels.
bool ArtBuilder::ShadeInHeldClip(fz_shade* shade, fz_matrix ctm, const std::string& what) {
  if (heldClip_ == nullptr || heldClip_->depth != clips_.size()) return false;
  const HeldClip& held = *heldClip_;
  // Tells PopClip that the clip was put to use, so it does not warn.
  strokeClipPainted_ = true;
  AddTranslucent([&](fz_device* recorder) {
    fz_clip_stroke_path(context_, recorder, held.path, held.stroke, held.ctm, fz_infinite_rect);
    fz_fill_shade(context_, recorder, shade, ctm, 1.0f, fz_default_color_params);
    fz_pop_clip(context_, recorder);
  }, what + " painting a stroke");
  return true;
}

// The depth test makes the stroke pending just while it is the innermost clip. If ClipStrokePath
// leaves 3 entries, an ordinary clip inside makes 4 and hides it, and that clip's pop brings it
// back.
const ArtNode* ArtBuilder::PendingStrokeClip() const {
  return strokeClip_ != nullptr && strokeClipDepth_ == clips_.size() ? strokeClip_.get() : nullptr;
}

// Call it only while PendingStrokeClip() is not null, as the node is used unchecked. The stroke is
// copied and not moved, so several fills in one clip can each paint it. The copy goes field by
// field because a node owns its children through unique_ptr and cannot be copied whole.
void ArtBuilder::AddStrokeClipPainted(const host::Color& paint) {
  const ArtNode& pending = *strokeClip_;
  auto node = std::make_unique<ArtNode>();
  node->kind = pending.kind;
  node->path = pending.path;
  node->members = pending.members;
  node->style = pending.style;
  node->style.stroke = paint;
  strokeClipPainted_ = true;
  const std::size_t members = node->kind == NodeKind::kPath ? 0 : node->members.size();
  const std::size_t segments = node->kind == NodeKind::kPath ? node->path.segments.size() : SegmentCount(node->members);
  if (Count(1 + members, segments, 0)) Add(std::move(node));
}

void ArtBuilder::PopClip() {
  lastFill_ = nullptr;
  // Equal depth means that the entry about to go is the stroke's own. Both depth tests must
  // therefore come before the pop.
  if (strokeClip_ != nullptr && strokeClipDepth_ == clips_.size()) {
    strokeClip_.reset();
    if (Drawing() && !strokeClipPainted_) {
      warnings_.Add("a clip by a stroke's outline was left out: what it clips is drawn unclipped");
    }
  }
  if (heldClip_ != nullptr && heldClip_->depth == clips_.size()) heldClip_.reset();
  // A pop without a matching clip is ignored.
  if (!clips_.empty()) clips_.pop_back();
}

// Neither across nor down may be 0. For an image of 200 by 100 pixels the first matrix takes the
// corner (200, 100) to (1, 1); ctm and the host matrix then place the unit square on the page, or
// in the tile's cell.
std::optional<platform::HostMatrix> ArtBuilder::ImageMatrix(double across, double down, fz_matrix ctm) {
  // Pixel space into the unit square MuPDF draws the image in (its first row at the top),
  // then into the page.
  const fz_matrix unit = fz_scale(static_cast<float>(1.0 / across), static_cast<float>(1.0 / down));
  const fz_matrix page = fz_concat(fz_concat(unit, Placed(ctm)), space_.ToHostMatrix());
  const float factors[6] = {page.a, page.b, page.c, page.d, page.e, page.f};
  for (int index = 0; index < 6; ++index) {
    // The first four factors scale and skew and may reach 1000; the last two are a position and
    // have the coordinate limit. An image one pixel wide drawn 2000 host units across has a factor
    // of 2000 and is left out.
    const double limit = index < 4 ? 1000.0 : host::kMaxCoordinate;
    if (!std::isfinite(factors[index]) || std::fabs(factors[index]) > limit) {
      warnings_.Add("an image scaled or placed beyond the host's limits was left out");
      return std::nullopt;
    }
  }
  return platform::HostMatrix{page.a, page.b, page.c, page.d, page.e, page.f};
}

// The grid of across by down is passed separately from the pixels: FillImage gives the raster's
// own size, FillImageMask the values that came with the stencil.
void ArtBuilder::AddRaster(std::shared_ptr<const host::RasterImage> pixels, fz_matrix ctm, double across,
                           double down) {
  if (pixels == nullptr || pixels->width <= 0 || pixels->height <= 0) return;
  const std::optional<platform::HostMatrix> matrix = ImageMatrix(across, down, ctm);
  // The matrix is tested first, so an image that cannot be placed uses up none of the pixel
  // allowance.
  if (!matrix || !Count(1, 0, pixels->PixelCount())) return;
  auto node = std::make_unique<ArtNode>();
  node->kind = NodeKind::kRaster;
  node->image = std::move(pixels);
  node->matrix = *matrix;
  Add(std::move(node));
}

void ArtBuilder::FillImage(fz_image* image, fz_matrix ctm, float alpha) {
  lastFill_ = nullptr;
  if (Drawing() && Translucent(alpha)) {
    AddTranslucent([&](fz_device* recorder) {
      fz_fill_image(context_, recorder, image, ctm, alpha, fz_default_color_params);
    }, "an image of opacity " + OpacityName(alpha));
    return;
  }
  if (!Drawing() || !Paintable(alpha)) return;
  std::shared_ptr<const host::RasterImage> pixels = ImagePixels(context_, image, warnings_);
  if (pixels != nullptr) AddRaster(pixels, ctm, pixels->width, pixels->height);
}

void ArtBuilder::FillImageMask(fz_image* image, fz_matrix ctm, fz_colorspace* space, const float* color,
                               float alpha) {
  lastFill_ = nullptr;
  if (!Drawing()) return;
  // There is no detour through AddTranslucent as in FillImage: a partly transparent stencil stays
  // a raster, and just full transparency stops it.
  if (alpha <= 0.0f) {
    warnings_.Add("art painted fully transparent was left out");
    return;
  }
  // The opacity goes into the alpha channel, which holds it exactly.
  StencilRaster stencil = StencilPixels(context_, image, space, color, alpha, warnings_);
  if (stencil.pixels == nullptr) return;
  AddRaster(std::move(stencil.pixels), ctm, stencil.across, stencil.down);
}

// Masks may nest, hence a counter. The warning comes for the outermost one, and not within a
// skipped tile. The counter goes up even after a failure, so EndMask stays paired.
void ArtBuilder::BeginMask() {
  lastFill_ = nullptr;
  if (maskDepth_ == 0 && tileDepth_ == 0 && !failure_) {
    warnings_.Add("a soft mask was left out (not imported yet): what it masks is drawn unmasked");
  }
  ++maskDepth_;
}

// The masked art follows, up to the clip's pop.
void ArtBuilder::EndMask() {
  if (maskDepth_ > 0) --maskDepth_;
  // Art under the mask is drawn unmasked, yet the PopClip that ends it needs an entry to remove.
  clips_.push_back(nullptr);
}

// Opens no container: the group's art goes straight to Target() like any other, so there is
// nothing here for the group's end to undo.
void ArtBuilder::BeginGroup(int blendMode, float alpha) {
  lastFill_ = nullptr;
  if (!Drawing()) return;
  if (blendMode != FZ_BLEND_NORMAL) {
    warnings_.Add(std::string("the blend mode ") + fz_blendmode_name(blendMode) +
                  " was left out (not imported yet): the art is drawn normally");
  }
  if (alpha < 1.0f) warnings_.Add("a transparency group's opacity was dropped: its art is drawn opaque");
}

// Leaves either a frame on tiles_ or one more in tileDepth_, and EndTile undoes the same one. For
// a tile inside a tile the outer pushes a frame and the inner raises the counter; the first
// EndTile lowers the counter and the second takes the frame.
void ArtBuilder::BeginTile(fz_rect view, float xstep, float ystep, fz_matrix ctm) {
  lastFill_ = nullptr;
  std::unique_ptr<ArtNode> stroke;
  if (strokeClip_ != nullptr && strokeClipDepth_ == clips_.size()) {
    // The pattern now owns the pending stroke. With strokeClip_ null, PopClip will not report the
    // clip as left out.
    stroke = std::move(strokeClip_);
    heldClip_.reset();
  }
  if (!Drawing() || !tiles_.empty()) {
    // The host's tile art cannot be painted with a pattern.
    if (Drawing()) warnings_.Add("a tiling pattern inside a pattern's tile was left out");
    ++tileDepth_;
    return;
  }
  auto cell = CellOf(view, xstep, ystep, ctm, space_);
  if (!cell) {
    warnings_.Add("a tiling pattern whose step or matrix is beyond the host's limits was left out");
    ++tileDepth_;
    return;
  }
  if (cell->overlaps) {
    warnings_.Add("a tiling pattern whose BBox is larger than its step was cut at its step, as the host cuts tiles");
  }
  TileFrame frame;
  frame.cell = *cell;
  // Clips from this index on belong to the tile; Target() and ClipBounds() look no further down.
  frame.clipBase = clips_.size();
  frame.stroke = std::move(stroke);
  tiles_.push_back(std::move(frame));
}

void ArtBuilder::EndTile() {
  lastFill_ = nullptr;
  if (tileDepth_ > 0) {
    --tileDepth_;
    return;
  }
  if (tiles_.empty()) return;
  // The frame is taken off before anything is added, so that Target() and Placed() mean the page
  // again and no longer the cell.
  TileFrame frame = std::move(tiles_.back());
  tiles_.pop_back();
  // Forgets clips still open inside the tile, whose groups live in the frame's art. The min keeps
  // resize from adding entries if there are already fewer.
  clips_.resize(std::min(clips_.size(), frame.clipBase), nullptr);
  if (failure_) return;
  DropCellClips(frame.art, frame.cell);
  // The clip the pattern fills, made just before the tile, holding nothing else.
  ArtNode* clip = nullptr;
  if (frame.stroke == nullptr && frame.clipBase > 0) {
    ArtNode* enclosing = clips_[frame.clipBase - 1];
    // The group must still be empty: it is about to turn into a path, and a path would not show
    // art the group already held. Its clipShape must have subpaths to fill.
    if (enclosing != nullptr && enclosing->children.empty() && !enclosing->clipShape.empty()) clip = enclosing;
  }
  if (clip == nullptr && frame.stroke == nullptr) {
    warnings_.Add("a tiling pattern painting something other than a path was left out");
    return;
  }
  const host::PatternDefinition* pattern = PatternFor(frame.cell, std::move(frame.art));
  if (pattern == nullptr) return;
  PaintWithPattern(pattern, frame.cell, clip, std::move(frame.stroke));
}

// Takes the tile's art and returns the definition to paint with, or null once the import has
// failed.
host::PatternDefinition* ArtBuilder::PatternFor(const PatternCell& cell, std::vector<std::unique_ptr<ArtNode>> art) {
  // A BBox smaller than the step lets only its part of the cell through.
  if (!art.empty() && (cell.visibleWidth < cell.width || cell.visibleHeight < cell.height)) {
    // A cell 20 wide and 20 high with a visible width of 15 gets a clip from (0, 0) to (15, 20).
    // Both handles lie on the corners, so the sides are straight. The group, its path and the 4
    // corners are counted below.
    auto bounds = std::make_unique<ArtNode>();
    bounds->kind = NodeKind::kClipGroup;
    bounds->clip.closed = true;
    const float w = cell.visibleWidth;
    const float h = cell.visibleHeight;
    for (const platform::HostPoint corner : {platform::HostPoint{0, 0}, platform::HostPoint{w, 0},
                                             platform::HostPoint{w, h}, platform::HostPoint{0, h}}) {
      bounds->clip.segments.push_back(host::Segment{corner, corner, corner, true});
    }
    bounds->children = std::move(art);
    if (!Count(2, 4, 0)) return nullptr;
    art.clear();
    art.push_back(std::move(bounds));
  }
  // Tiles of the same size and art share one definition. Their placement may differ, since it
  // travels in the paint of each use and not in the definition. The newly built art is then
  // discarded, though it stays counted.
  for (PagePattern& known : page_.patterns) {
    if (known.definition->tileWidth == cell.width && known.definition->tileHeight == cell.height &&
        SameTileArt(known.art, art)) {
      return known.definition;
    }
  }
  host::PatternDefinition* definition = document_.AddPattern();
  if (definition == nullptr) {
    Fail("the page has more tiling patterns than the host's document can hold");
    return nullptr;
  }
  // Numbered by the patterns kept so far, from 1; a reused tile takes no number.
  definition->name = "Pattern " + std::to_string(page_.patterns.size() + 1);
  definition->tileWidth = cell.width;
  definition->tileHeight = cell.height;
  page_.patterns.push_back(PagePattern{definition, std::move(art)});
  return definition;
}

// A stroke, if there is one, is painted and clip is not looked at. Without a stroke clip must not
// be null, and EndTile makes sure of that.
void ArtBuilder::PaintWithPattern(const host::PatternDefinition* pattern, const PatternCell& cell, ArtNode* clip,
                                  std::unique_ptr<ArtNode> stroke) {
  const host::PatternPaint paint{pattern, cell.paint};
  if (stroke != nullptr) {
    stroke->style.stroke = paint;
    const std::size_t members = stroke->kind == NodeKind::kPath ? 0 : stroke->members.size();
    const std::size_t segments = stroke->kind == NodeKind::kPath ? stroke->path.segments.size()
                                                                  : SegmentCount(stroke->members);
    if (Count(1 + members, segments, 0)) Add(std::move(stroke));
    return;
  }
  // The clip group becomes the path it clipped by, filled with the pattern.
  std::vector<host::PathGeometry> subpaths = std::move(clip->clipShape);
  // A fill closes every subpath, as in FillPath.
  for (auto& subpath : subpaths) subpath.closed = true;
  // The node is changed in place, so it keeps its position in the painting order, and it was
  // already counted as a clip group.
  clip->clip = host::PathGeometry{};
  clip->style.fillPaint = true;
  clip->style.fill = paint;
  if (subpaths.size() == 1) {
    clip->kind = NodeKind::kPath;
    clip->path = std::move(subpaths.front());
  } else {
    if (!clip->clipEvenOdd && FillRulesMayDiffer(subpaths)) {
      warnings_.Add("a pattern fill of overlapping subpaths became a compound path, which fills even-odd");
    }
    clip->kind = NodeKind::kCompoundPath;
    clip->members = std::move(subpaths);
  }
  // What the clip would still receive goes beside the path.
  for (ArtNode*& entry : clips_) {
    // Set to null and not erased: the clip's PopClip is still to come, and the depths noted for
    // stroke clips count these entries.
    if (entry == clip) entry = nullptr;
  }
}

// Pushes one entry for every call, so EndLayer stays paired. The entry is marked as switched only
// if the current layer really changed; a name that was not declared leaves the layer as it is.
void ArtBuilder::BeginLayer(const char* name) {
  lastFill_ = nullptr;
  LayerEntry entry;
  const std::string layerName = name != nullptr ? name : "";
  const auto declared = std::find_if(declared_.begin(), declared_.end(),
                                     [&](const LayerInfo& layer) { return layer.name == layerName; });
  // While a clip group is open Target() returns that group, which already lies on a layer, so
  // switching the layer could not move the art.
  const bool insideClip = std::any_of(clips_.begin(), clips_.end(), [](ArtNode* clip) { return clip != nullptr; });
  if (declared != declared_.end() && insideClip && Drawing()) {
    warnings_.Add("the layer \"" + layerName + "\" begins inside a clip: its art there stays on the enclosing layer");
  } else if (declared != declared_.end()) {
    entry.switched = true;
    entry.hadLayer = haveCurrentLayer_;
    // The index stays good while nested layers are open, because layers are only appended until
    // TakePage.
    entry.previous = currentLayer_;
    auto found = layerIndex_.find(layerName);
    if (found == layerIndex_.end()) {
      found = layerIndex_.emplace(layerName, page_.layers.size()).first;
      page_.layers.push_back(PageLayer{layerName, declared->visible, {}});
    } else if (Drawing()) {
      // A layer keeps one place in the stack. If A is drawn, then B, then A again, the later art
      // of A joins the earlier and lies below B. A warning is given only if some layer above A
      // holds art.
      const bool laterArt = std::any_of(page_.layers.begin() + static_cast<std::ptrdiff_t>(found->second) + 1,
                                        page_.layers.end(), [](const PageLayer& layer) { return !layer.art.empty(); });
      if (laterArt) {
        warnings_.Add("the layer \"" + layerName +
                      "\" is drawn in several parts between other layers: its art is kept together");
      }
    }
    currentLayer_ = found->second;
    haveCurrentLayer_ = true;
    TellBackdropLayer();
  }
  layerStack_.push_back(entry);
}

void ArtBuilder::EndLayer() {
  lastFill_ = nullptr;
  // An end without a beginning is ignored.
  if (layerStack_.empty()) return;
  const LayerEntry entry = layerStack_.back();
  layerStack_.pop_back();
  if (entry.switched) {
    currentLayer_ = entry.previous;
    haveCurrentLayer_ = entry.hadLayer;
    TellBackdropLayer();
  }
}

// Appends a layer even if the name exists already, and makes it the base for art outside declared
// layers. It is not entered in layerIndex_, so BeginLayer with the same name does not find it. The
// remembered fills are dropped so that a stroke here cannot join art on the layer before.
void ArtBuilder::StartLayer(const LayerInfo& layer) {
  lastFill_ = nullptr;
  lastTextFill_.clear();
  baseLayer_ = page_.layers.size();
  page_.layers.push_back(PageLayer{layer.name, layer.visible, {}});
  currentLayer_ = *baseLayer_;
  haveCurrentLayer_ = true;
  TellBackdropLayer();
}

// Call it once, at the end: the page is moved out, and inserting at the front shifts the layers
// that the stored indices refer to.
PageArt ArtBuilder::TakePage() {
  for (const LayerInfo& layer : declared_) {
    if (layerIndex_.count(layer.name) == 0) {
      // Here the index merely marks the name as present, so a name declared twice is added once.
      // Unused layers go in empty at the bottom, each below the one before: unused A and B end up
      // with B lowest.
      layerIndex_.emplace(layer.name, 0);
      page_.layers.insert(page_.layers.begin(), PageLayer{layer.name, layer.visible, {}});
    }
  }
  // The caller can count on at least one layer, even for an empty page.
  if (page_.layers.empty()) page_.layers.push_back(PageLayer{kBaseLayerName, true, {}});
  return std::move(page_);
}

}  // namespace zelta::importer
