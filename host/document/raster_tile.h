#pragma once
// Pixel slices of raster art delivered into a caller's tile.
//
// The art slice names rows top..bottom-1 and columns left..right-1 of the raster's bounds
// (0, 0, width, height) and channels front..back-1; the channels the image has within that
// range are delivered (a grey request for channels 0 to 2 gets the one grey channel). The
// work slice names where the box lands in the tile: the same number of rows and columns,
// inside the tile's bounds; channel c of the art slice goes to the tile channel
// work.front + (c - art.front), at byte channelInterleave[that] of its pixel. Its back is
// not used. The tile holds (bottom - top) rows of rowBytes bytes, colBytes bytes per pixel,
// channels interleaved (planeBytes 0).
//
// Grey and bitmap channels are delivered as the host's grey: 0 white, 255 black (the
// image's brightness turned over), as grey colours are.
//
// A box outside the raster, a channel range without a channel of the image, a work slice of
// another size or outside the tile, or a tile whose rows or pixels cannot hold what it is to
// receive answers kBadParameterError and writes nothing. An empty box delivers nothing.
#include "host/images/raster_image.h"
#include "platform/host_types.h"
#include "platform/raster_types.h"

namespace zelta::host {

platform::HostError CopyRasterTile(const RasterImage& image, const platform::RasterSlice& art,
                                   const platform::RasterTile& tile,
                                   const platform::RasterSlice& work);

}  // namespace zelta::host
