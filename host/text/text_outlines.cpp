/*
 * Shapes the runs in order while one pen moves through text space, and records for each visible
 * glyph its cached outline, the matrix, the scale and the pen position. Only the corners of a
 * glyph's box are transformed here, to check them against the page limits; PageContours transforms
 * the points when they are wanted. A failure in any run discards the glyphs already placed.
 */
#include "host/text/text_outlines.h"

#include <cmath>
#include <memory>

#include "host/document/document_limits.h"
#include "host/text/text_shaping.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

struct BufferDeleter {
  void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};

// A NaN compares false with everything, so testing for "inside" rejects it, where a test for
// "outside" would let it through.
bool OnPage(platform::HostPoint point) {
  return std::fabs(point.h) <= kMaxCoordinate && std::fabs(point.v) <= kMaxCoordinate;
}

// The matrix is affine, so the outline (inside its box) lands inside the image of the box's
// corners: the whole glyph is on the page when they are (a non-finite one is not).
bool LandsOnPage(const GlyphOutline& outline, const GlyphPlacement& place) {
  using platform::HostPoint;
  return OnPage(place(HostPoint{outline.minX, outline.minY})) &&
         OnPage(place(HostPoint{outline.maxX, outline.minY})) &&
         OnPage(place(HostPoint{outline.minX, outline.maxY})) &&
         OnPage(place(HostPoint{outline.maxX, outline.maxY}));
}

TextOutlines Failure(platform::HostError error, std::string problem) {
  TextOutlines failed;
  failed.error = error;
  failed.problem = std::move(problem);
  return failed;
}

}  // namespace

TextOutlines OutlineText(TextEngine& engine, const TextContent& text) {
  TextOutlines outlines;
  // One buffer and one glyph list serve all runs; ShapeRun empties both before filling them.
  const std::unique_ptr<hb_buffer_t, BufferDeleter> buffer(hb_buffer_create());
  std::vector<ShapedGlyph> shaped;
  double penX = 0.0;
  double penY = 0.0;
  for (std::size_t r = 0; r < text.runs.size(); ++r) {
    const TextRun& run = text.runs[r];
    // This comes before the font lookup, so a run that sets nothing cannot fail the text for lack
    // of a font.
    if (run.characters.empty() || !IsUsableFontSize(run.fontSize)) continue;
    FontFace* face = engine.Find(run.fontFamily, run.fontStyle).face;
    if (face == nullptr) {
      return Failure(platform::kCantHappenError,
                     "no font found for \"" + run.fontFamily + "\" (nor the fallback " +
                         std::string(kFallbackFontFamily) + " or any other font)");
    }
    ShapeRun(*face, run, buffer.get(), &shaped);
    // Only the outlines need this scale, as ShapeRun already gives offsets and advances in points.
    // At size 12 with 1000 units per em it is 0.012, so a stem 100 units wide becomes 1.2 points.
    const double scale = static_cast<double>(run.fontSize) / face->UnitsPerEm();
    for (const ShapedGlyph& glyph : shaped) {
      const GlyphOutline& outline = face->Outline(glyph.glyph);
      // A space has no contours: it is neither checked nor recorded, but it still moves the pen
      // below.
      if (!outline.contours.empty()) {
        // The offsets shift this glyph alone and are not added to the pen, so the next glyph is
        // not displaced by them.
        const GlyphPlacement place{text.matrix, scale, penX + glyph.xOffset, penY + glyph.yOffset};
        if (!LandsOnPage(outline, place)) {
          return Failure(platform::kBadParameterError,
                         "the text's outlines reach beyond the page coordinates' limits");
        }
        // r counts skipped runs too, so it indexes text.runs directly. The outline pointer leads
        // into the face's cache, whose elements stay in place as more glyphs are loaded.
        outlines.glyphs.push_back({r, &outline, place});
      }
      penX += glyph.xAdvance;
      penY += glyph.yAdvance;
    }
  }
  return outlines;
}

// Contours and segments keep their order, and each handle is transformed along with its anchor.
GlyphContours PageContours(const PlacedGlyph& glyph) {
  GlyphContours page;
  page.reserve(glyph.outline->contours.size());
  for (const std::vector<Segment>& contour : glyph.outline->contours) {
    std::vector<Segment>& placed = page.emplace_back();
    placed.reserve(contour.size());
    for (const Segment& segment : contour) placed.push_back(glyph.placement(segment));
  }
  return page;
}

}  // namespace zelta::host
