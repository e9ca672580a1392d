#pragma once
// Text art made plain: its glyph outlines (text_outlines.h) as a group holding, for each
// glyph, a closed path when it has one contour and a compound path of a closed path per
// contour when it has several, painted with the fill and stroke of the glyph's run (no clip,
// solid). A compound path fills its members together even-odd, so a counter (the hole of an
// "o") is a hole whatever its direction; each glyph is filled by itself so that glyphs that
// overlap do not cut holes in each other. The group takes the text art's attributes and its place in the stacking order (it
// lies directly above where the text was); the last glyph is the group's topmost child, as
// it is drawn last when text is set. Text without any outline (spaces only, no runs) becomes
// an empty group.
#include "host/document/document.h"
#include "host/text/text_engine.h"
#include "platform/host_types.h"

namespace zelta::host {

// Replaces the text art; *result is the group. On failure nothing has changed: the text art
// is not text (kBadParameterError), finds no font, or reaches beyond the page
// (text_outlines.h), or the document has no room for the outlines (its limits' codes).
platform::HostError ExpandTextArt(TextEngine& engine, Document& document, Art& text, Art** result);

// The bounds of the outlines in page coordinates (left, top, right, bottom, top above
// bottom), each stroked glyph grown by half its stroke width; false when the text draws
// nothing (no outlines, or they cannot be made).
bool TextArtBounds(TextEngine& engine, const Art& text, platform::HostRect* bounds);

}  // namespace zelta::host
