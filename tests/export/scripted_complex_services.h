#pragma once
// Scripted stand-ins for the host's Expand, Rasterize, Mesh and Mesh Vertex services, put
// into the plug-in's slots for the lifetime of the object. They do plausible surgery on the
// open document through its own API: an expansion replaces the art by one filled path in
// its place, a rasterization makes raster art placed as asked, and the mesh services walk
// the grid the mesh art holds. Every call passes the host's call gate, so faults injected
// by call number reach them as they reach the host's own operations.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/document/mesh_grid.h"
#include "platform/host_types.h"
#include "platform/raster_types.h"
#include "tests/support/scoped_suite.h"

namespace zelta {

struct ExpandCall {
  std::string name;  // of the art expanded
  std::int32_t flags;
  std::int32_t steps;
  bool closed;         // the path's closed flag when it was expanded
  bool layerEditable;  // the layer's editable flag then
  std::vector<bool> membersClosed;  // a compound path's members' closed flags then
};

struct RasterizeCall {
  platform::RasterizeSettings settings;
  platform::HostRect bounds;        // asked for
  platform::HostRect memberBounds;  // what ComputeArtBounds answered
  std::int16_t placement;
  std::int16_t referenceType;
  std::int32_t members;
};

class ScriptedComplexServices {
 public:
  ScriptedComplexServices();
  ~ScriptedComplexServices();
  ScriptedComplexServices(const ScriptedComplexServices&) = delete;
  ScriptedComplexServices& operator=(const ScriptedComplexServices&) = delete;

  std::vector<ExpandCall> expands;
  std::vector<RasterizeCall> rasterizations;
  // Progress steps each rasterization reports before it makes its raster.
  std::int32_t rasterizeSteps = 4;
  // Runs after each expansion.
  std::function<void()> onExpand;
  // Iterators handed out and not yet released.
  std::int32_t liveIterators = 0;

 private:
  std::vector<std::unique_ptr<testing::ScopedSuite>> suites_;
};

// A grid of columns x rows patches whose vertex (i, j) lies at (x0 + 50 i, y0 + 40 j), each
// tangent 10 points along its direction.
host::MeshGrid SquareMeshGrid(std::int32_t columns, std::int32_t rows, float x0, float y0);

}  // namespace zelta
