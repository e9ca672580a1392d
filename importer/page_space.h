#pragma once
// From MuPDF's device space (points, y down, the page's top-left corner where its bounds
// start) into the host's page coordinates (points, y up, origin at the bottom-left corner).
#include <optional>

#include <mupdf/fitz.h>

#include "platform/host_types.h"

namespace zelta::importer {

struct PageSpace {
  fz_rect bounds{0, 0, 0, 0};  // the page in device space

  // None when the point is not finite or beyond the host's coordinate limits.
  std::optional<platform::HostPoint> ToHost(fz_point device) const;
  // The matrix that carries device space into page coordinates.
  fz_matrix ToHostMatrix() const;
};

}  // namespace zelta::importer
