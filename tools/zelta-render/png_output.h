#pragma once
// A Cairo image written as a PNG through the host's file facility: the file appears whole
// or not at all, a device is written into.
#include <cairo.h>

#include <optional>
#include <string>

namespace zelta::render {

// None when written, else why not.
std::optional<std::string> WritePngFile(cairo_surface_t* image, const std::string& path);

}  // namespace zelta::render
