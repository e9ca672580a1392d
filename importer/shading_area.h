#pragma once
// The outlines a shading is painted in: convex polygons cut by half-planes (where a shading
// that does not extend ends) and circles of a radial shading, as host paths on the page.
#include <optional>
#include <vector>

#include <mupdf/fitz.h>

#include "host/document/art.h"
#include "importer/gradient_frame.h"

namespace zelta::importer {

// The part of a convex polygon where dot(p, normal) <= offset.
std::vector<fz_point> CutByHalfPlane(const std::vector<fz_point>& polygon, fz_point normal, double offset);

// The part of a convex polygon (in shading space) that toPage carries into the rectangle.
std::vector<fz_point> CutToRect(const std::vector<fz_point>& polygon, fz_matrix toPage, fz_rect rect);

// The polygon's corners mapped by toPage, as a closed path of corners. None when a corner
// lands beyond the host's coordinate limits or the polygon has fewer than three corners.
std::optional<host::PathGeometry> PolygonPath(const std::vector<fz_point>& polygon, fz_matrix toPage);

// A circle of shading space mapped by toPage (an ellipse, in general), as four cubic curves.
std::optional<host::PathGeometry> CirclePath(Circle circle, fz_matrix toPage);

}  // namespace zelta::importer
