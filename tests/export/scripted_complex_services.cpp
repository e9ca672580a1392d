/*
 * Replaces four host suites with tables of plain functions that act on the open document and log
 * what the plug-in asked for. The functions carry no object of their own, so they reach the live
 * ScriptedComplexServices through one file-wide pointer, which the constructor sets and the
 * destructor clears. Expand and Rasterize write their log entry before they change the document,
 * so a later failure still leaves the request on record. Mesh calls share heap-allocated grid
 * positions: GetNode creates one, the vertex functions read or move it, and Release frees it.
 */
#include "tests/export/scripted_complex_services.h"

#include <algorithm>
#include <cmath>

#include "host/core/host_session.h"
#include "host/document/art_bounds.h"
#include "platform/art_types.h"
#include "platform/error_codes.h"
#include "platform/suites/ai_expand_suite.h"
#include "platform/suites/ai_mesh_suite.h"
#include "platform/suites/ai_rasterize_suite.h"

namespace zelta {
namespace {

using platform::HostError;
using platform::kNoError;

// Set for as long as a ScriptedComplexServices exists. Expand, Rasterize, GetNode and Release
// dereference it unchecked, so they need a live object, and only one object may be alive at a
// time.
ScriptedComplexServices* gActive = nullptr;

// Dereferences the session's current document, so a document has to be open before a suite
// function looks up art or sets.
host::Document& TheDocument() { return *host::HostSession::Instance().CurrentDocument(); }

// --- Expand: the art becomes one filled rectangle over its bounds, in its place.
HostError ZELTA_CALL Expand(platform::ArtHandle handle, std::int32_t flags, std::int32_t steps) {
  // The gate comes first, so an injected error returns before anything is logged or changed.
  if (HostError e = host::EnterHostCall(platform::kExpandSuiteName, "Expand")) return e;
  host::Document& document = TheDocument();
  host::Art* art = document.FindArt(handle);
  if (art == nullptr) return platform::kBadParameterError;
  // Copies the facts out now because the art is disposed of below. The trailing empty list is
  // membersClosed, which the loop fills.
  gActive->expands.push_back({art->name, flags, steps, art->path.closed, art->layer->editable, {}});
  // The type test looks at the parent, not the member: children of a plain group are walked but
  // add nothing, so membersClosed stays empty for them.
  for (const host::Art* member = art->firstChild; member != nullptr; member = member->next)
    if (art->type == platform::kArtTypeCompoundPath) gActive->expands.back().membersClosed.push_back(member->path.closed);
  // Bounds and name have to be read while the original still exists. The new path goes directly
  // above it and the original is disposed of afterwards, which leaves the path in its place. If
  // NewArt fails, the original stays untouched.
  const platform::HostRect bounds = host::ArtBounds(document, *art);
  host::Art* result = nullptr;
  if (HostError e = document.NewArt(platform::kArtTypePath, platform::kPlaceAbove, *art, &result)) return e;
  result->name = "expanded " + art->name;
  result->path.closed = true;
  // Corners run from top left to top right, bottom right and bottom left, and the closed flag
  // joins the last to the first. Left 0, top 100, right 50, bottom 50 gives (0,100), (50,100),
  // (50,50), (0,50).
  result->path.segments = {{{bounds.left, bounds.top}}, {{bounds.right, bounds.top}},
                           {{bounds.right, bounds.bottom}}, {{bounds.left, bounds.bottom}}};
  result->style.fillPaint = true;
  result->style.fill = platform::GreyColor{0.5f};
  document.DisposeArt(*art);
  // Reached only on success, so the callback sees the document with the replacement already made.
  if (gActive->onExpand) gActive->onExpand();
  return kNoError;
}

// --- Rasterize.
platform::HostRect MeshBounds(const host::MeshGrid& grid) {
  // Starts inside out so that the first vertex sets all four sides: a vertex at (10, 20) turns it
  // into left 10, top 20, right 10, bottom 20. Top takes the maximum because v grows upwards. A
  // grid without vertices returns this inverted rectangle.
  platform::HostRect r{1e9f, -1e9f, -1e9f, 1e9f};
  for (const host::MeshVertex& v : grid.vertices) {
    r.left = std::min(r.left, v.point.h);
    r.right = std::max(r.right, v.point.h);
    r.top = std::max(r.top, v.point.v);
    r.bottom = std::min(r.bottom, v.point.v);
  }
  return r;
}

// Unites the members' bounds, measuring a mesh by its grid vertices and other art through
// ArtBounds. An empty set gives the zero rectangle.
platform::HostRect SetBounds(const host::ArtSet& set) {
  platform::HostRect united{0, 0, 0, 0};
  bool first = true;
  for (const host::Art* art : set.members) {
    const platform::HostRect r = art->type == platform::kArtTypeMesh ? MeshBounds(art->mesh)
                                                                     : host::ArtBounds(TheDocument(), *art);
    // The first member replaces the zero rectangle instead of joining it; otherwise art from 100
    // to 150 would be reported as starting at 0.
    if (first) {
      united = r;
      first = false;
      continue;
    }
    united = {std::min(united.left, r.left), std::max(united.top, r.top), std::max(united.right, r.right),
              std::min(united.bottom, r.bottom)};
  }
  return united;
}

HostError ZELTA_CALL ComputeArtBounds(platform::ArtSetHandle handle, platform::HostRect* bounds, platform::HostBool) {
  if (HostError e = host::EnterHostCall(platform::kRasterizeSuiteName, "ComputeArtBounds")) return e;
  const host::ArtSet* set = TheDocument().FindArtSet(handle);
  if (set == nullptr || bounds == nullptr) return platform::kBadParameterError;
  *bounds = SetBounds(*set);
  return kNoError;
}

HostError ZELTA_CALL Rasterize(platform::ArtSetHandle handle, const platform::RasterizeSettings* settings,
                    const platform::HostRect* bounds, std::int16_t placement, platform::ArtHandle reference,
                    platform::ArtHandle* raster, platform::RasterizeProgressProc progress) {
  if (HostError e = host::EnterHostCall(platform::kRasterizeSuiteName, "Rasterize")) return e;
  host::Document& document = TheDocument();
  *raster = nullptr;
  const host::ArtSet* set = document.FindArtSet(handle);
  host::Art* placedBy = document.FindArt(reference);
  if (set == nullptr || placedBy == nullptr) return platform::kBadParameterError;
  // Logged before the progress loop, so a cancelled rasterization still appears in the list.
  gActive->rasterizations.push_back({*settings, *bounds, SetBounds(*set), placement, placedBy->type,
                                     static_cast<std::int32_t>(set->members.size())});
  // With 4 steps the callback gets (0,4) to (3,4), and no closing (4,4). A zero answer cancels
  // before any art is made, leaving the caller's raster handle null.
  for (std::int32_t step = 0; step < gActive->rasterizeSteps; ++step) {
    if (progress(step, gActive->rasterizeSteps) == 0) return platform::kUserCanceledError;
  }
  host::Art* made = nullptr;
  if (HostError e = document.NewArt(platform::kArtTypeRaster, placement, *placedBy, &made)) return e;
  // Points per pixel, at 72 points to the inch: a resolution of 150 gives 0.48.
  const float scale = 72.0f / settings->resolution;
  auto image = std::make_shared<host::RasterImage>();
  image->colors = host::RasterColors::kRgb;
  // Rounded up so that a partly covered pixel still gets a column: 50 points at 0.48 is 104.17,
  // hence 105 pixels. The image may therefore reach slightly past the requested bounds.
  image->width = static_cast<std::int32_t>(std::ceil((bounds->right - bounds->left) / scale));
  image->height = static_cast<std::int32_t>(std::ceil((bounds->top - bounds->bottom) / scale));
  image->samples.assign(image->RowSize() * static_cast<std::size_t>(image->height), 0x80);
  made->name = "raster";
  // Puts pixel (0,0) at the top left of the bounds. The vertical scale is negative because image
  // rows run down while document coordinates run up.
  made->raster.matrix = {scale, 0, 0, -scale, bounds->left, bounds->top};
  // The caller's handle is filled in only after the image is attached, so it stays null if this
  // fails.
  if (HostError e = document.SetRasterImage(*made, std::move(image), "")) return e;
  *raster = made;
  return kNoError;
}

// --- Mesh and Mesh Vertex: an iterator is a grid position of a mesh, handed out as the
// opaque handle it is to the plug-in.
struct Iterator {
  // Not owned: the mesh art has to outlive the iterator.
  const host::Art* mesh;
  std::int32_t i;
  std::int32_t j;
};

// Undoes the cast made in GetNode, so it is valid only for handles from there that have not been
// released.
Iterator* Of(platform::MeshVertexIterator handle) { return reinterpret_cast<Iterator*>(handle); }

// Unknown handles and art of another type both give null, so callers need a single check.
const host::MeshGrid* GridOf(platform::ArtHandle handle) {
  const host::Art* art = TheDocument().FindArt(handle);
  return art != nullptr && art->type == platform::kArtTypeMesh ? &art->mesh : nullptr;
}

// The upper limits are inclusive because there is one more vertex than patches along each axis: 2
// columns have vertices 0, 1 and 2.
bool Inside(const host::MeshGrid& grid, std::int32_t i, std::int32_t j) {
  return i >= 0 && j >= 0 && i <= grid.columns && j <= grid.rows;
}

const host::MeshVertex* VertexAt(const Iterator* at) {
  if (!Inside(at->mesh->mesh, at->i, at->j)) return nullptr;
  // Vertices are stored row by row, columns + 1 to a row. With 2 columns, vertex (1, 2) is at 2 *
  // 3 + 1 = 7.
  return &at->mesh->mesh.vertices[static_cast<std::size_t>(at->j * (at->mesh->mesh.columns + 1) + at->i)];
}

HostError ZELTA_CALL GetSize(platform::ArtHandle mesh, std::int32_t* i, std::int32_t* j) {
  if (HostError e = host::EnterHostCall(platform::kMeshSuiteName, "GetSize")) return e;
  const host::MeshGrid* grid = GridOf(mesh);
  if (grid == nullptr) return platform::kBadParameterError;
  *i = grid->columns;
  *j = grid->rows;
  return kNoError;
}

HostError ZELTA_CALL GetNode(platform::ArtHandle mesh, std::int32_t i, std::int32_t j, platform::MeshVertexIterator* out) {
  if (HostError e = host::EnterHostCall(platform::kMeshSuiteName, "GetNode")) return e;
  const host::MeshGrid* grid = GridOf(mesh);
  if (grid == nullptr || !Inside(*grid, i, j)) return platform::kBadParameterError;
  *out = reinterpret_cast<platform::MeshVertexIterator>(new Iterator{TheDocument().FindArt(mesh), i, j});
  // Counted only once the iterator exists, so the failure paths above leave the balance with
  // Release intact.
  ++gActive->liveIterators;
  return kNoError;
}

platform::HostBool ZELTA_CALL IsNull(platform::MeshVertexIterator at) {
  host::CountHostCall(platform::kMeshVertexSuiteName, "IsNull");
  return VertexAt(Of(at)) == nullptr ? 1 : 0;
}

HostError ZELTA_CALL GetPoint(platform::MeshVertexIterator at, platform::HostPoint* point) {
  if (HostError e = host::EnterHostCall(platform::kMeshVertexSuiteName, "GetPoint")) return e;
  const host::MeshVertex* vertex = VertexAt(Of(at));
  if (vertex == nullptr) return platform::kBadParameterError;
  *point = vertex->point;
  return kNoError;
}

// Answers -1, with success, where the mesh has no neighbour on that side: at i = 0, going down the
// i axis looks at -1, which is outside. GetTangentControl rejects that -1 if it is passed on.
HostError ZELTA_CALL FindTangentIndex(platform::MeshVertexIterator handle, std::int32_t axis, std::int32_t sense,
                           std::int32_t* index) {
  if (HostError e = host::EnterHostCall(platform::kMeshVertexSuiteName, "FindTangentIndex")) return e;
  const auto* at = Of(handle);
  const std::int32_t delta = sense == platform::kMeshSenseIncreasing ? 1 : -1;
  const bool towardsNeighbour = axis == platform::kMeshAxisI ? Inside(at->mesh->mesh, at->i + delta, at->j)
                                                             : Inside(at->mesh->mesh, at->i, at->j + delta);
  *index = towardsNeighbour ? host::MeshTangentIndex(axis, sense) : -1;
  return kNoError;
}

HostError ZELTA_CALL GetTangentControl(platform::MeshVertexIterator at, std::int32_t index, platform::HostPoint* control) {
  if (HostError e = host::EnterHostCall(platform::kMeshVertexSuiteName, "GetTangentControl")) return e;
  const host::MeshVertex* vertex = VertexAt(Of(at));
  if (vertex == nullptr || index < 0 || index >= host::kMeshTangentDirections) return platform::kBadParameterError;
  *control = vertex->tangents[static_cast<std::size_t>(index)];
  return kNoError;
}

// Moves without checking the edge. From i = 2 on a mesh of 2 columns it goes to 3 and still
// succeeds; AtEnd then answers 1, and this is how a walk finds its end.
HostError ZELTA_CALL Step(platform::MeshVertexIterator handle, std::int32_t axis, std::int32_t sense) {
  if (HostError e = host::EnterHostCall(platform::kMeshVertexSuiteName, "Step")) return e;
  auto* at = Of(handle);
  const std::int32_t delta = sense == platform::kMeshSenseIncreasing ? 1 : -1;
  (axis == platform::kMeshAxisI ? at->i : at->j) += delta;
  return kNoError;
}

platform::HostBool ZELTA_CALL AtEnd(platform::MeshVertexIterator at) {
  host::CountHostCall(platform::kMeshVertexSuiteName, "AtEnd");
  return VertexAt(Of(at)) == nullptr ? 1 : 0;
}

// Ends the ownership GetNode handed out; the handle must not be used afterwards.
HostError ZELTA_CALL Release(platform::MeshVertexIterator at) {
  delete Of(at);
  --gActive->liveIterators;
  return kNoError;
}

// The entries in these tables are positional, so their order has to follow the members of each
// suite struct.
const platform::ExpandSuite kExpand{Expand};
const platform::RasterizeSuite kRasterize{ComputeArtBounds, Rasterize};
const platform::MeshSuite kMesh{GetSize, GetNode};
const platform::MeshVertexSuite kMeshVertex{IsNull, GetPoint, FindTangentIndex, GetTangentControl, Step,
                                            AtEnd, Release};

}  // namespace

ScriptedComplexServices::ScriptedComplexServices() {
  // Set before the suites go in, so that a call can't arrive while the pointer is null.
  gActive = this;
  suites_.push_back(std::make_unique<testing::ScopedSuite>(platform::kExpandSuiteName, &kExpand));
  suites_.push_back(std::make_unique<testing::ScopedSuite>(platform::kRasterizeSuiteName, &kRasterize));
  suites_.push_back(std::make_unique<testing::ScopedSuite>(platform::kMeshSuiteName, &kMesh));
  suites_.push_back(std::make_unique<testing::ScopedSuite>(platform::kMeshVertexSuiteName, &kMeshVertex));
}

ScriptedComplexServices::~ScriptedComplexServices() {
  // Takes the suites out before the pointer is cleared. Left to the member's own destruction, they
  // would remain installed for a moment with nothing behind them.
  suites_.clear();
  gActive = nullptr;
}

host::MeshGrid SquareMeshGrid(std::int32_t columns, std::int32_t rows, float x0, float y0) {
  host::MeshGrid grid;
  grid.columns = columns;
  grid.rows = rows;
  // Rows outside, columns inside: VertexAt's index depends on this order.
  for (std::int32_t j = 0; j <= rows; ++j) {
    for (std::int32_t i = 0; i <= columns; ++i) {
      host::MeshVertex vertex;
      vertex.point = {x0 + 50.0f * static_cast<float>(i), y0 + 40.0f * static_cast<float>(j)};
      const platform::HostPoint p = vertex.point;
      // The arguments are axis and sense, as in FindTangentIndex. Sense 0 reaches right or up,
      // sense 1 left or down: the vertex at (50, 40) gets (60, 40), (40, 40), (50, 50) and (50,
      // 30).
      vertex.tangents[host::MeshTangentIndex(0, 0)] = {p.h + 10, p.v};
      vertex.tangents[host::MeshTangentIndex(0, 1)] = {p.h - 10, p.v};
      vertex.tangents[host::MeshTangentIndex(1, 0)] = {p.h, p.v + 10};
      vertex.tangents[host::MeshTangentIndex(1, 1)] = {p.h, p.v - 10};
      grid.vertices.push_back(vertex);
    }
  }
  return grid;
}

}  // namespace zelta
