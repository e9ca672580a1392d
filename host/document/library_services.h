#pragma once
// Host services whose work needs libraries the Windows build leaves out: fonts and shaping
// (host/text) and drawing (host/render). Their modules install them at start-up (the tools
// and test fixtures call the modules' Install... functions); a suite whose service is not
// installed answers "cannot" (kCantHappenError).
#include <cstdint>
#include <vector>

#include "platform/host_types.h"
#include "platform/raster_types.h"

namespace zelta::host {

class Document;
struct Art;

// Replaces text art by plain art that looks the same (outlines of its glyphs), in its
// place in the stacking order; *result is the new art, the text art is disposed.
using ExpandTextService = platform::HostError (*)(Document& document, Art& text, Art** result);

// Bounds of text art as drawn, in page coordinates; false when it draws nothing.
using TextBoundsService = bool (*)(const Art& text, platform::HostRect* bounds);

struct RasterizeRequest {
  platform::RasterizeSettings settings{};
  platform::HostRect bounds{};  // page coordinates
  std::int16_t placement = 0;
  Art* reference = nullptr;
  platform::RasterizeProgressProc progress = nullptr;
};

// Draws the members into new raster art placed as asked; *raster is the new art.
using RasterizeService = platform::HostError (*)(Document& document,
                                                  const std::vector<Art*>& members,
                                                  const RasterizeRequest& request, Art** raster);

struct LibraryServices {
  ExpandTextService expandText = nullptr;
  TextBoundsService textBounds = nullptr;
  RasterizeService rasterize = nullptr;
};

// The process's one table; empty until a module installs its services.
LibraryServices& TheLibraryServices();

}  // namespace zelta::host
