/*
 * Walks a FreeType outline with four callbacks that build up the last contour in the list. A curve
 * sets the out-handle of the segment before it and the in-handle of the one it adds, so each
 * callback relies on MoveTo having started a contour. A contour is finished when the next one
 * starts, or after the walk for the last one, and only then is the box measured.
 */
#include "host/text/glyph_outline.h"

#include FT_OUTLINE_H

namespace zelta::host {
namespace {

platform::HostPoint ToPoint(const FT_Vector* v) {
  return {static_cast<float>(v->x), static_cast<float>(v->y)};
}

// Two thirds of the way from end to control: a cubic handle of the quadratic end..control.
platform::HostPoint TwoThirds(platform::HostPoint end, platform::HostPoint control) {
  // A quadratic from 0 to 6 with control 3 gets the cubic handles 0 + 3 * 2/3 = 2 and 6 - 3 * 2/3
  // = 4.
  return {end.h + (control.h - end.h) * (2.0f / 3.0f), end.v + (control.v - end.v) * (2.0f / 3.0f)};
}

// Handles lying on their anchor make a straight side; the curve callbacks overwrite the ones they
// need.
Segment Anchor(platform::HostPoint point) {
  Segment segment;
  segment.anchor = segment.in = segment.out = point;
  return segment;
}

// FreeType ends every contour with a piece back to its start: that last anchor is the
// first one, so its in-handle moves to the first segment and the duplicate goes.
void CloseContour(GlyphContours& contours) {
  if (contours.empty()) return;
  std::vector<Segment>& contour = contours.back();
  // A square arrives as A, B, C, D, A: five segments, of which four remain. The exact comparison
  // works because FreeType passes the same start point again.
  if (contour.size() > 1 && contour.back().anchor.h == contour.front().anchor.h &&
      contour.back().anchor.v == contour.front().anchor.v) {
    contour.front().in = contour.back().in;
    contour.pop_back();
  }
  if (contour.size() < 2) contours.pop_back();  // a lone point draws nothing
}

GlyphContours& Of(void* user) { return *static_cast<GlyphContours*>(user); }

int MoveTo(const FT_Vector* to, void* user) {
  // The walk reports no end of a contour, so the previous one is closed here, before the push
  // makes another contour the last. On the first call there is none to close.
  CloseContour(Of(user));
  Of(user).push_back({Anchor(ToPoint(to))});
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  Of(user).back().push_back(Anchor(ToPoint(to)));
  return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  std::vector<Segment>& contour = Of(user).back();
  const platform::HostPoint c = ToPoint(control);
  // The one control point shapes both ends: the out-handle of the last segment here and the
  // in-handle of the new one below.
  contour.back().out = TwoThirds(contour.back().anchor, c);
  Segment next = Anchor(ToPoint(to));
  next.in = TwoThirds(next.anchor, c);
  contour.push_back(next);
  return 0;
}

int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
  std::vector<Segment>& contour = Of(user).back();
  contour.back().out = ToPoint(control1);
  Segment next = Anchor(ToPoint(to));
  next.in = ToPoint(control2);
  contour.push_back(next);
  return 0;
}

void MeasureBox(GlyphOutline& outline) {
  // The box starts as zeros, so the first point has to replace all four sides; otherwise a glyph
  // spanning x 100 to 500 would report minX 0.
  bool first = true;
  for (const std::vector<Segment>& contour : outline.contours) {
    for (const Segment& segment : contour) {
      for (const platform::HostPoint& p : {segment.anchor, segment.in, segment.out}) {
        if (first || p.h < outline.minX) outline.minX = p.h;
        if (first || p.h > outline.maxX) outline.maxX = p.h;
        if (first || p.v < outline.minY) outline.minY = p.v;
        if (first || p.v > outline.maxY) outline.maxY = p.v;
        first = false;
      }
    }
  }
}

bool LoadContours(FT_Face face, unsigned glyph, GlyphContours* contours) {
  // Without scaling the coordinates are whole font units, whatever size is set on the face.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
    return false;
  if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  // The two zeros are the shift and delta, so points reach the callbacks unchanged.
  const FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  if (FT_Outline_Decompose(&face->glyph->outline, &funcs, contours) != 0) {
    // A walk that stops midway leaves some contours behind; they are dropped so that a failure
    // gives no partial glyph.
    contours->clear();
    return false;
  }
  CloseContour(*contours);
  return true;
}

}  // namespace

bool LoadGlyphOutline(FT_Face face, unsigned glyph, GlyphOutline* outline) {
  *outline = GlyphOutline{};
  if (!LoadContours(face, glyph, &outline->contours)) return false;
  MeasureBox(*outline);
  return true;
}

}  // namespace zelta::host
