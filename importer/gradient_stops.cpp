#include "importer/gradient_stops.h"

#include <cmath>
#include <limits>

namespace zelta::importer {
namespace {

// Whether the samples strictly between first and last lie within tolerance of the straight
// line between those two.
bool LineFits(const std::vector<ColorSample>& samples, std::size_t first, std::size_t last, float tolerance) {
  const ColorSample& from = samples[first];
  const ColorSample& to = samples[last];
  const double span = to.position - from.position;
  for (std::size_t index = first + 1; index < last; ++index) {
    const double share = span > 0.0 ? (samples[index].position - from.position) / span : 0.0;
    for (std::size_t c = 0; c < from.components.size(); ++c) {
      const double line = from.components[c] + share * (static_cast<double>(to.components[c]) - from.components[c]);
      if (!(std::fabs(line - samples[index].components[c]) <= tolerance)) return false;
    }
  }
  return true;
}

}  // namespace

std::vector<std::size_t> FewestStops(const std::vector<ColorSample>& samples, float tolerance) {
  const std::size_t count = samples.size();
  if (count <= 1) return count == 1 ? std::vector<std::size_t>{0} : std::vector<std::size_t>{};
  constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  // stops[j]: the fewest stops that end at sample j; from[j]: the stop before j on that way.
  std::vector<std::size_t> stops(count, kNone);
  std::vector<std::size_t> from(count, 0);
  stops[0] = 1;
  for (std::size_t last = 1; last < count; ++last) {
    for (std::size_t first = 0; first < last; ++first) {
      if (stops[first] + 1 >= stops[last]) continue;
      if (LineFits(samples, first, last, tolerance)) {
        stops[last] = stops[first] + 1;
        from[last] = first;
      }
    }
  }
  std::vector<std::size_t> kept(stops[count - 1]);
  std::size_t at = count - 1;
  for (std::size_t slot = kept.size(); slot-- > 0;) {
    kept[slot] = at;
    at = from[at];
  }
  return kept;
}

}  // namespace zelta::importer
