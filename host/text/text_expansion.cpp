/*
 * Replaces text art by path art, or measures the same outlines without creating any art. Text for
 * which CarriesGlyphs holds goes to separate functions; other text is outlined through OutlineText
 * and the engine's fonts. Expansion builds the complete group beside the text and disposes of the
 * text last, so a failure on the way is undone by dropping the group.
 */
#include "host/text/text_expansion.h"

#include <optional>

#include "host/document/carried_glyphs.h"
#include "host/document/cubic_extent.h"
#include "host/document/glyph_extent.h"
#include "host/text/text_outlines.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

// Keeps the run's paint but clears the clip flag and the dashes, so the stroke is solid.
PathStyle OutlineStyle(const TextRun& run) {
  PathStyle style = run.paint;
  style.clip = false;
  style.dashCount = 0;
  return style;
}

// The group, one path per contour and a compound path for each glyph of several.
std::size_t OutlineObjectCount(const TextOutlines& outlines) {
  // A glyph with one contour adds 1 and a glyph with two adds 3, which with the group makes 5. The
  // count mirrors what BuildOutlines creates, so the two must change together.
  std::size_t count = 1;
  for (const PlacedGlyph& glyph : outlines.glyphs) {
    const std::size_t contours = glyph.outline->contours.size();
    count += contours > 1 ? contours + 1 : contours;
  }
  return count;
}

// An error can leave an unfinished path in the container; the cleanup is left to ExpandTextArt,
// which disposes of the whole group.
platform::HostError AppendContour(Document& document, Art& container, const std::vector<Segment>& contour,
                                  const GlyphPlacement& placement, const PathStyle& style) {
  Art* path = nullptr;
  if (platform::HostError e = document.AppendChild(container, platform::kArtTypePath, &path)) return e;
  std::vector<Segment> segments;
  segments.reserve(contour.size());
  for (const Segment& segment : contour) segments.push_back(placement(segment));
  if (platform::HostError e = document.SetPathSegments(*path, std::move(segments))) return e;
  path->path.closed = true;
  path->style = style;
  return platform::kNoError;
}

platform::HostError BuildOutlines(Document& document, Art& group, const TextContent& text,
                                  const TextOutlines& outlines) {
  // Every run gets a style, even one that sets no glyphs, so that a glyph's run index can be used
  // here directly.
  std::vector<PathStyle> styles;
  styles.reserve(text.runs.size());
  for (const TextRun& run : text.runs) styles.push_back(OutlineStyle(run));
  // Glyphs are appended from last to first because the first child is the topmost: for "ab", b is
  // appended before a and lies above it.
  for (auto glyph = outlines.glyphs.rbegin(); glyph != outlines.glyphs.rend(); ++glyph) {
    const GlyphContours& contours = glyph->outline->contours;
    const PathStyle& style = styles[glyph->run];
    Art* container = &group;
    // A single contour needs no compound path and goes straight into the group.
    if (contours.size() > 1) {
      if (platform::HostError e = document.AppendChild(group, platform::kArtTypeCompoundPath, &container))
        return e;
    }
    for (const std::vector<Segment>& contour : contours) {
      if (platform::HostError e = AppendContour(document, *container, contour, glyph->placement, style))
        return e;
    }
  }
  return platform::kNoError;
}

}  // namespace

platform::HostError ExpandTextArt(TextEngine& engine, Document& document, Art& text, Art** result) {
  if (text.type != platform::kArtTypeText) return platform::kBadParameterError;
  if (CarriesGlyphs(text.text)) return ExpandCarriedText(document, text, result);
  const TextOutlines outlines = OutlineText(engine, text.text);
  if (outlines.error != platform::kNoError) return outlines.error;
  document.ReserveArt(OutlineObjectCount(outlines));
  Art* group = nullptr;
  // The text is the reference for the group's place in the stacking order, so it has to exist
  // until the group has been made.
  if (platform::HostError e = document.NewArt(platform::kArtTypeGroup, platform::kPlaceAbove, text, &group))
    return e;
  group->attributes = text.attributes;
  if (platform::HostError e = BuildOutlines(document, *group, text.text, outlines)) {
    document.DisposeArt(*group);
    return e;
  }
  // From here the text reference must not be used; its attributes were copied and its runs read
  // before this point.
  document.DisposeArt(text);
  document.MarkModified();
  *result = group;
  return platform::kNoError;
}

bool TextArtBounds(TextEngine& engine, const Art& text, platform::HostRect* bounds) {
  if (text.type != platform::kArtTypeText) return false;
  if (CarriesGlyphs(text.text)) return CarriedTextBounds(text, bounds);
  // The error needs no check: a failed result holds no glyphs, so total stays unset, just as for
  // text that draws nothing.
  const TextOutlines outlines = OutlineText(engine, text.text);
  std::optional<Extent> total;
  // The run's paint goes along because a stroke widens the glyph's extent beyond its contours.
  for (const PlacedGlyph& glyph : outlines.glyphs) IncludeGlyph(total, PageContours(glyph), text.text.runs[glyph.run].paint);
  return ExtentToBounds(total, bounds);
}

}  // namespace zelta::host
