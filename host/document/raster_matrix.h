#pragma once
// The limits of a raster matrix (page coordinates), shared by the file loader and the
// raster suite: factors within the matrix factor limit, and the image's translation and
// corners within the page coordinate limits, so that every raster the host holds has bounds
// the plug-in can take.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/host_types.h"

namespace zelta::host {

// The reason this matrix may not be held for an image of width x height pixels, or none.
std::optional<std::string> RasterMatrixProblem(const platform::HostMatrix& matrix,
                                               std::int32_t width, std::int32_t height);

}  // namespace zelta::host
