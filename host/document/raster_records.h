#pragma once
// The raster suite's records made from raster art and back.
//
// The record describes the pixels as the host holds them: bounds (0, 0, width, height),
// the bytes of one row of the image's own kind, colour space 0 (bitmap, grey and grey with
// alpha), 1 (RGB, RGBA) or 2 (process) and the bits per pixel (1, 8, 16, 24, 32). The
// pixels cannot be described anew: a record written back must say what the read one says
// (the flags are not kept).
//
// The matrix's translation is reported relative to the ruler origin, like every position.
#include <optional>

#include "host/document/art.h"
#include "host/document/document.h"
#include "platform/host_types.h"
#include "platform/raster_types.h"

namespace zelta::host {

platform::RasterRecord ToHostRasterRecord(const RasterImage& image);
// True when the record describes the image as ToHostRasterRecord does (flags aside).
bool RecordDescribes(const platform::RasterRecord& record, const RasterImage& image);

platform::HostMatrix ToHostRasterMatrix(const Document& document, const platform::HostMatrix& page);
// kBadParameterError for a matrix the host does not hold for this image (raster_matrix.h).
platform::HostError FromHostRasterMatrix(const Document& document, const platform::HostMatrix& host,
                                         const RasterImage& image, platform::HostMatrix* page);

// The image's rectangle in reported coordinates, left/top/right/bottom with top above bottom.
platform::HostRect RasterBoundingBox(const Document& document, const Art& raster);

}  // namespace zelta::host
