#pragma once
// Art built with the document's own operations, for drawing tests that need no file.
#include "host/document/document.h"
#include "platform/error_codes.h"

namespace zelta::host::testing {

platform::ThreeColor RgbOf(float red, float green, float blue);

// A closed rectangle, page coordinates, filled with the colour (no stroke), at the bottom of
// the layer or of the container.
Art* AppendRectangle(Document& document, Layer& layer, double left, double bottom, double right,
                     double top, const Color& fill);
Art* AppendRectangle(Document& document, Art& container, double left, double bottom, double right,
                     double top, const Color& fill);
void MakeRectangle(Document& document, Art& path, double left, double bottom, double right, double top);

// A grid of columns x rows patches over the rectangle, straight edges (tangents at a third of
// each edge), every vertex in the colour colourOf(i, j) gives.
template <typename ColourOf>
MeshGrid RectangularMesh(std::int32_t columns, std::int32_t rows, double left, double bottom, double right,
                         double top, ColourOf colourOf) {
  MeshGrid mesh;
  mesh.columns = columns;
  mesh.rows = rows;
  const double dx = (right - left) / columns;
  const double dy = (top - bottom) / rows;
  for (std::int32_t j = 0; j <= rows; ++j) {
    for (std::int32_t i = 0; i <= columns; ++i) {
      MeshVertex vertex;
      const float x = static_cast<float>(left + i * dx);
      const float y = static_cast<float>(bottom + j * dy);
      vertex.point = {x, y};
      vertex.color = colourOf(i, j);
      vertex.tangents[MeshTangentIndex(0, 0)] = {static_cast<float>(x + dx / 3), y};
      vertex.tangents[MeshTangentIndex(0, 1)] = {static_cast<float>(x - dx / 3), y};
      vertex.tangents[MeshTangentIndex(1, 0)] = {x, static_cast<float>(y + dy / 3)};
      vertex.tangents[MeshTangentIndex(1, 1)] = {x, static_cast<float>(y - dy / 3)};
      mesh.vertices.push_back(vertex);
    }
  }
  return mesh;
}

}  // namespace zelta::host::testing
