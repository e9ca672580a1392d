/*
 * Draws a nearly transparent rectangle over a page and recognises it again when it comes back
 * through MuPDF. Both halves share the constants below, so a change of colour or alpha reaches
 * both. The test goes from colour to corners to bounds and gives up at the first mismatch.
 */
#include "importer/page_primer.h"

#include <cmath>
#include <optional>

#include "importer/path_geometry.h"

namespace zelta::importer {
namespace {

constexpr float kPrimerRed = 1.0f / 255.0f;
constexpr float kPrimerGreen = 2.0f / 255.0f;
constexpr float kPrimerBlue = 3.0f / 255.0f;
constexpr float kPrimerAlpha = 1.0f / 255.0f;
// A quarter of one 1/255 step, so 2/255 is not taken for 1/255 or 3/255.
constexpr float kColourTolerance = 0.25f / 255.0f;  // PDF writes a few decimals
constexpr float kEdgeTolerance = 0.01f;             // points

bool Near(float value, float expected) { return std::fabs(value - expected) <= kColourTolerance; }

}  // namespace

void PrimePage(cairo_t* cairo, double width, double height) {
  // Save and restore give the caller back its own source colour.
  cairo_save(cairo);
  cairo_set_source_rgba(cairo, kPrimerRed, kPrimerGreen, kPrimerBlue, kPrimerAlpha);
  cairo_rectangle(cairo, 0.0, 0.0, width, height);
  cairo_fill(cairo);
  cairo_restore(cairo);
}

bool IsPagePrimer(fz_context* context, const fz_path* path, fz_matrix ctm, fz_colorspace* space, const float* color,
                  float alpha, fz_rect page) {
  // Makes sure of three components before color[0] to color[2] are read below.
  if (!Near(alpha, kPrimerAlpha) || space == nullptr || fz_colorspace_n(context, space) != 3 ||
      fz_colorspace_type(context, space) != FZ_COLORSPACE_RGB) {
    return false;
  }
  if (!Near(color[0], kPrimerRed) || !Near(color[1], kPrimerGreen) || !Near(color[2], kPrimerBlue)) return false;
  const std::optional<QuadrilateralCorners> corners = QuadrilateralCornersOf(context, path);
  if (!corners) return false;
  // Its four corners on the page's corners, in any order.
  for (const fz_point corner : *corners) {
    const fz_point point = fz_transform_point(corner, ctm);
    const bool onX = std::fabs(point.x - page.x0) <= kEdgeTolerance || std::fabs(point.x - page.x1) <= kEdgeTolerance;
    const bool onY = std::fabs(point.y - page.y0) <= kEdgeTolerance || std::fabs(point.y - page.y1) <= kEdgeTolerance;
    if (!onX || !onY) return false;
  }
  // Four corners that all lie on one side of the page pass the loop above; the bounds must reach
  // all four sides too.
  const fz_rect bounds = fz_bound_path(context, path, nullptr, ctm);
  return std::fabs(bounds.x0 - page.x0) <= kEdgeTolerance && std::fabs(bounds.x1 - page.x1) <= kEdgeTolerance &&
         std::fabs(bounds.y0 - page.y0) <= kEdgeTolerance && std::fabs(bounds.y1 - page.y1) <= kEdgeTolerance;
}

}  // namespace zelta::importer
