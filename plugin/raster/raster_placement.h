#pragma once
// The matrices that show a raster: the bitmap fill that lays the pixels over the unrotated
// rectangle, and the placement that turns the rectangle back to where the raster lies.
#include <cstdint>

#include "platform/host_types.h"
#include "plugin/vector/geometry_types.h"

namespace zelta {

// Axis scales (lengths of (a, b) and (c, d)) and rotation angle (of (a, b), Fixed degrees)
// of the raster matrix's linear part, each factor taken times `factor` times 65536 and
// truncated to Fixed: factor 1 gives the scales in points per pixel, 20 in twips per pixel.
struct RasterAxes {
  std::int32_t scales[2] = {0, 0};
  Fixed angle = 0;
};
RasterAxes DecomposeRasterMatrix(const platform::HostMatrix& matrix, double factor);

// The host's rotation that makes the raster upright again: -(angle / 65536) * 0.017453292
// radians.
float UnrotatingRadians(Fixed angle);

// Pixel rows run down the page (y down the rows, page y up) in an upright raster, so its
// matrix turns the plane over: a determinant above 0 is a raster seen in a mirror.
bool IsMirrored(const platform::HostMatrix& matrix);

// Pixel (0, 0) at the rectangle's top-left corner, rows running down; a mirrored raster's
// rows run up from the bottom-left corner instead.
FixedMatrix BitmapFillMatrix(const RasterAxes& twipsAxes, const MovieRect& rectangle, bool mirrored);

// The rotation by -angle in movie coordinates about the movie position of the page origin
// (-originX, originY), the point the host turned the raster about; the identity for angle 0.
FixedMatrix RasterPlacementMatrix(Fixed angle, std::int32_t originX, std::int32_t originY);

}  // namespace zelta
