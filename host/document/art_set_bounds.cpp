/*
 * Unites the visible extents of a list of art in page coordinates, walking down through containers
 * and skipping a hidden branch whole. Paths, rasters and meshes go to ArtExtent with a zero origin
 * and no turn. Text without carried glyphs is measured by the source the caller passes, not by the
 * installed service.
 */
#include "host/document/art_set_bounds.h"

#include "host/document/art_bounds.h"
#include "host/document/carried_glyphs.h"
#include "host/document/clip_group.h"

namespace zelta::host {
namespace {

bool IsHidden(const Art& art) { return (art.attributes & platform::kArtHidden) != 0; }

std::optional<Extent> TextExtent(const Art& text, TextBoundsSource textBounds) {
  platform::HostRect rect{};
  if (CarriesGlyphs(text.text)) {
    if (!CarriedTextBounds(text, &rect)) return std::nullopt;
  } else if (textBounds == nullptr || !textBounds(text, &rect)) {
    return std::nullopt;
  }
  // Extent takes both minima before both maxima, so bottom comes before top.
  return Extent{rect.left, rect.bottom, rect.right, rect.top};
}

std::optional<Extent> VisibleExtent(const Art& art, bool clipped, TextBoundsSource textBounds) {
  if (IsHidden(art)) return std::nullopt;
  if (art.type == platform::kArtTypeText) return TextExtent(art, textBounds);
  if (clipped) {
    // The clipping path's extent is final: if it has no geometry, neither has the group, and the
    // children are not consulted.
    if (const Art* clipping = ClippingPathOf(art)) return ArtExtent(*clipping, {0.0f, 0.0f}, 0.0);
  }
  if (IsPathType(art.type) || art.type == platform::kArtTypeRaster || art.type == platform::kArtTypeMesh)
    return ArtExtent(art, {0.0f, 0.0f}, 0.0);
  std::optional<Extent> extent;
  // Nesting is limited, so the recursion is shallow.
  for (const Art* child = art.firstChild; child != nullptr; child = child->next) {
    if (const std::optional<Extent> childExtent = VisibleExtent(*child, clipped, textBounds))
      Include(extent, *childExtent);
  }
  return extent;
}

}  // namespace

std::optional<Extent> ArtSetExtent(const std::vector<const Art*>& members, bool clipped,
                                   TextBoundsSource textBounds) {
  std::optional<Extent> extent;
  // Each pointer must name live art, as it is dereferenced directly. A member listed twice changes
  // nothing in a union.
  for (const Art* member : members) {
    if (const std::optional<Extent> memberExtent = VisibleExtent(*member, clipped, textBounds))
      Include(extent, *memberExtent);
  }
  return extent;
}

}  // namespace zelta::host
