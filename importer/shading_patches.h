#pragma once
// The patches of a Coons (type 6) or tensor-product (type 7) patch mesh shading, read from
// its data stream, and a patch as a host gradient mesh of one patch.
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <mupdf/fitz.h>

#include "host/document/mesh_grid.h"

namespace zelta::importer {

struct ColorValues {
  std::array<float, FZ_MAX_COLORS> values{};
};

struct ShadingPatch {
  // The boundary in the stream's order: p00 p01 p02 p03 p13 p23 p33 p32 p31 p30 p20 p10
  // (shading space), then a tensor patch's inner points p11 p12 p22 p21.
  std::array<fz_point, 16> points{};
  bool tensor = false;
  // The corners' colours, of p00, p03, p33 and p30, in the shading's colour space.
  std::array<ColorValues, 4> colors{};
};

// The patches in painting order; a patch continuing one that is not there ends the list, as
// does data that breaks off. At most limit patches (more: the rest are dropped, and
// truncated is set).
std::vector<ShadingPatch> ReadPatches(fz_context* context, fz_shade* shade, std::size_t limit, bool& truncated);

// The patch as a mesh of 1 x 1 patches: i runs from p0j to p3j, j from pi0 to pi3; points
// mapped by toPage, colours by mapColor. None when a point lands beyond the host's limits.
std::optional<host::MeshGrid> PatchMesh(const ShadingPatch& patch, fz_matrix toPage,
                                        const std::function<host::Color(const ColorValues&)>& mapColor);

// Whether a tensor patch's inner points lie (within tolerance, page units) where a Coons
// patch of the same boundary puts them: the host's mesh holds no inner points.
bool InnerPointsAreCoons(const ShadingPatch& patch, fz_matrix toPage, float tolerance);

}  // namespace zelta::importer
