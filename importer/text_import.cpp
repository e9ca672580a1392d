/*
 * Turns MuPDF text into host text objects or into bare outlines for a clip, walking the spans and
 * their items in order. Both ways place a glyph by putting the item's position into the span's
 * matrix and applying the page transform, so outlines arrive already on the page and are converted
 * with an identity matrix. They differ on failure: ImportText leaves out the glyph or span with a
 * warning and goes on, while TextOutlines gives up on the whole text.
 */
#include "importer/text_import.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

#include "host/document/document_limits.h"
#include "importer/path_geometry.h"
#include "importer/utf8_text.h"

namespace zelta::importer {
namespace {

// Values that are no Unicode character, such as the -1 MuPDF gives a glyph without a character of
// its own, add nothing, which keeps out valid UTF-8. U+20AC takes the three-byte branch and
// becomes E2 82 AC.
void AppendUtf8(std::string& out, int code) {
  if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return;
  const auto unit = [&](int value) { out.push_back(static_cast<char>(value)); };
  if (code < 0x80) {
    unit(code);
  } else if (code < 0x800) {
    unit(0xC0 | (code >> 6));
    unit(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    unit(0xE0 | (code >> 12));
    unit(0x80 | ((code >> 6) & 0x3F));
    unit(0x80 | (code & 0x3F));
  } else {
    unit(0xF0 | (code >> 18));
    unit(0x80 | ((code >> 12) & 0x3F));
    unit(0x80 | ((code >> 6) & 0x3F));
    unit(0x80 | (code & 0x3F));
  }
}

std::string FontStyle(fz_context* context, fz_font* font) {
  const bool bold = fz_font_is_bold(context, font) != 0;
  const bool italic = fz_font_is_italic(context, font) != 0;
  if (bold && italic) return "Bold Italic";
  if (bold) return "Bold";
  if (italic) return "Italic";
  return "";
}

// MuPDF names subset fonts "ABCDEF+Name"; the family is the name. The font MuPDF stands in
// for one the page names but does not have has no name, and the host needs one.
std::string FontFamily(fz_context* context, fz_font* font) {
  std::string name = ValidUtf8(fz_font_name(context, font));
  const std::size_t plus = name.find('+');
  // Only a plus at index 6 marks a subset tag, so "C+Sans" stays whole. A bare "ABCDEF+" leaves an
  // empty name, which the next line replaces.
  if (plus == 6) name.erase(0, plus + 1);
  if (name.empty()) name = "Unnamed font";
  return TruncatedUtf8(std::move(name), host::kMaxNameBytes);
}

float FontSize(fz_matrix trm, fz_matrix ctm) {
  // The expansion is the square root of the matrix's area scale: a 10 point font stretched four
  // times in height alone covers 10 x 40 and counts as 20 points.
  const double size = fz_matrix_expansion(fz_concat(trm, ctm));
  // This comes before the clamp because a NaN would pass through it.
  if (!std::isfinite(size)) return static_cast<float>(host::kMinFontSize);
  return static_cast<float>(std::clamp(size, host::kMinFontSize, host::kMaxFontSize));
}

// Null for a glyph without outline; *failed when MuPDF cannot read it.
fz_path* OutlinePath(fz_context* context, fz_font* font, int gid, fz_matrix device, bool* failed) {
  fz_path* volatile path = nullptr;  // set between MuPDF's setjmp and a possible jump
  fz_try(context) { path = fz_outline_glyph(context, font, gid, device); }
  // MuPDF's error ends here as a flag, so its jump never crosses the callers' C++ objects. A path
  // that is returned belongs to the caller, who must drop it.
  fz_catch(context) { *failed = true; }
  return path;
}

// The glyph's outline in page coordinates less origin; none when it lands beyond the page.
std::optional<host::GlyphContours> GlyphOutline(fz_context* context, fz_font* font, int gid, fz_matrix device,
                                                const PageSpace& space, platform::HostPoint origin) {
  bool failed = false;
  fz_path* path = OutlinePath(context, font, gid, device, &failed);
  // None means the glyph is lost; the empty contours below mean it was read and has nothing to
  // draw, and it stays in the run.
  if (failed) return std::nullopt;
  if (path == nullptr) return host::GlyphContours{};  // a glyph that draws nothing (a space)
  std::optional<std::vector<host::PathGeometry>> subpaths = SubpathsOf(context, path, fz_identity, space);
  // Dropped before the result is looked at, so that both outcomes release the path.
  fz_drop_path(context, path);
  if (!subpaths) return std::nullopt;
  host::GlyphContours contours;
  for (host::PathGeometry& subpath : *subpaths) {
    if (subpath.segments.empty()) continue;
    for (host::Segment& s : subpath.segments) {
      // The handles are positions like the anchor, not offsets from it, so all three points move:
      // 310.5 with the origin at 300 becomes 10.5.
      for (platform::HostPoint* p : {&s.anchor, &s.in, &s.out}) {
        p->h = static_cast<float>(static_cast<double>(p->h) - origin.h);
        p->v = static_cast<float>(static_cast<double>(p->v) - origin.v);
      }
    }
    contours.push_back(std::move(subpath.segments));
  }
  return contours;
}

std::optional<host::TextContent> ImportSpan(fz_context* context, const fz_text_span& span, fz_matrix ctm,
                                            const PageSpace& space, WarningList& warnings) {
  // An item with a negative gid carries a character but no glyph, so it cannot give the text its
  // position.
  const fz_text_item* first = std::find_if(span.items, span.items + span.len,
                                           [](const fz_text_item& item) { return item.gid >= 0; });
  if (first == span.items + span.len) return std::nullopt;
  const std::optional<platform::HostPoint> origin =
      space.ToHost(fz_transform_point(fz_make_point(first->x, first->y), ctm));
  if (!origin) {
    warnings.Add("text beyond the host's coordinate limits was left out");
    return std::nullopt;
  }
  host::TextContent content;
  // Only the translation is set, since scale, slant and rotation are already in the outlines.
  content.matrix.tx = origin->h;
  content.matrix.ty = origin->v;
  host::TextRun& run = content.runs.emplace_back();
  run.fontFamily = FontFamily(context, span.font);
  run.fontStyle = FontStyle(context, span.font);
  run.fontSize = FontSize(span.trm, ctm);
  for (const fz_text_item* item = span.items; item != span.items + span.len; ++item) {
    // Added before the glyph test so that a ligature keeps its letters: "fi" drawn as one glyph
    // gives two characters and one outline. Characters and glyphs therefore cannot be paired by
    // index.
    AppendUtf8(run.characters, item->ucs);
    if (item->gid < 0) continue;
    fz_matrix trm = span.trm;
    trm.e = item->x;
    trm.f = item->y;
    std::optional<host::GlyphContours> glyph =
        GlyphOutline(context, span.font, item->gid, fz_concat(trm, ctm), space, *origin);
    if (!glyph || glyph->size() > host::kMaxGlyphContours) {
      warnings.Add("a glyph beyond the host's limits (coordinates, contours or segments) was left out");
      // The character was already added and stays, although its outline is missing.
      continue;
    }
    run.glyphs.push_back(std::move(*glyph));
  }
  // The characters are counted in UTF-8 bytes, so 1000 euro signs count as 3000.
  if (run.glyphs.size() > host::kMaxTextGlyphs || run.characters.size() > host::kMaxTextBytes) {
    warnings.Add("text of more than " + std::to_string(host::kMaxTextGlyphs) + " glyphs or bytes in one span was left out");
    return std::nullopt;
  }
  // A span that had glyphs at the start can still have lost all of them to the limits.
  if (run.glyphs.empty()) return std::nullopt;
  return content;
}

}  // namespace

// The contours stay in page coordinates, with no origin taken off. When none is returned, outlines
// gathered from earlier glyphs are discarded and why points to a string literal, which nobody has
// to free.
std::optional<std::vector<host::PathGeometry>> TextOutlines(fz_context* context, const fz_text* text, fz_matrix ctm,
                                                            const PageSpace& space, const char** why) {
  std::vector<host::PathGeometry> outlines;
  for (const fz_text_span* span = text->head; span != nullptr; span = span->next) {
    if (fz_font_t3_procs(context, span->font) != nullptr) {
      *why = "Type 3 text";
      return std::nullopt;
    }
    for (const fz_text_item* item = span->items; item != span->items + span->len; ++item) {
      if (item->gid < 0) continue;
      fz_matrix trm = span->trm;
      trm.e = item->x;
      trm.f = item->y;
      bool failed = false;
      fz_path* path = OutlinePath(context, span->font, item->gid, fz_concat(trm, ctm), &failed);
      if (failed) {
        *why = "text whose glyphs MuPDF cannot outline";
        return std::nullopt;
      }
      if (path == nullptr) continue;  // a glyph that draws nothing
      std::optional<std::vector<host::PathGeometry>> contours = SubpathsOf(context, path, fz_identity, space);
      fz_drop_path(context, path);
      if (!contours) {
        *why = "text beyond the host's coordinate limits";
        return std::nullopt;
      }
      for (host::PathGeometry& contour : *contours) contour.closed = true;
      // Called once per glyph, not per contour or for the whole text: the inner contour of an "o"
      // must keep winding against the outer one to remain a hole, while overlapping glyphs must
      // wind alike to add up.
      TurnCounterclockwise(*contours);
      outlines.insert(outlines.end(), std::make_move_iterator(contours->begin()),
                      std::make_move_iterator(contours->end()));
    }
  }
  return outlines;
}

// Texts keep the order of their spans, but there may be fewer of them, so their indices need not
// match.
std::vector<host::TextContent> ImportText(fz_context* context, const fz_text* text, fz_matrix ctm,
                                          const PageSpace& space, WarningList& warnings) {
  std::vector<host::TextContent> texts;
  for (const fz_text_span* span = text->head; span != nullptr; span = span->next) {
    if (std::optional<host::TextContent> content = ImportSpan(context, *span, ctm, space, warnings))
      texts.push_back(std::move(*content));
  }
  return texts;
}

}  // namespace zelta::importer
