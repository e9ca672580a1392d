#pragma once
// The content of raster art in document files (docs/document-format.md, "Raster art"):
//
//   "image":  a PNG or JPEG file, named relative to the document's folder;
//   "pixels": inline pixels, {"colors": "rgb", "width": 2, "rows": ["ff0000 00ff00"]};
//   "matrix": [a, b, c, d, tx, ty], pixel coordinates into page coordinates.
//
// Kept apart from the rest of the loader and the writer, which call these for raster art.
#include <filesystem>
#include <optional>
#include <string>

#include "host/document/art.h"
#include "host/document/document.h"
#include "host/document/json_text_writer.h"
#include "host/document/json_tree.h"

namespace zelta::host {

// Reads the raster keys of art (its other keys are the loader's) into raster, which the
// document holds. None on success; otherwise the refusal "<JSON path>: <reason>", with
// artPath the path of the art object.
std::optional<std::string> ReadRasterArt(const JsonValue& art, const std::string& artPath,
                                         const std::filesystem::path& folder, Document& document,
                                         Art& raster);

// Writes the raster keys of raster art, as members of its object; values equal to the defaults
// are left out.
void PutRasterArt(const Art& raster, JsonTextWriter& out);

}  // namespace zelta::host
