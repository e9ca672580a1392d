/*
 * Decodes the bit-packed patches of a mesh shading and turns a patch into a one-patch host mesh.
 * ReadPatches opens the data and guards against MuPDF errors, while ReadAll appends to its vector
 * patch by patch, so those read before a failure or the limit are kept. PatchMesh and
 * InnerPointsAreCoons each take one finished patch. PatchMesh uses only the twelve boundary
 * points, and InnerPointsAreCoons tells whether that loses any shape.
 */
#include "importer/shading_patches.h"

#include <cmath>

#include "host/document/document_limits.h"

namespace zelta::importer {
namespace {

// Raw 0 gives low and the largest raw value gives high: 8 bits reading 51 over 0 to 100 yields 20.
// Doubles hold the divisor even for 32-bit samples, where an int shift would overflow.
float ReadSample(fz_context* context, fz_stream* stream, int bits, float low, float high) {
  const double scale = 1.0 / (std::ldexp(1.0, bits) - 1.0);
  const double value = static_cast<double>(fz_read_bits(context, stream, bits));
  return static_cast<float>(low + value * (static_cast<double>(high) - low) * scale);
}

// The function's colour at t, interpolated from the table MuPDF sampled it into over the
// decode range of t.
ColorValues FunctionColor(const fz_shade& shade, float t, int components) {
  const double low = shade.u.m.c0[0];
  const double high = shade.u.m.c1[0];
  double at = high != low ? (t - low) / (high - low) * 255.0 : 0.0;
  // The clamp comes before the cast to int, as t may lie outside the range. With a range of 0 to
  // 1, t = 0.5 gives 127.5: halfway between entries 127 and 128.
  at = std::isfinite(at) ? std::fmin(std::fmax(at, 0.0), 255.0) : 0.0;
  const int below = static_cast<int>(at);
  // Entry 255 is the last, so it is blended with itself.
  const int above = below < 255 ? below + 1 : 255;
  const float share = static_cast<float>(at - below);
  ColorValues color;
  for (int c = 0; c < components; ++c) {
    color.values[c] = shade.function[below][c] + share * (shade.function[above][c] - shade.function[below][c]);
  }
  return color;
}

// Reads patches until the data ends; MuPDF throws on damaged data, which ends the list.
void ReadAll(fz_context* context, fz_shade* shade, fz_stream* stream, std::size_t limit, bool& truncated,
             std::vector<ShadingPatch>& patches) {
  const auto& m = shade->u.m;
  const bool tensor = shade->type == FZ_MESH_TYPE7;
  const int points = tensor ? 16 : 12;
  const int colorants = fz_colorspace_n(context, shade->colorspace);
  // With a function a corner stores a single t, which FunctionColor expands to all colorants;
  // otherwise the corner stores the colorants themselves.
  const int components = shade->use_function ? 1 : colorants;
  while (!fz_is_eof_bits(context, stream)) {
    const unsigned flag = fz_read_bits(context, stream, m.bpflag);
    // Continuing needs a patch to continue, and a flag above 3 would index past the shared tables.
    if (flag > 3 || (flag != 0 && patches.empty())) return;
    ShadingPatch patch;
    patch.tensor = tensor;
    const int firstPoint = flag == 0 ? 0 : 4;
    const int firstColor = flag == 0 ? 0 : 2;
    if (flag != 0) {
      const ShadingPatch& previous = patches.back();
      // Row flag - 1 names the previous edge that becomes points 0 to 3. Flag 1 takes points 3 to
      // 6, whose end corners carry colours 1 and 2; flag 3 wraps round to point 0 and colour 0.
      static constexpr int kSharedPoints[3][4] = {{3, 4, 5, 6}, {6, 7, 8, 9}, {9, 10, 11, 0}};
      static constexpr int kSharedColors[3][2] = {{1, 2}, {2, 3}, {3, 0}};
      for (int index = 0; index < 4; ++index) patch.points[index] = previous.points[kSharedPoints[flag - 1][index]];
      for (int index = 0; index < 2; ++index) patch.colors[index] = previous.colors[kSharedColors[flag - 1][index]];
    }
    for (int index = firstPoint; index < points; ++index) {
      patch.points[index].x = ReadSample(context, stream, m.bpcoord, m.x0, m.x1);
      patch.points[index].y = ReadSample(context, stream, m.bpcoord, m.y0, m.y1);
    }
    for (int index = firstColor; index < 4; ++index) {
      ColorValues raw;
      for (int c = 0; c < components; ++c) raw.values[c] = ReadSample(context, stream, m.bpcomp, m.c0[c], m.c1[c]);
      patch.colors[index] = shade->use_function ? FunctionColor(*shade, raw.values[0], colorants) : raw;
    }
    // Tested only after a further patch was read whole, so data holding exactly limit patches
    // leaves truncated false.
    if (patches.size() == limit) {
      truncated = true;
      return;
    }
    patches.push_back(patch);
  }
}

}  // namespace

std::vector<ShadingPatch> ReadPatches(fz_context* context, fz_shade* shade, std::size_t limit, bool& truncated) {
  std::vector<ShadingPatch> patches;
  truncated = false;
  if (shade->buffer == nullptr || shade->colorspace == nullptr) return patches;
  // Assigned after the setjmp inside fz_try, so it must be volatile for fz_always to see the right
  // value after a jump.
  fz_stream* volatile stream = nullptr;
  fz_try(context) {
    stream = fz_open_compressed_buffer(context, shade->buffer);
    ReadAll(context, shade, stream, limit, truncated, patches);
  }
  fz_always(context) { fz_drop_stream(context, stream); }
  // The error goes no further: the patches completed before it are the result.
  fz_catch(context) {}
  return patches;
}

std::optional<host::MeshGrid> PatchMesh(const ShadingPatch& patch, fz_matrix toPage,
                                        const std::function<host::Color(const ColorValues&)>& mapColor) {
  host::MeshGrid mesh;
  mesh.columns = 1;
  mesh.rows = 1;
  mesh.vertices.resize(4);
  // Cleared by page for any tangent or corner out of range; the loop still finishes, and the mesh
  // is discarded at the end.
  bool fits = true;
  const auto page = [&](int index) {
    const fz_point mapped = fz_transform_point(patch.points[index], toPage);
    const auto holds = [](float v) { return std::isfinite(v) && std::fabs(v) <= host::kMaxCoordinate; };
    if (!holds(mapped.x) || !holds(mapped.y)) fits = false;
    return platform::HostPoint{mapped.x, mapped.y};
  };
  // Per vertex (i, j), at j * 2 + i: its point, its colour, the tangents along i and along j.
  struct Corner {
    int point, color, alongI, alongJ;
  };
  // Vertex 1 (i = 1, j = 0) is p30: point 9 with colour 3, its tangents p20 (10) along i and p31
  // (8) along j.
  static constexpr Corner kCorners[4] = {{0, 0, 11, 1}, {9, 3, 10, 8}, {3, 1, 4, 2}, {6, 2, 5, 7}};
  for (int vertex = 0; vertex < 4; ++vertex) {
    const Corner& corner = kCorners[vertex];
    host::MeshVertex& out = mesh.vertices[vertex];
    out.point = page(corner.point);
    out.color = mapColor(patch.colors[corner.color]);
    const int i = vertex % 2;
    const int j = vertex / 2;
    // Tangents are stored as mapped control points, not as offsets from the vertex.
    out.tangents[host::MeshTangentIndex(0, i)] = page(corner.alongI);  // towards the other i
    out.tangents[host::MeshTangentIndex(1, j)] = page(corner.alongJ);
  }
  if (!fits) return std::nullopt;
  return mesh;
}

bool InnerPointsAreCoons(const ShadingPatch& patch, fz_matrix toPage, float tolerance) {
  if (!patch.tensor) return true;
  const auto& p = patch.points;
  // Boundary names by index: p00 0, p01 1, p02 2, p03 3, p13 4, p23 5, p33 6, p32 7, p31 8,
  // p30 9, p20 10, p10 11; a Coons patch's inner point near corner a, beside b and c on the
  // edges from it, across from d, e on the far edges and f the opposite corner.
  const auto coons = [&](int a, int b, int c, int d, int e, int f, int g) {
    // The weights sum to 9, so the result moves with the points and may be mapped to the page
    // afterwards. The opposite corner lies six places round the boundary: 9 leads to 3. For evenly
    // spaced points on a square of side 3, p11 has x = (6 - 6 + 12 - 3) / 9 = 1.
    const auto mix = [&](float fz_point::*axis) {
      return (-4.0f * p[a].*axis + 6.0f * (p[b].*axis + p[c].*axis) - 2.0f * (p[d].*axis + p[e].*axis) +
              3.0f * (p[f].*axis + p[g].*axis) - p[(a + 6) % 12].*axis) /
             9.0f;
    };
    return fz_make_point(mix(&fz_point::x), mix(&fz_point::y));
  };
  // p11, p12, p22, p21 (inner indices 12 to 15).
  const fz_point expected[4] = {coons(0, 1, 11, 3, 9, 8, 4), coons(3, 2, 4, 0, 6, 7, 11),
                                coons(6, 5, 7, 3, 9, 10, 2), coons(9, 8, 10, 6, 0, 1, 5)};
  for (int index = 0; index < 4; ++index) {
    const fz_point want = fz_transform_point(expected[index], toPage);
    const fz_point have = fz_transform_point(p[12 + index], toPage);
    // Written as a negated <= so that a NaN distance counts as a mismatch.
    if (!(std::hypot(want.x - have.x, want.y - have.y) <= tolerance)) return false;
  }
  return true;
}

}  // namespace zelta::importer
