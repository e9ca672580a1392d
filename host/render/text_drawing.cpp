/*
 * Paints text one glyph at a time, from the glyphs the text carries or else from outlines made by
 * the text engine. Both sources go through the same lambda, which finds the run's style, tests the
 * glyph's reach, builds the path and calls the painter. The painter must clear the path, since
 * contours are only appended and leftovers would be painted again with the next glyph.
 */
#include "host/render/text_drawing.h"

#include <cmath>

#include "host/document/carried_glyphs.h"
#include "host/text/text_outlines.h"
#include "host/text/text_services.h"

namespace zelta::host {
namespace {

// Cairo keeps device coordinates in 24.8 fixed point (as the renderer's other art).
constexpr double kDrawableReach = 4194304.0;  // 2^22

// Tests the corners of a square around the point, since a rotating or skewing matrix can make any
// of them the furthest out.
bool PointWithinReach(cairo_t* context, platform::HostPoint point, double margin) {
  for (const double dx : {-margin, margin}) {
    for (const double dy : {-margin, margin}) {
      double x = point.h + dx;
      double y = point.v + dy;
      cairo_user_to_device(context, &x, &y);
      if (!(std::fabs(x) <= kDrawableReach && std::fabs(y) <= kDrawableReach)) return false;
    }
  }
  return true;
}

// A Bézier curve stays within the hull of its control points, so testing anchors and handles
// bounds the outline without flattening it.
bool GlyphWithinReach(cairo_t* context, const GlyphContours& contours, double margin) {
  for (const std::vector<Segment>& contour : contours) {
    for (const Segment& s : contour) {
      if (!PointWithinReach(context, s.anchor, margin) || !PointWithinReach(context, s.in, margin) ||
          !PointWithinReach(context, s.out, margin))
        return false;
    }
  }
  return true;
}

void AppendContours(cairo_t* context, const GlyphContours& contours) {
  for (const std::vector<Segment>& contour : contours) {
    cairo_move_to(context, contour[0].anchor.h, contour[0].anchor.v);
    for (std::size_t i = 0; i < contour.size(); ++i) {
      const Segment& from = contour[i];
      // The index wraps to close the contour: with 3 segments, the last curve runs from segment 2
      // to segment 0.
      const Segment& to = contour[(i + 1) % contour.size()];
      cairo_curve_to(context, from.out.h, from.out.v, to.in.h, to.in.v, to.anchor.h, to.anchor.v);
    }
    cairo_close_path(context);
  }
}

}  // namespace

void DrawTextArt(cairo_t* context, const Art& text,
                 const std::function<void(const PathStyle&, cairo_fill_rule_t)>& paintCurrentPath,
                 std::int32_t* leftOut) {
  const auto draw = [&](const GlyphContours& glyph, std::size_t run) {
    const PathStyle& style = text.text.runs[run].paint;
    const double margin = style.strokePaint ? style.strokeWidth / 2.0 : 0.0;
    if (!GlyphWithinReach(context, glyph, margin)) {
      ++*leftOut;
      return;
    }
    AppendContours(context, glyph);
    paintCurrentPath(style, glyph.size() == 1 ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  };
  if (CarriesGlyphs(text.text)) {
    std::vector<PageGlyph> glyphs;
    // A false result adds one to the count, but the glyphs that were gathered are still drawn.
    if (!CarriedPageGlyphs(text.text, &glyphs)) ++*leftOut;
    for (const PageGlyph& glyph : glyphs) draw(glyph.contours, glyph.run);
    return;
  }
  const TextOutlines outlines = OutlineText(TheTextEngine(), text.text);
  for (const PlacedGlyph& placed : outlines.glyphs) draw(PageContours(placed), placed.run);
}

}  // namespace zelta::host
