#include "importer/page_primer.h"

#include <cmath>

namespace zelta::importer {
namespace {

constexpr float kPrimerRed = 1.0f / 255.0f;
constexpr float kPrimerGreen = 2.0f / 255.0f;
constexpr float kPrimerBlue = 3.0f / 255.0f;
constexpr float kPrimerAlpha = 1.0f / 255.0f;
constexpr float kColourTolerance = 0.25f / 255.0f;  // PDF writes a few decimals
constexpr float kEdgeTolerance = 0.01f;             // points

bool Near(float value, float expected) { return std::fabs(value - expected) <= kColourTolerance; }

// Collects a path's points, counting the commands, to recognise a rectangle.
struct RectangleWalk {
  fz_point points[5]{};
  int count = 0;
  bool other = false;  // a curve, or more than one rectangle
};

void WalkMove(fz_context*, void* arg, float x, float y) {
  auto* walk = static_cast<RectangleWalk*>(arg);
  if (walk->count != 0) walk->other = true;
  else walk->points[walk->count++] = {x, y};
}

void WalkLine(fz_context*, void* arg, float x, float y) {
  auto* walk = static_cast<RectangleWalk*>(arg);
  if (walk->count >= 5) walk->other = true;
  else walk->points[walk->count++] = {x, y};
}

void WalkCurve(fz_context*, void* arg, float, float, float, float, float, float) {
  static_cast<RectangleWalk*>(arg)->other = true;
}

void WalkClose(fz_context*, void*) {}

void WalkRect(fz_context*, void* arg, float x0, float y0, float x1, float y1) {
  auto* walk = static_cast<RectangleWalk*>(arg);
  if (walk->count != 0) {
    walk->other = true;
    return;
  }
  walk->points[0] = {x0, y0};
  walk->points[1] = {x1, y0};
  walk->points[2] = {x1, y1};
  walk->points[3] = {x0, y1};
  walk->count = 4;
}

}  // namespace

void PrimePage(cairo_t* cairo, double width, double height) {
  cairo_save(cairo);
  cairo_set_source_rgba(cairo, kPrimerRed, kPrimerGreen, kPrimerBlue, kPrimerAlpha);
  cairo_rectangle(cairo, 0.0, 0.0, width, height);
  cairo_fill(cairo);
  cairo_restore(cairo);
}

bool IsPagePrimer(fz_context* context, const fz_path* path, fz_matrix ctm, fz_colorspace* space, const float* color,
                  float alpha, fz_rect page) {
  if (!Near(alpha, kPrimerAlpha) || space == nullptr || fz_colorspace_n(context, space) != 3 ||
      fz_colorspace_type(context, space) != FZ_COLORSPACE_RGB) {
    return false;
  }
  if (!Near(color[0], kPrimerRed) || !Near(color[1], kPrimerGreen) || !Near(color[2], kPrimerBlue)) return false;
  fz_path_walker walker{};
  walker.moveto = WalkMove;
  walker.lineto = WalkLine;
  walker.curveto = WalkCurve;
  walker.closepath = WalkClose;
  walker.rectto = WalkRect;
  RectangleWalk walk;
  fz_walk_path(context, path, &walker, &walk);
  if (walk.other || walk.count < 4) return false;
  // Four corners on the page's corners, in any order (a closing point may repeat the first).
  for (int index = 0; index < walk.count; ++index) {
    const fz_point point = fz_transform_point(walk.points[index], ctm);
    const bool onX = std::fabs(point.x - page.x0) <= kEdgeTolerance || std::fabs(point.x - page.x1) <= kEdgeTolerance;
    const bool onY = std::fabs(point.y - page.y0) <= kEdgeTolerance || std::fabs(point.y - page.y1) <= kEdgeTolerance;
    if (!onX || !onY) return false;
  }
  const fz_rect bounds = fz_bound_path(context, path, nullptr, ctm);
  return std::fabs(bounds.x0 - page.x0) <= kEdgeTolerance && std::fabs(bounds.x1 - page.x1) <= kEdgeTolerance &&
         std::fabs(bounds.y0 - page.y0) <= kEdgeTolerance && std::fabs(bounds.y1 - page.y1) <= kEdgeTolerance;
}

}  // namespace zelta::importer
