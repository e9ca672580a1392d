/*
 * Sorts a copy of a gradient's stops along the ramp and cuts it into runs of at most maxStops,
 * neighbouring runs sharing one stop.
 */
#include "host/document/gradient_split.h"

#include <algorithm>

namespace zelta::host {
namespace {

double Position(const GradientStop& stop) {
  return std::clamp(static_cast<double>(stop.rampPoint) / 100.0, 0.0, 1.0);
}

}  // namespace

std::vector<RampPiece> SplitRamp(const std::vector<GradientStop>& stops, std::size_t maxStops) {
  std::vector<GradientStop> sorted = stops;
  std::stable_sort(sorted.begin(), sorted.end(), [](const GradientStop& a, const GradientStop& b) {
    return Position(a) < Position(b);
  });
  std::vector<RampPiece> pieces;
  if (sorted.size() <= maxStops) {
    pieces.push_back({sorted, sorted.empty() ? 0.0 : Position(sorted.front())});
    return pieces;
  }
  // One less than maxStops because of the shared stop: 5 stops with maxStops 3 give stops 0 to 2
  // and 2 to 4. A maxStops of 1 would make the stride 0 and the loop endless.
  const std::size_t stride = maxStops - 1;
  for (std::size_t first = 0; first + 1 < sorted.size(); first += stride) {
    const std::size_t last = std::min(first + stride, sorted.size() - 1);
    pieces.push_back({std::vector<GradientStop>(sorted.begin() + static_cast<std::ptrdiff_t>(first),
                                                sorted.begin() + static_cast<std::ptrdiff_t>(last) + 1),
                      Position(sorted[first])});
  }
  return pieces;
}

}  // namespace zelta::host
