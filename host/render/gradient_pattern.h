#pragma once
// Gradient paint as the host lays it out, as a Cairo pattern in page coordinates.
//
// The gradient's own frame starts at the paint's origin: a linear gradient runs from there
// (its first stop) along the angle (degrees, counterclockwise) for its length (its last
// stop); a radial gradient has its outer circle (the last stop) centred there with the
// length as radius, and its first stop at the highlight, highlight factor x length from
// the centre along the angle. The matrix's factors a..d turn and scale that frame about
// the origin and its tx, ty move it. Beyond the ends the end colours continue.
//
// Stops sit at their ramp positions (in ramp order); a midpoint other than 50 puts the
// even mix of a stop and the next at that share of the way between them.
#include "host/document/paint.h"
#include "host/render/cairo_handles.h"

namespace zelta::host {

// Null for paint without a gradient or without a stop that has an RGB colour.
CairoPattern GradientPattern(const GradientPaint& paint);

}  // namespace zelta::host
