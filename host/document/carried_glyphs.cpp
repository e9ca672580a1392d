/*
 * Works on text whose runs hold their own glyph outlines: counts them, places them on the page,
 * measures them and turns them into path art. Measuring and expanding both start from
 * CarriedPageGlyphs, which applies the text matrix and fails as a whole if any point cannot be
 * placed. Each placed glyph remembers the index of its run, so the paint is looked up in the same
 * TextContent, which must stay unchanged until the work is done.
 */
#include "host/document/carried_glyphs.h"

#include <cmath>
#include <optional>

#include "host/document/cubic_extent.h"
#include "host/document/document_limits.h"
#include "host/document/glyph_extent.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

std::optional<platform::HostPoint> OnPage(const platform::HostMatrix& m, platform::HostPoint p) {
  const double x = static_cast<double>(m.a) * p.h + static_cast<double>(m.c) * p.v + m.tx;
  const double y = static_cast<double>(m.b) * p.h + static_cast<double>(m.d) * p.v + m.ty;
  // The comparison is negated as a whole so that NaN, which fails every comparison, is refused
  // along with values out of range. It runs on doubles, before the narrowing to float.
  if (!(std::fabs(x) <= kMaxCoordinate && std::fabs(y) <= kMaxCoordinate)) return std::nullopt;
  return platform::HostPoint{static_cast<float>(x), static_cast<float>(y)};
}

std::optional<Segment> OnPage(const platform::HostMatrix& m, const Segment& s) {
  const auto anchor = OnPage(m, s.anchor);
  const auto in = OnPage(m, s.in);
  const auto out = OnPage(m, s.out);
  if (!anchor || !in || !out) return std::nullopt;
  return Segment{*anchor, *in, *out, s.corner};
}

// The run's paint applies to plain outlines, so the clip flag and the dashes are dropped from the
// copy.
PathStyle OutlineStyle(const TextRun& run) {
  PathStyle style = run.paint;
  style.clip = false;
  style.dashCount = 0;
  return style;
}

// One for the group, one for a glyph with a single contour, and contours plus one for a compound
// path. Glyphs of one and two contours need 1 + 1 + 3 = 5 objects.
std::size_t OutlineObjectCount(const std::vector<PageGlyph>& glyphs) {
  std::size_t count = 1;
  for (const PageGlyph& glyph : glyphs) count += glyph.contours.size() > 1 ? glyph.contours.size() + 1 : 1;
  return count;
}

platform::HostError BuildOutlines(Document& document, Art& group, const TextContent& text,
                                  std::vector<PageGlyph>& glyphs) {
  // The first child is the topmost, so appending from the last glyph backwards leaves the last
  // glyph on top.
  for (auto glyph = glyphs.rbegin(); glyph != glyphs.rend(); ++glyph) {
    const PathStyle style = OutlineStyle(text.runs[glyph->run]);
    Art* container = &group;
    if (glyph->contours.size() > 1) {
      if (platform::HostError e = document.AppendChild(group, platform::kArtTypeCompoundPath, &container))
        return e;
    }
    for (std::vector<Segment>& contour : glyph->contours) {
      Art* path = nullptr;
      if (platform::HostError e = document.AppendChild(*container, platform::kArtTypePath, &path)) return e;
      // The contours are moved out, so the glyph list is spent afterwards. An error leaves the
      // group partly built, for the caller to dispose of.
      if (platform::HostError e = document.SetPathSegments(*path, std::move(contour))) return e;
      path->path.closed = true;
      path->style = style;
    }
  }
  return platform::kNoError;
}

}  // namespace

// One glyph in any run is enough, even one without contours.
bool CarriesGlyphs(const TextContent& text) {
  for (const TextRun& run : text.runs) {
    if (!run.glyphs.empty()) return true;
  }
  return false;
}

std::size_t CarriedGlyphCount(const TextContent& text) {
  std::size_t count = 0;
  for (const TextRun& run : text.runs) count += run.glyphs.size();
  return count;
}

std::size_t CarriedSegmentCount(const TextContent& text) {
  std::size_t count = 0;
  for (const TextRun& run : text.runs) {
    for (const GlyphContours& glyph : run.glyphs) {
      for (const std::vector<Segment>& contour : glyph) count += contour.size();
    }
  }
  return count;
}

bool CarriedPageGlyphs(const TextContent& text, std::vector<PageGlyph>* glyphs) {
  glyphs->clear();
  for (std::size_t r = 0; r < text.runs.size(); ++r) {
    for (const GlyphContours& glyph : text.runs[r].glyphs) {
      // A glyph without contours draws nothing and is skipped, so the list can be shorter than
      // CarriedGlyphCount says.
      if (glyph.empty()) continue;
      PageGlyph& placed = glyphs->emplace_back();
      placed.run = r;
      placed.contours.reserve(glyph.size());
      for (const std::vector<Segment>& contour : glyph) {
        std::vector<Segment>& page = placed.contours.emplace_back();
        page.reserve(contour.size());
        for (const Segment& segment : contour) {
          const std::optional<Segment> landed = OnPage(text.matrix, segment);
          if (!landed) {
            // The glyphs placed so far are dropped, so a caller never sees half a text.
            glyphs->clear();
            return false;
          }
          page.push_back(*landed);
        }
      }
    }
  }
  return true;
}

platform::HostError ExpandCarriedText(Document& document, Art& text, Art** result) {
  if (text.type != platform::kArtTypeText) return platform::kBadParameterError;
  std::vector<PageGlyph> glyphs;
  // Placing every point before the document is touched means that outlines beyond the page need no
  // undoing.
  if (!CarriedPageGlyphs(text.text, &glyphs)) return platform::kBadParameterError;
  document.ReserveArt(OutlineObjectCount(glyphs));
  Art* group = nullptr;
  if (platform::HostError e = document.NewArt(platform::kArtTypeGroup, platform::kPlaceAbove, text, &group))
    return e;
  group->attributes = text.attributes;
  // The text is still in place here, so disposing of the new group is enough to undo a failed
  // build.
  if (platform::HostError e = BuildOutlines(document, *group, text.text, glyphs)) {
    document.DisposeArt(*group);
    return e;
  }
  // The text goes only now, since it served as the group's position and as the source of its
  // paints.
  document.DisposeArt(text);
  document.MarkModified();
  *result = group;
  return platform::kNoError;
}

bool CarriedTextBounds(const Art& text, platform::HostRect* bounds) {
  if (text.type != platform::kArtTypeText) return false;
  std::vector<PageGlyph> glyphs;
  if (!CarriedPageGlyphs(text.text, &glyphs)) return false;
  std::optional<Extent> total;
  // The total stays empty when no glyph has contours.
  for (const PageGlyph& glyph : glyphs) IncludeGlyph(total, glyph.contours, text.text.runs[glyph.run].paint);
  return ExtentToBounds(total, bounds);
}

}  // namespace zelta::host
