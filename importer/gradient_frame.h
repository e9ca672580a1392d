#pragma once
// Where a host gradient lies for a PDF axial or radial shading: the host's gradient paint
// (origin, angle, length, matrix, highlight) and where the shading's parameter t = 0 and
// t = 1 fall on the host's ramp (0 to 1). The host draws a linear ramp from the origin along
// the angle for the length, and a radial one from a point at highlight x length along the
// angle (radius 0) out to the circle of that length around the origin, both in the frame the
// matrix carries onto the page (translated to the origin), both padded beyond their ends.
#include <optional>

#include <mupdf/fitz.h>

#include "platform/host_types.h"

namespace zelta::importer {

struct GradientFrame {
  platform::HostPoint origin{0.0f, 0.0f};
  float angle = 0.0f;   // degrees
  float length = 0.0f;  // points: the matrix keeps areas (its determinant is ±1)
  platform::HostMatrix matrix{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
  float highlight = 0.0f;
  double rampAtStart = 0.0;  // the ramp's position of t = 0
  double rampAtEnd = 1.0;    // and of t = 1
};

struct Circle {
  fz_point centre{0, 0};
  float radius = 0;
};

// toPage carries the shading's space onto the page. None when the axis has no length, or the
// gradient lands beyond the host's limits.
std::optional<GradientFrame> AxialFrame(fz_point start, fz_point end, fz_matrix toPage);

// None also for circles of one radius (a cylinder) and for a smaller circle reaching outside
// the larger one's (a cone): the host's radial ramp has its highlight inside its circle.
std::optional<GradientFrame> RadialFrame(Circle start, Circle end, fz_matrix toPage);

}  // namespace zelta::importer
