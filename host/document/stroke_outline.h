#pragma once
// The area a stroke paints, as one closed polygon, for art that needs a stroke's area as a
// path (a clipping path for paint that a stroke cannot carry).
//
// The stroke is drawn as the host's renderer draws it: the line's width centred on the
// polyline of the path (curves flattened, see path_flattening.h), butt caps, mitre joins
// with a mitre limit of 4 (a bevel beyond it). The polygon runs along the left side of the
// line, across the end, back along the right side and across the start. On the inner side
// of a join the two sides meet at their crossing when it lies within the nearer halves of
// both pieces; otherwise the side runs through the vertex itself (a sharp turn on short
// pieces), which the non-zero rule fills correctly.
//
// A closed path gives a ring: the left loop, a bridge across the line at the middle of the
// first piece, the right loop in the opposite sense and the bridge back; the bridge encloses
// nothing, so the inside of the ring stays open under either fill rule. Where a stroke
// crosses itself the sides overlap: the non-zero rule fills the crossing, the even-odd rule
// leaves it open.
#include <vector>

#include "host/document/cubic_extent.h"
#include "host/document/path_flattening.h"

namespace zelta::host {

inline constexpr double kStrokeMitreLimit = 4.0;

// Empty when the stroke paints nothing (fewer than two distinct points, or no width).
std::vector<PlanePoint> StrokeOutline(const Polyline& line, double width,
                                      double mitreLimit = kStrokeMitreLimit);

}  // namespace zelta::host
