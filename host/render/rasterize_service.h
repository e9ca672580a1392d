#pragma once
// The Rasterize suite's drawing: an art set drawn by the document renderer into new raster
// art. The rules are in docs/document-render.md ("Rasterizing").
#include <vector>

#include "host/document/library_services.h"
#include "host/document/document.h"

namespace zelta::host {

// Rows drawn between two progress reports (a band of the image).
inline constexpr std::int32_t kRasterizeBandRows = 256;

// The service: RGB pixels of the members over white at settings.resolution dots per inch,
// the image stretched exactly over request.bounds (page coordinates), in a new raster object
// placed relative to request.reference. kBadParameterError for a type other than 0, a
// resolution that is not a positive number, bounds without area or a raster the host cannot
// hold there; kOutOfMemoryError for an image beyond the host's limits; kUserCanceledError
// when the progress callback answers false, with no raster made.
platform::HostError RasterizeArtSet(Document& document, const std::vector<Art*>& members,
                                    const RasterizeRequest& request, Art** raster);

// Puts RasterizeArtSet into TheLibraryServices().
void InstallRasterizeService();

}  // namespace zelta::host
