// The mesh and mesh vertex suites: grid size, iterators that walk the grid and stop at its
// edge, tangents by direction, positions relative to the ruler origin, and iterators that
// are answered, never followed, once released or when their mesh is gone.
#include <gtest/gtest.h>

#include <vector>

#include "host/core/suite_tables.h"
#include "platform/error_codes.h"
#include "tests/document/document_fixture.h"

namespace zelta::host {
namespace {

using platform::kBadParameterError;
using platform::kNoError;
using platform::MeshVertexIterator;

// A 2 x 3 grid, vertex (i, j) at page (100 i, 100 j), with one curved tangent pair at (1, 3).
constexpr const char* kMeshDocument = R"({
  "version": 1, "origin": [10, 20],
  "layers": [{"art": [
    {"kind": "mesh", "name": "mesh", "columns": 2, "rows": 3, "vertices": [
      {"point": [0, 0], "color": {"kind": "grey", "grey": 0}},
      {"point": [100, 0], "color": {"kind": "grey", "grey": 0}},
      {"point": [200, 0], "color": {"kind": "grey", "grey": 0}},
      {"point": [0, 100], "color": {"kind": "grey", "grey": 0}},
      {"point": [100, 100], "color": {"kind": "grey", "grey": 0}},
      {"point": [200, 100], "color": {"kind": "grey", "grey": 0}},
      {"point": [0, 200], "color": {"kind": "grey", "grey": 0}},
      {"point": [100, 200], "color": {"kind": "grey", "grey": 0}},
      {"point": [200, 200], "color": {"kind": "grey", "grey": 0}},
      {"point": [0, 300], "color": {"kind": "grey", "grey": 0}},
      {"point": [100, 300], "color": {"kind": "grey", "grey": 0},
       "tangents": {"i+": [140, 360], "i-": [60, 360]}},
      {"point": [200, 300], "color": {"kind": "grey", "grey": 0}}]},
    {"kind": "mesh", "name": "empty mesh"},
    {"kind": "path", "name": "path"}]}]})";

struct TracedSegment {
  platform::HostPoint anchor, in, out;
};

class MeshSuitesTest : public OpenDocumentTest {
 protected:
  void SetUp() override {
    OpenDocumentTest::SetUp();
    Open(kMeshDocument);
  }
  static const platform::MeshSuite& Meshes() { return MeshSuiteTable(); }
  static const platform::MeshVertexSuite& Vertices() { return MeshVertexSuiteTable(); }

  static MeshVertexIterator Node(std::int32_t i, std::int32_t j) {
    MeshVertexIterator iterator = nullptr;
    EXPECT_EQ(Meshes().GetNode(Named("mesh"), i, j, &iterator), kNoError);
    return iterator;
  }

  static platform::HostPoint Control(MeshVertexIterator at, platform::HostPoint anchor,
                                     std::int32_t axis, std::int32_t sense) {
    std::int32_t index = 0;
    EXPECT_EQ(Vertices().FindTangentIndex(at, axis, sense, &index), kNoError);
    if (index < 0) return anchor;
    platform::HostPoint control{};
    EXPECT_EQ(Vertices().GetTangentControl(at, index, &control), kNoError);
    return control;
  }

  // The outline trace the export makes: four runs around the border, each from its start
  // vertex until the iterator reports the end of the edge.
  static std::vector<TracedSegment> TraceBorder() {
    std::int32_t columns = 0, rows = 0;
    EXPECT_EQ(Meshes().GetSize(Named("mesh"), &columns, &rows), kNoError);
    struct Run {
      std::int32_t i, j, axis, sense, inAxis, inSense, outAxis, outSense;
    };
    const Run runs[4] = {{0, 0, 0, 0, 0, 1, 0, 0},
                         {columns, 0, 1, 0, 1, 1, 1, 0},
                         {columns, rows, 0, 1, 0, 0, 0, 1},
                         {0, rows, 1, 1, 1, 0, 1, 1}};
    std::vector<TracedSegment> segments;
    for (const Run& run : runs) {
      const MeshVertexIterator at = Node(run.i, run.j);
      for (int guard = 0; guard < 100 && !Vertices().AtEnd(at); ++guard) {
        if (!Vertices().IsNull(at)) {
          TracedSegment segment{};
          EXPECT_EQ(Vertices().GetPoint(at, &segment.anchor), kNoError);
          segment.in = Control(at, segment.anchor, run.inAxis, run.inSense);
          segment.out = Control(at, segment.anchor, run.outAxis, run.outSense);
          segments.push_back(segment);
        }
        EXPECT_EQ(Vertices().Step(at, run.axis, run.sense), kNoError);
      }
      EXPECT_EQ(Vertices().Release(at), kNoError);
    }
    return segments;
  }
};

void ExpectPoint(platform::HostPoint point, double h, double v) {
  EXPECT_NEAR(point.h, h, 1e-4);
  EXPECT_NEAR(point.v, v, 1e-4);
}

TEST_F(MeshSuitesTest, TheBorderTraceVisitsEveryEdgeVertexWithItsTangents) {
  std::int32_t columns = 0, rows = 0;
  ASSERT_EQ(Meshes().GetSize(Named("mesh"), &columns, &rows), kNoError);
  EXPECT_EQ(columns, 2);
  EXPECT_EQ(rows, 3);
  const std::vector<TracedSegment> segments = TraceBorder();
  // Page points of the runs; each run ends on the corner where the next one starts.
  const std::vector<std::pair<int, int>> grid = {
      {0, 0}, {1, 0}, {2, 0},                  // i upwards along j = 0
      {2, 0}, {2, 1}, {2, 2}, {2, 3},          // j upwards along i = 2
      {2, 3}, {1, 3}, {0, 3},                  // i downwards along j = 3
      {0, 3}, {0, 2}, {0, 1}, {0, 0}};         // j downwards along i = 0
  ASSERT_EQ(segments.size(), grid.size());
  const double third = 100.0 / 3;
  for (std::size_t n = 0; n < grid.size(); ++n) {
    SCOPED_TRACE(n);
    const double x = 100.0 * grid[n].first - 10, y = 100.0 * grid[n].second - 20;
    ExpectPoint(segments[n].anchor, x, y);
  }
  // Run 1, (1, 0): in-handle towards lower i, out-handle towards higher i; the run's ends
  // have no tangent beyond the grid and take the anchor.
  ExpectPoint(segments[1].in, 100 - third - 10, -20);
  ExpectPoint(segments[1].out, 100 + third - 10, -20);
  ExpectPoint(segments[0].in, -10, -20);
  ExpectPoint(segments[2].out, 190, -20);
  // Run 2, (2, 1): along j.
  ExpectPoint(segments[4].in, 190, 100 - third - 20);
  ExpectPoint(segments[4].out, 190, 100 + third - 20);
  // Run 3, (1, 3): walking down i, the in-handle is the tangent towards higher i.
  ExpectPoint(segments[8].in, 130, 340);
  ExpectPoint(segments[8].out, 50, 340);
  // Run 4, (0, 2): walking down j.
  ExpectPoint(segments[11].in, -10, 200 + third - 20);
  ExpectPoint(segments[11].out, -10, 200 - third - 20);
}

TEST_F(MeshSuitesTest, StepsStopAtTheEdgeAndTangentsOnlyPointIntoTheGrid) {
  const MeshVertexIterator at = Node(1, 1);
  std::int32_t index = 7;
  for (std::int32_t axis : {0, 1})
    for (std::int32_t sense : {0, 1}) {
      ASSERT_EQ(Vertices().FindTangentIndex(at, axis, sense, &index), kNoError);
      EXPECT_EQ(index, axis * 2 + sense);
    }
  ASSERT_EQ(Vertices().Step(at, 1, 1), kNoError);  // to (1, 0)
  ASSERT_EQ(Vertices().FindTangentIndex(at, 1, 1, &index), kNoError);
  EXPECT_EQ(index, -1);
  platform::HostPoint control{};
  EXPECT_EQ(Vertices().GetTangentControl(at, 3, &control), kBadParameterError);
  EXPECT_EQ(Vertices().GetTangentControl(at, 4, &control), kBadParameterError);
  EXPECT_EQ(Vertices().FindTangentIndex(at, 2, 0, &index), kBadParameterError);
  EXPECT_EQ(Vertices().Step(at, 0, 2), kBadParameterError);
  EXPECT_FALSE(Vertices().AtEnd(at));
  // Past the edge: at the end, no vertex, and it stays there.
  ASSERT_EQ(Vertices().Step(at, 1, 1), kNoError);
  EXPECT_TRUE(Vertices().AtEnd(at));
  EXPECT_TRUE(Vertices().IsNull(at));
  platform::HostPoint point{};
  EXPECT_EQ(Vertices().GetPoint(at, &point), kBadParameterError);
  ASSERT_EQ(Vertices().Step(at, 1, 0), kNoError);
  EXPECT_TRUE(Vertices().AtEnd(at));
  EXPECT_EQ(Vertices().Release(at), kNoError);

  // Grid positions only; a mesh without vertices has one position and no vertex there.
  MeshVertexIterator other = nullptr;
  EXPECT_EQ(Meshes().GetNode(Named("mesh"), 3, 0, &other), kBadParameterError);
  EXPECT_EQ(Meshes().GetNode(Named("mesh"), 0, -1, &other), kBadParameterError);
  EXPECT_EQ(other, nullptr);
  std::int32_t columns = -1, rows = -1;
  ASSERT_EQ(Meshes().GetSize(Named("empty mesh"), &columns, &rows), kNoError);
  EXPECT_EQ(columns, 0);
  EXPECT_EQ(rows, 0);
  ASSERT_EQ(Meshes().GetNode(Named("empty mesh"), 0, 0, &other), kNoError);
  EXPECT_TRUE(Vertices().IsNull(other));
  EXPECT_EQ(Vertices().Release(other), kNoError);
  EXPECT_EQ(Meshes().GetSize(Named("path"), &columns, &rows), kBadParameterError);
  EXPECT_EQ(Meshes().GetNode(Named("path"), 0, 0, &other), kBadParameterError);
}

TEST_F(MeshSuitesTest, StaleAndUnknownIteratorsAreAnsweredNeverFollowed) {
  int unknownObject = 0;
  const MeshVertexIterator unknown = reinterpret_cast<MeshVertexIterator>(&unknownObject);
  const MeshVertexIterator released = Node(0, 0);
  ASSERT_EQ(Vertices().Release(released), kNoError);
  const MeshVertexIterator orphaned = Node(1, 1);
  ASSERT_EQ(ArtSuiteTable().DisposeArt(Named("mesh")), kNoError);
  platform::HostPoint point{};
  std::int32_t index = 0;
  for (MeshVertexIterator bad : {MeshVertexIterator{nullptr}, unknown, released, orphaned}) {
    EXPECT_EQ(Vertices().GetPoint(bad, &point), kBadParameterError);
    EXPECT_EQ(Vertices().FindTangentIndex(bad, 0, 0, &index), kBadParameterError);
    EXPECT_EQ(Vertices().GetTangentControl(bad, 0, &point), kBadParameterError);
    EXPECT_EQ(Vertices().Step(bad, 0, 0), kBadParameterError);
    // The value operations answer what ends a walk.
    EXPECT_TRUE(Vertices().IsNull(bad));
    EXPECT_TRUE(Vertices().AtEnd(bad));
  }
  EXPECT_EQ(Vertices().Release(released), kBadParameterError);
  EXPECT_EQ(Vertices().Release(unknown), kBadParameterError);
  // An iterator of a disposed mesh is still released.
  EXPECT_EQ(Vertices().Release(orphaned), kNoError);
}

TEST_F(MeshSuitesTest, OperationsPassTheCallGate) {
  const MeshVertexIterator at = Node(0, 0);
  std::int32_t columns = 0, rows = 0;
  Session().ArmFault(1, platform::kOutOfMemoryError);
  EXPECT_EQ(Meshes().GetSize(Named("mesh"), &columns, &rows), platform::kOutOfMemoryError);
  Session().ArmFault(1, platform::kOutOfMemoryError);
  EXPECT_EQ(Vertices().Step(at, 0, 0), platform::kOutOfMemoryError);
  EXPECT_FALSE(Vertices().AtEnd(at));
  platform::HostPoint point{};
  ASSERT_EQ(Vertices().GetPoint(at, &point), kNoError);
  ExpectPoint(point, -10, -20);
  EXPECT_EQ(Vertices().Release(at), kNoError);
}

}  // namespace
}  // namespace zelta::host
