#pragma once
// Affine maps in the host's matrix form: (x, y) -> (a x + c y + tx, b x + d y + ty), worked
// in double precision.
#include <optional>

#include "host/document/cubic_extent.h"
#include "platform/host_types.h"

namespace zelta::host {

PlanePoint MapPoint(const platform::HostMatrix& m, PlanePoint p);
platform::HostPoint MapHostPoint(const platform::HostMatrix& m, platform::HostPoint p);
// The map that applies first, then second.
platform::HostMatrix ThenApply(const platform::HostMatrix& first, const platform::HostMatrix& second);
platform::HostMatrix TranslationMatrix(double x, double y);
// None when the matrix squeezes the plane (or is not finite).
std::optional<platform::HostMatrix> InvertMatrix(const platform::HostMatrix& m);

}  // namespace zelta::host
