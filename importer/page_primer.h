#pragma once
// A fill over the whole page that SVG pages begin with, and the importer drops.
//
// Cairo's PDF surface adds the area of every drawing operation to one region, at a cost in
// proportion to the pieces the region already has: thousands of shapes side by side cost
// quadratic time (10,000 took more time than the rest of the import). A first fill over the
// whole page makes the region one rectangle that holds every later area, and each addition
// is then immediate. The fill is all but invisible and has a colour of its own; the page
// reader recognises it as the page's first fill and leaves it out.
#include <cairo.h>
#include <mupdf/fitz.h>

namespace zelta::importer {

// Draws the primer over width x height in cairo's user space.
void PrimePage(cairo_t* cairo, double width, double height);

// Whether a fill is the primer of a page whose bounds (in device space) are page.
bool IsPagePrimer(fz_context* context, const fz_path* path, fz_matrix ctm, fz_colorspace* space, const float* color,
                  float alpha, fz_rect page);

}  // namespace zelta::importer
