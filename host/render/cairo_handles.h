/*
 * Gives three kinds of Cairo pointer a unique_ptr whose deleter calls the matching destroy
 * function. Each destroy drops one reference, so an object that Cairo still refers to elsewhere
 * outlives its handle.
 */
#pragma once
// Owning handles for the Cairo objects the renderer makes.
#include <cairo.h>

#include <memory>

namespace zelta::host {

struct CairoSurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoContextRelease {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct CairoPatternRelease {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};

using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using CairoContext = std::unique_ptr<cairo_t, CairoContextRelease>;
using CairoPattern = std::unique_ptr<cairo_pattern_t, CairoPatternRelease>;

}  // namespace zelta::host
