#pragma once
// Bounds of art as the user sees it.
//
// A path: the tight bounds of its curves (every segment from one anchor to the next, and for
// a closed path the closing segment from the last anchor back to the first), grown by half
// the stroke width on every side when the path is stroked. A single anchor gives its point.
// Raster art: its pixel rectangle carried into the page by its matrix (the four corners).
// A container (group, compound path, ...), plug-in art (its result art) and generic art (its
// private drawing): the union of the bounds of its children that are not hidden. A gradient
// mesh: the tight bounds of all its edge curves (none without a whole grid of patches). Text: the rectangle of its glyphs as the
// installed text service measures it (TheLibraryServices().textBounds), none without it.
// Art without geometry (an empty path, mesh or container, a container whose children are all
// hidden, placed art) gives the zero rectangle at the ruler origin.
//
// Bounds are reported relative to the ruler origin, left/top/right/bottom with top above
// bottom (y up). Rotated bounds are those of the art turned by the angle (radians,
// counterclockwise) about the ruler origin, measured along the axes.
#include <optional>

#include "host/document/art.h"
#include "host/document/cubic_extent.h"
#include "host/document/document.h"
#include "platform/host_types.h"

namespace zelta::host {

// The extent in the frame relative to origin, turned by angle; none without geometry.
std::optional<Extent> ArtExtent(const Art& art, platform::HostPoint origin, double angle);

platform::HostRect ArtBounds(const Document& document, const Art& art);
platform::HostRect RotatedArtBounds(const Document& document, const Art& art, double angle);

}  // namespace zelta::host
