/*
 * Streams Cairo's PNG encoder into the sink that ReplaceFileContent supplies and passes a failure
 * back as text.
 */
#include "tools/zelta-render/png_output.h"

#include <string_view>

#include "host/files/replace_file.h"

namespace zelta::render {
namespace {

// Here sink is the ContentSink address given to Cairo below. A false from it becomes a write
// error, which ends the encoding and comes back as the status.
cairo_status_t WritePiece(void* sink, const unsigned char* data, unsigned int length) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), length);
  return (*static_cast<const host::ContentSink*>(sink))(bytes) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

std::optional<std::string> WritePngFile(cairo_surface_t* image, const std::string& path) {
  return host::ReplaceFileContent(path, [image](const host::ContentSink& write) -> std::optional<std::string> {
    const cairo_status_t status =
        cairo_surface_write_to_png_stream(image, WritePiece, const_cast<host::ContentSink*>(&write));
    if (status != CAIRO_STATUS_SUCCESS) return std::string(cairo_status_to_string(status));
    return std::nullopt;
  });
}

}  // namespace zelta::render
