/*
 * Shifts by the page's left edge and measures heights up from its bottom edge, point by point with
 * a range check, or as a matrix without one.
 */
#include "importer/page_space.h"

#include <cmath>

#include "host/document/document_limits.h"

namespace zelta::importer {
namespace {

bool Holds(double value) { return std::isfinite(value) && std::fabs(value) <= host::kMaxCoordinate; }

}  // namespace

std::optional<platform::HostPoint> PageSpace::ToHost(fz_point device) const {
  const double x = static_cast<double>(device.x) - bounds.x0;
  const double y = static_cast<double>(bounds.y1) - device.y;
  if (!Holds(x) || !Holds(y)) return std::nullopt;
  return platform::HostPoint{static_cast<float>(x), static_cast<float>(y)};
}

// With bounds.y1 at 800, device y 100 becomes -100 + 800 = 700, as in ToHost.
fz_matrix PageSpace::ToHostMatrix() const { return fz_make_matrix(1, 0, 0, -1, -bounds.x0, bounds.y1); }

}  // namespace zelta::importer
