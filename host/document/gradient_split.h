#pragma once
// A gradient's ramp cut into pieces of a few stops each. The stops are taken in ramp order
// (positions clamped to 0..100 %, ties kept in their order), as the gradient is drawn; each
// piece ends with the stop that the next piece starts with, so the pieces agree where they
// meet, and between its first and last stop a piece is the same ramp as the whole. A
// stop's midpoint shapes the run after it, which lies in the piece the stop starts or
// continues.
#include <cstddef>
#include <vector>

#include "host/document/paint.h"

namespace zelta::host {

struct RampPiece {
  std::vector<GradientStop> stops;
  double start = 0.0;  // the first stop's clamped position, 0..1
};

// One piece for a gradient of at most maxStops stops (maxStops at least 2).
std::vector<RampPiece> SplitRamp(const std::vector<GradientStop>& stops, std::size_t maxStops);

}  // namespace zelta::host
