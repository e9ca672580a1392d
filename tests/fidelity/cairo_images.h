#pragma once
// Cairo's images as plain pixels for the comparison, and plain pixels as PNG files.
#include <cairo.h>

#include <optional>
#include <string>

#include "tests/fidelity/image_comparison.h"

namespace zelta::fidelity {

// A 32-bit (premultiplied ARGB) Cairo image as straight RGBA.
Rgba8Image FromCairo(cairo_surface_t* image);

// None when written, else why not.
std::optional<std::string> WritePng(const Rgba8Image& image, const std::string& path);

}  // namespace zelta::fidelity
