#include "host/document/transform_art.h"

#include <variant>

#include "host/document/host_matrix_math.h"

namespace zelta::host {
namespace {

// A gradient's frame maps f to M f + origin + t: under the page map A x + s it becomes
// (A M) f + (A origin + s) + A t.
void TransformPaint(Color& color, const platform::HostMatrix& map) {
  if (auto* gradient = std::get_if<GradientPaint>(&color)) {
    platform::HostMatrix linear = map;
    linear.tx = linear.ty = 0.0f;
    const platform::HostMatrix turned = ThenApply(gradient->matrix, linear);
    gradient->origin = MapHostPoint(map, gradient->origin);
    gradient->matrix = turned;
  } else if (auto* pattern = std::get_if<PatternPaint>(&color)) {
    pattern->matrix = ThenApply(pattern->matrix, map);
  }
}

void TransformStyle(PathStyle& style, const platform::HostMatrix& map) {
  TransformPaint(style.fill, map);
  TransformPaint(style.stroke, map);
}

void TransformNode(Art& art, const platform::HostMatrix& map) {
  for (Segment& segment : art.path.segments) {
    segment.anchor = MapHostPoint(map, segment.anchor);
    segment.in = MapHostPoint(map, segment.in);
    segment.out = MapHostPoint(map, segment.out);
  }
  TransformStyle(art.style, map);
  if (art.type == platform::kArtTypeRaster) art.raster.matrix = ThenApply(art.raster.matrix, map);
  if (art.type == platform::kArtTypeText) {
    art.text.matrix = ThenApply(art.text.matrix, map);
    for (TextRun& run : art.text.runs) TransformStyle(run.paint, map);
  }
  for (MeshVertex& vertex : art.mesh.vertices) {
    vertex.point = MapHostPoint(map, vertex.point);
    for (platform::HostPoint& tangent : vertex.tangents) tangent = MapHostPoint(map, tangent);
  }
}

}  // namespace

void TransformArtTree(Art& root, const platform::HostMatrix& map) {
  TransformNode(root, map);
  // Nesting is limited, so the recursion is shallow.
  for (Art* child = root.firstChild; child != nullptr; child = child->next)
    TransformArtTree(*child, map);
}

}  // namespace zelta::host
