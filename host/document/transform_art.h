#pragma once
// Carries art and everything inside it through an affine map of the page: path anchors and
// handles, the frames of gradient and pattern paint, raster and text matrices, mesh vertices
// and their tangents. Stroke widths are kept (the host has no stroke transform).
#include "host/document/art.h"
#include "platform/host_types.h"

namespace zelta::host {

void TransformArtTree(Art& root, const platform::HostMatrix& map);

}  // namespace zelta::host
