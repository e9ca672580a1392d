#pragma once
// The colour a gradient paint shows at a page point, computed directly from its definition
// (frame, ramp, midpoints, padding), independent of how the host expands or draws it. Stops
// must be RGB or grey.
#include <array>
#include <optional>

#include "host/document/cubic_extent.h"
#include "host/document/paint.h"

namespace zelta::host {

using Rgb = std::array<double, 3>;

std::optional<Rgb> GradientColourAt(const GradientPaint& paint, PlanePoint page);

}  // namespace zelta::host
