/*
 * Ties Cairo objects to unique_ptr through deleters that each drop one reference, so an object
 * that Cairo still refers to elsewhere, such as a surface used by a pattern, outlives its handle.
 */
#pragma once
// Owning handles for the Cairo objects the preview makes.
#include <cairo.h>

#include <memory>

namespace zelta::preview {

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct PatternRelease {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
struct ContextRelease {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};

using SurfaceHandle = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using PatternHandle = std::unique_ptr<cairo_pattern_t, PatternRelease>;
using ContextHandle = std::unique_ptr<cairo_t, ContextRelease>;

}  // namespace zelta::preview
