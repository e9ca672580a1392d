#pragma once
// The host's Expand: art the movie cannot carry replaced, in its place in the stacking order,
// by plain art that looks the same (docs/host-expand.md). The result takes the source's
// attributes and name and lies where the source lay; the source is disposed.
//
// Flags (platform/suites/ai_expand_suite.h) this host serves:
//   kExpandPluginArt          plug-in art into its result art (expand_plugin_art.h)
//   kExpandText               text art into outlines, through the text service
//   kExpandPattern            pattern paint into its tiles, clipped (expand_path_paint.h)
//   kExpandGradientToPaths    gradients of more than eight stops into bands of at most eight
//   kExpandStroke             the stroke's paint too (through the stroke's outline) where
//                             one of the two above applies to it; plain strokes stay strokes
//   kExpandMaintainAppearance accepted: every expansion here keeps the appearance
// A path or a compound path answers only to the three path flags: one with nothing they expand
// stays as it is. A compound path is painted as one shape, so expanding one of its members
// expands the compound path and replaces it (the members go with it).
#include <cstdint>

#include "host/document/document.h"
#include "platform/suites/ai_expand_suite.h"

namespace zelta::host {

inline constexpr std::int32_t kServedExpandFlags =
    platform::kExpandPluginArt | platform::kExpandText | platform::kExpandStroke |
    platform::kExpandPattern | platform::kExpandGradientToPaths |
    platform::kExpandMaintainAppearance;

// Replaces text art by its outlines (the text is disposed, *result the new art).
using TextExpansion = platform::HostError (*)(Document& document, Art& text, Art** result);

// *result is the art that now stands where art (or, for a member, its compound path) stood;
// art itself when nothing changed. kBadParameterError for art outside the document's layers,
// flags this host does not serve, art of a type the flags do not name, and paint that cannot
// be expanded (a radial gradient whose highlight lies on or beyond its outer circle, a pattern
// whose tile size is not positive or whose matrix squeezes the plane, a compound path whose
// members hold more segments together than one path can); kCantHappenError for text without
// a text service; kOutOfMemoryError when the result does not fit in the document. On any
// failure the document is as it was.
platform::HostError ExpandArt(Document& document, Art& art, std::int32_t flags,
                              TextExpansion expandText, Art** result);

}  // namespace zelta::host
