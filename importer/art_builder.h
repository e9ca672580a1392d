#pragma once
// Builds a page's art from the drawing calls of MuPDF's interpreter (through art_device.h):
// paths, clips, images, tiling patterns and optional-content layers. What the host's
// document cannot hold yet is left out with a warning that names it. After a failure (a
// limit reached) every further call is ignored and Failure() says why.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <mupdf/fitz.h>

#include "host/document/document.h"
#include "importer/layer_info.h"
#include "importer/page_art.h"
#include "importer/page_backdrop.h"
#include "importer/page_space.h"
#include "importer/pattern_tile.h"
#include "importer/warning_list.h"

namespace zelta::importer {

class ArtBuilder {
 public:
  // layers: the document's optional-content layers; marked content of other names is not a
  // layer. Custom colours go into document as they are met.
  ArtBuilder(fz_context* context, const PageSpace& space, std::vector<LayerInfo> layers, host::Document& document);

  void FillPath(const fz_path* path, bool evenOdd, fz_matrix ctm, fz_colorspace* space, const float* color,
                float alpha);
  void StrokePath(const fz_path* path, const fz_stroke_state& stroke, fz_matrix ctm, fz_colorspace* space,
                  const float* color, float alpha);
  // Clips the host holds become clip groups around what they clip. For a clip it cannot hold
  // the answer says what it is ("a path beyond the host's limits", a literal) and nothing is
  // made: the device records the clip with what it clips for MuPDF to draw
  // (group_recording.h).
  const char* ClipPath(const fz_path* path, bool evenOdd, fz_matrix ctm);
  // A clip by text: its glyphs' outlines (text_import.h) as the clipping path.
  const char* ClipText(const fz_text* text, fz_matrix ctm);
  // A clip by a stroke's outline: kept when a pattern or a shading paints it (a pattern or
  // gradient stroke).
  void ClipStrokePath(const fz_path* path, const fz_stroke_state& stroke, fz_matrix ctm);
  // A clip met while drawing calls make no art (inside a mask definition or a tile left
  // out): it only takes its place among the clips.
  void IgnoredClip();
  void PopClip();
  void FillImage(fz_image* image, fz_matrix ctm, float alpha);
  // A stencil painted in a colour: raster art of that colour with the mask as its alpha
  // (stencil_pixels.h), placed as images are.
  void FillImageMask(fz_image* image, fz_matrix ctm, fz_colorspace* space, const float* color, float alpha);
  // Axial and radial shadings become gradients, patch meshes gradient meshes, the others
  // raster art (shading_art.cpp).
  void FillShade(fz_shade* shade, fz_matrix ctm, float alpha);
  // Text as text art carrying its glyph outlines (text_import.h).
  void FillText(const fz_text* text, fz_matrix ctm, fz_colorspace* space, const float* color, float alpha);
  void StrokeText(const fz_text* text, const fz_stroke_state& stroke, fz_matrix ctm, fz_colorspace* space,
                  const float* color, float alpha);
  void BeginMask();
  void EndMask();
  void BeginGroup(int blendMode, float alpha);
  // A tiling pattern's tile: view is its BBox in pattern space, ctm the matrix from pattern
  // space to the device. The tile's content becomes the tile art of a pattern definition,
  // and the path whose clip encloses the tile is painted with it.
  void BeginTile(fz_rect view, float xstep, float ystep, fz_matrix ctm);
  void EndTile();
  void BeginLayer(const char* name);
  void EndLayer();
  // What is drawn from now on, outside optional-content layers, goes onto a new layer above
  // the others (a page of its own, read onto its layer).
  void StartLayer(const LayerInfo& layer);
  // The next fill, if it is the page primer (page_primer.h), is left out.
  void ExpectPagePrimer() { primerExpected_ = true; }
  // Flattened art outside tiles holds what lies below it, drawn by backdrop, which numbers the
  // calls this builder gets; the builder tells it where layers change.
  void UseBackdrop(PageBackdrop* backdrop) { backdrop_ = backdrop; }
  // The input's own pixel, in points (flattened_art.h): 1 for PDF, 0.75 for SVG.
  void UseGridPixel(float points) { gridPixel_ = points; }

  // Whether drawing calls become art now (not inside a mask definition or a tile, not failed).
  bool Drawing() const { return !failure_ && maskDepth_ == 0 && tileDepth_ == 0; }
  // What the list draws, as generic art holding its pixels (flattened_art.h), named in a
  // warning; an image within the clip by its own mask alone (masked_image.h) as raster art.
  // The list's drawing ends with the call being made.
  void AddFlattened(fz_display_list* list, const std::string& what);

  bool Failed() const { return failure_.has_value(); }
  const std::optional<std::string>& Failure() const { return failure_; }
  void Fail(std::string why);
  WarningList& Warnings() { return warnings_; }

  // The page's art; layers declared but never drawn on stay, empty, below the others.
  PageArt TakePage();

 private:
  // The drawing matrix into what the art is built in: the page, or a tile's cell.
  fz_matrix Placed(fz_matrix ctm) const;
  void WarnStrokeStyle(const fz_stroke_state& stroke);
  float StrokeWidth(const fz_stroke_state& stroke, fz_matrix placed) const;
  host::PatternDefinition* PatternFor(const PatternCell& cell, std::vector<std::unique_ptr<ArtNode>> art);
  // An image drawn with ctm whose unit square (MuPDF's) spans across x down pixels, in the
  // host's terms; none (with a warning) beyond the host's limits.
  std::optional<platform::HostMatrix> ImageMatrix(double across, double down, fz_matrix ctm);
  // Raster art of the pixels drawn with ctm, across x down of them spanning the unit square.
  void AddRaster(std::shared_ptr<const host::RasterImage> pixels, fz_matrix ctm, double across, double down);
  // A clip group around what follows, up to the clip's pop.
  void PushClipGroup(std::unique_ptr<ArtNode> group);
  void PaintWithPattern(const host::PatternDefinition* pattern, const PatternCell& cell, ArtNode* clip,
                        std::unique_ptr<ArtNode> stroke);
  std::vector<std::unique_ptr<ArtNode>>& Target();
  // Where the clip groups that art is added into let anything through (the bounds of their
  // clipping paths, in the space art is built in); none outside every clip.
  std::optional<fz_rect> ClipBounds() const;
  PageLayer& CurrentLayer();
  // The layer art goes onto now, as an index into page_.layers; -1 before the base layer is.
  int CurrentLayerIndex() const { return haveCurrentLayer_ ? static_cast<int>(currentLayer_) : -1; }
  void TellBackdropLayer();
  // The backdrop's pixels for flattened art on the current layer; null without a backdrop.
  fz_pixmap* Backdrop(fz_irect box, float scale);
  bool Count(std::size_t objects, std::size_t segments, std::uint64_t pixels);
  std::optional<std::vector<host::PathGeometry>> Geometry(const fz_path* path, fz_matrix ctm);
  // What a stroke paints, as paths to stroke solid: a dashed stroke's dashes (dashed_stroke.h).
  std::optional<std::vector<host::PathGeometry>> StrokeGeometry(const fz_path* path, const fz_stroke_state& stroke,
                                                                fz_matrix ctm);
  bool Paintable(float alpha);
  // A paint of opacity below 100 %, drawn on its own into a display list and flattened.
  template <typename Paint>
  void AddTranslucent(const Paint& paint, const std::string& what);
  void Add(std::unique_ptr<ArtNode> node);
  // The stroke whose outline clips what is drawn now, if any (a pattern or gradient stroke).
  const ArtNode* PendingStrokeClip() const;
  // A copy of the pending stroke painted with paint, added as art.
  void AddStrokeClipPainted(const host::Color& paint);
  // A shading that is no host gradient, drawn by MuPDF into pixels within the clip by a
  // stroke's outline it is in (generic art); false outside such a clip.
  bool ShadeInHeldClip(fz_shade* shade, fz_matrix ctm, const std::string& what);
  // Shading space onto what the art is built in: the page, or a tile's cell.
  fz_matrix ShadingToPage(fz_shade* shade, fz_matrix ctm) const;
  bool ShadeAsGradient(fz_shade* shade, fz_matrix ctm);  // false: it cannot be one
  bool ShadeAsMeshes(fz_shade* shade, fz_matrix ctm);
  void ShadeAsRaster(fz_shade* shade, fz_matrix ctm);
  void AddText(std::vector<host::TextContent> texts, const host::PathStyle& paint);
  bool StrokeLastTextFill(const std::vector<host::TextContent>& texts, const host::PathStyle& stroke);

  fz_context* context_;
  PageSpace space_;
  host::Document& document_;
  std::vector<LayerInfo> declared_;
  PageArt page_;
  std::map<std::string, std::size_t> layerIndex_;  // page_.layers by name
  std::optional<std::size_t> baseLayer_;  // art outside every layer
  std::size_t currentLayer_ = 0;
  bool haveCurrentLayer_ = false;
  bool primerExpected_ = false;
  PageBackdrop* backdrop_ = nullptr;
  float gridPixel_ = 1.0f;
  // Marked content entered: whether it switched the layer, and the layer it switched from.
  struct LayerEntry {
    bool switched = false;
    bool hadLayer = false;
    std::size_t previous = 0;
  };
  std::vector<LayerEntry> layerStack_;
  // Clips entered: the clip group, or null for a clip that was not kept.
  std::vector<ArtNode*> clips_;
  std::map<const ArtNode*, std::uint64_t> clipCalls_;  // the call that made each clip group
  int maskDepth_ = 0;
  int tileDepth_ = 0;  // tiles whose content is left out
  // Tiles being read, innermost last: their art in cell space, and what the pattern paints.
  struct TileFrame {
    PatternCell cell;
    std::vector<std::unique_ptr<ArtNode>> art;
    std::size_t clipBase = 0;  // clips_ when the tile began
    std::unique_ptr<ArtNode> stroke;  // the stroke of a pattern stroke, waiting for its paint
  };
  std::vector<TileFrame> tiles_;
  // The outline of a clip by a stroke, until a tile takes it (clips_.size() it belongs to).
  std::unique_ptr<ArtNode> strokeClip_;
  std::size_t strokeClipDepth_ = 0;
  bool strokeClipPainted_ = false;  // a shading painted it
  // A clip by a stroke's outline as MuPDF gave it, for a shading that must be drawn into
  // pixels within it.
  struct HeldClip {
    fz_context* context = nullptr;
    fz_path* path = nullptr;
    fz_stroke_state* stroke = nullptr;
    fz_matrix ctm = fz_identity;
    std::size_t depth = 0;  // clips_.size() it belongs to
    HeldClip() = default;
    HeldClip(const HeldClip&) = delete;
    HeldClip& operator=(const HeldClip&) = delete;
    ~HeldClip();
  };
  std::unique_ptr<HeldClip> heldClip_;
  ArtNode* lastFill_ = nullptr;  // the fill a following stroke of the same path joins
  std::vector<ArtNode*> lastTextFill_;  // likewise for text (render mode 2)
  std::size_t objects_ = 0;
  std::size_t segments_ = 0;
  std::uint64_t pixels_ = 0;
  std::optional<std::string> failure_;
  WarningList warnings_;
};

}  // namespace zelta::importer
