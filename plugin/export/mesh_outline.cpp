/*
 * Writes the border of a gradient mesh into a path as curve segments. TraceMeshOutline reads the
 * grid size and follows the four edges in turn; TraceRun steps an iterator along one edge, and
 * AppendVertex adds a segment for a vertex with handles from TangentControl. The segment count is
 * shared by the four runs, so they must keep their order to form one outline. The path is not
 * closed here; that is up to the caller.
 */
#include "plugin/export/mesh_outline.h"

#include <cstdint>

#include "platform/error_codes.h"
#include "platform/path_types.h"
#include "platform/suites/ai_mesh_suite.h"
#include "plugin/shell/host_services.h"

namespace zelta {
namespace {

using platform::HostError;
using platform::kMeshAxisI;
using platform::kMeshAxisJ;
using platform::kMeshSenseDecreasing;
using platform::kMeshSenseIncreasing;
using platform::kNoError;

struct Direction {
  std::int32_t axis;
  std::int32_t sense;
};

// One edge of the grid: the corner it starts from, the direction it walks, and the directions in
// which the two handles of a vertex are looked up.
struct OutlineRun {
  bool startAtLastI;
  bool startAtLastJ;
  Direction step;
  Direction inHandle;
  Direction outHandle;
};

// Around the grid: each run's handles are the tangents pointing back and on along its edge.
constexpr OutlineRun kRuns[4] = {
    {false, false, {kMeshAxisI, kMeshSenseIncreasing}, {kMeshAxisI, kMeshSenseDecreasing},
     {kMeshAxisI, kMeshSenseIncreasing}},
    {true, false, {kMeshAxisJ, kMeshSenseIncreasing}, {kMeshAxisJ, kMeshSenseDecreasing},
     {kMeshAxisJ, kMeshSenseIncreasing}},
    {true, true, {kMeshAxisI, kMeshSenseDecreasing}, {kMeshAxisI, kMeshSenseIncreasing},
     {kMeshAxisI, kMeshSenseDecreasing}},
    {false, true, {kMeshAxisJ, kMeshSenseDecreasing}, {kMeshAxisJ, kMeshSenseIncreasing},
     {kMeshAxisJ, kMeshSenseDecreasing}},
};

// The control point of the vertex's tangent in this direction, or the anchor without one.
HostError TangentControl(const platform::MeshVertexSuite& vertices, platform::MeshVertexIterator at,
                         Direction direction, platform::HostPoint anchor, platform::HostPoint& control) {
  std::int32_t index = -1;
  HostError error = vertices.FindTangentIndex(at, direction.axis, direction.sense, &index);
  // Set before the lookup is judged, so a missing tangent leaves the handle on the anchor.
  control = anchor;
  if (error == kNoError && index >= 0) error = vertices.GetTangentControl(at, index, &control);
  return error;
}

HostError AppendVertex(const platform::MeshVertexSuite& vertices, platform::MeshVertexIterator at,
                       const OutlineRun& run, platform::ArtHandle path, std::int32_t& written) {
  // The count is also the index of the next segment: 32766 is the last index accepted, which makes
  // 32767 segments.
  if (written >= INT16_MAX) return platform::kBadParameterError;  // counts are 16-bit
  platform::PathSegment segment{};
  // The anchor must be read first, because TangentControl falls back on it.
  HostError error = vertices.GetPoint(at, &segment.anchor);
  if (error == kNoError) error = TangentControl(vertices, at, run.inHandle, segment.anchor, segment.in);
  if (error == kNoError) error = TangentControl(vertices, at, run.outHandle, segment.anchor, segment.out);
  segment.corner = 0;
  if (error == kNoError) {
    error = PathSuite()->SetPathSegments(path, static_cast<std::int16_t>(written), 1, &segment);
  }
  // Counted only once the segment is stored, so a failure leaves no gap in the numbering.
  if (error == kNoError) ++written;
  return error;
}

HostError TraceRun(const platform::MeshSuite& mesh, const platform::MeshVertexSuite& vertices,
                   platform::ArtHandle art, std::int32_t lastI, std::int32_t lastJ,
                   const OutlineRun& run, platform::ArtHandle path, std::int32_t& written) {
  platform::MeshVertexIterator at = nullptr;
  HostError error = mesh.GetNode(art, run.startAtLastI ? lastI : 0, run.startAtLastJ ? lastJ : 0, &at);
  // Without a node there is no iterator to release, so this return skips the release below.
  if (error != kNoError) return error;
  // The vertex is written before the step, so the starting corner is included. A null vertex adds
  // no segment, but the walk still steps on from it.
  while (error == kNoError) {
    if (vertices.IsNull(at) == 0) error = AppendVertex(vertices, at, run, path, written);
    if (error == kNoError) error = vertices.Step(at, run.step.axis, run.step.sense);
    if (error != kNoError || vertices.AtEnd(at) != 0) break;
  }
  // Every way out of the loop comes through here, so the iterator is released after a failure too.
  // A release error is reported only when the trace itself succeeded.
  const HostError released = vertices.Release(at);
  return error != kNoError ? error : released;
}

}  // namespace

HostError TraceMeshOutline(platform::ArtHandle art, platform::ArtHandle path) {
  const platform::MeshSuite* mesh = MeshSuite();
  const platform::MeshVertexSuite* vertices = MeshVertexSuite();
  // Without these suites the path stays as it was and the result is still kNoError.
  if (mesh == nullptr || vertices == nullptr || PathSuite() == nullptr) return kNoError;
  std::int32_t lastI = 0;
  std::int32_t lastJ = 0;
  HostError error = mesh->GetSize(art, &lastI, &lastJ);
  std::int32_t written = 0;
  // With lastI 3 and lastJ 2 the runs start at (0,0), (3,0), (3,2) and (0,2), each at the corner
  // the run before it was heading for.
  for (const OutlineRun& run : kRuns) {
    if (error != kNoError) break;
    error = TraceRun(*mesh, *vertices, art, lastI, lastJ, run, path, written);
  }
  return error;
}

}  // namespace zelta
