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

// Font units of a glyph at a pen position onto the page.
struct GlyphPlacement {
  platform::HostMatrix matrix;
  double scale;
  double x;
  double y;

  platform::HostPoint operator()(platform::HostPoint unit) const {
    const double tx = x + unit.h * scale;
    const double ty = y + unit.v * scale;
    return {static_cast<float>(matrix.a * tx + matrix.c * ty + matrix.tx),
            static_cast<float>(matrix.b * tx + matrix.d * ty + matrix.ty)};
  }
};

bool OnPage(platform::HostPoint point) {
  return std::fabs(point.h) <= kMaxCoordinate && std::fabs(point.v) <= kMaxCoordinate;
}

// False when a point leaves the page (a non-finite one does too).
bool Place(const GlyphContours& units, const GlyphPlacement& place, GlyphContours* page) {
  page->resize(units.size());
  for (std::size_t c = 0; c < units.size(); ++c) {
    std::vector<Segment>& contour = (*page)[c];
    contour.resize(units[c].size());
    for (std::size_t s = 0; s < units[c].size(); ++s) {
      const Segment& from = units[c][s];
      Segment& to = contour[s];
      to.anchor = place(from.anchor);
      to.in = place(from.in);
      to.out = place(from.out);
      to.corner = from.corner;
      if (!OnPage(to.anchor) || !OnPage(to.in) || !OnPage(to.out)) return false;
    }
  }
  return true;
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
  const std::unique_ptr<hb_buffer_t, BufferDeleter> buffer(hb_buffer_create());
  std::vector<ShapedGlyph> shaped;
  double penX = 0.0;
  double penY = 0.0;
  for (std::size_t r = 0; r < text.runs.size(); ++r) {
    const TextRun& run = text.runs[r];
    if (run.characters.empty() || !IsUsableFontSize(run.fontSize)) continue;
    FontFace* face = engine.Find(run.fontFamily, run.fontStyle).face;
    if (face == nullptr) {
      return Failure(platform::kCantHappenError,
                     "no font found for \"" + run.fontFamily + "\" (nor the fallback " +
                         std::string(kFallbackFontFamily) + " or any other font)");
    }
    ShapeRun(*face, run, buffer.get(), &shaped);
    const double scale = static_cast<double>(run.fontSize) / face->UnitsPerEm();
    for (const ShapedGlyph& glyph : shaped) {
      const GlyphContours& units = face->Contours(glyph.glyph);
      if (!units.empty()) {
        const GlyphPlacement place{text.matrix, scale, penX + glyph.xOffset, penY + glyph.yOffset};
        GlyphOutline placed;
        placed.run = r;
        if (!Place(units, place, &placed.contours)) {
          return Failure(platform::kBadParameterError,
                         "the text's outlines reach beyond the page coordinates' limits");
        }
        outlines.glyphs.push_back(std::move(placed));
      }
      penX += glyph.xAdvance;
      penY += glyph.yAdvance;
    }
  }
  return outlines;
}

}  // namespace zelta::host
