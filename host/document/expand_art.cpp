/*
 * Checks a request to expand one piece of art, sends it to the expansion for its type and puts the
 * result in the source's place. BuildResult's expansions set their result directly above the
 * source and leave the source standing, so ExpandArt disposes it only once one has succeeded. Text
 * returns early, because its expansions take over the whole replacement. A null result without an
 * error means that there was nothing to expand.
 */
#include "host/document/expand_art.h"

#include "host/document/carried_glyphs.h"
#include "host/document/expand_path_paint.h"
#include "host/document/expand_plugin_art.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

bool IsCompoundMember(const Art& art) {
  return art.parent != nullptr && art.parent->type == platform::kArtTypeCompoundPath;
}

// kExpandStroke alone passes the test against these flags but expands nothing, since KindOfPaint
// also needs the pattern or gradient flag; the art then comes back unchanged.
constexpr std::int32_t kPathFlags =
    platform::kExpandStroke | platform::kExpandPattern | platform::kExpandGradientToPaths;

HostError BuildResult(Document& document, Art& art, std::int32_t flags, Art** result) {
  if (art.type == platform::kArtTypePluginArt) {
    if ((flags & platform::kExpandPluginArt) == 0) return platform::kBadParameterError;
    return ExpandPluginArt(document, art, result);
  }
  if (IsPathType(art.type) || art.type == platform::kArtTypeCompoundPath) {
    if ((flags & kPathFlags) == 0) return platform::kBadParameterError;
    PaintExpansion expansion;
    expansion.patterns = (flags & platform::kExpandPattern) != 0;
    expansion.manyStops = (flags & platform::kExpandGradientToPaths) != 0;
    expansion.strokes = (flags & platform::kExpandStroke) != 0;
    return ExpandPathPaint(document, art, expansion, result);
  }
  return platform::kBadParameterError;
}

}  // namespace

HostError ExpandArt(Document& document, Art& art, std::int32_t flags, TextExpansion expandText,
                    Art** result) {
  *result = nullptr;
  if (art.layer == nullptr || document.FindLayer(art.layer) == nullptr) return platform::kBadParameterError;
  if ((flags & ~kServedExpandFlags) != 0) return platform::kBadParameterError;
  if (art.type == platform::kArtTypeText) {
    if ((flags & platform::kExpandText) == 0) return platform::kBadParameterError;
    if (CarriesGlyphs(art.text)) return ExpandCarriedText(document, art, result);
    if (expandText == nullptr) return platform::kCantHappenError;
    return expandText(document, art, result);
  }
  // A member of a compound path is painted as part of the compound shape: the whole compound
  // path is expanded and replaced, members and all.
  Art& target = IsCompoundMember(art) ? *art.parent : art;
  Art* built = nullptr;
  if (HostError e = BuildResult(document, target, flags, &built)) return e;
  // For a member of a compound path that stays as it is, the result is the member, not its parent.
  if (built == nullptr) {
    *result = &art;
    return platform::kNoError;
  }
  // Copied while target still exists.
  built->attributes = target.attributes;
  built->name = target.name;
  document.DisposeArt(target);
  *result = built;
  return platform::kNoError;
}

}  // namespace zelta::host
