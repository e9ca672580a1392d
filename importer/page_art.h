#pragma once
// The art of a page as the device meets it, in painting order (the first object lowest), on
// the layers it belongs to. It becomes a host document once the page is read, where the
// order turns round: the host lists the topmost object first.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/document/art.h"
#include "host/document/document.h"
#include "host/document/mesh_grid.h"
#include "platform/host_types.h"

namespace zelta::importer {

enum class NodeKind { kPath, kCompoundPath, kClipGroup, kRaster, kGeneric, kMesh, kText };

struct ArtNode {
  NodeKind kind = NodeKind::kPath;
  // Paths: the geometry; compound paths hold one member per subpath in members.
  host::PathGeometry path;
  std::vector<host::PathGeometry> members;
  host::PathStyle style;
  // Clip groups: the clipping path, then what it clips, lowest first; clipShape keeps the
  // clip's own subpaths, for a pattern fill that turns the group into a path. Generic art:
  // its private drawing in children.
  host::PathGeometry clip;
  std::vector<host::PathGeometry> clipShape;
  bool clipEvenOdd = false;
  std::vector<std::unique_ptr<ArtNode>> children;
  // Raster art.
  std::shared_ptr<const host::RasterImage> image;
  platform::HostMatrix matrix = host::kDefaultRasterMatrix;
  // Gradient meshes.
  host::MeshGrid mesh;
  // Text art, carrying its glyph outlines.
  host::TextContent text;
};

struct PageLayer {
  std::string name;
  bool visible = true;
  std::vector<std::unique_ptr<ArtNode>> art;  // lowest first
};

// A pattern definition, already in the document, and its tile art in cell space, lowest first.
struct PagePattern {
  host::PatternDefinition* definition = nullptr;
  std::vector<std::unique_ptr<ArtNode>> art;
};

struct PageArt {
  double width = 0.0;   // points
  double height = 0.0;
  std::vector<PageLayer> layers;  // lowest first
  std::vector<PagePattern> patterns;
};

// The host document of a page: the artboard its size, the layers topmost first. Custom
// colours and patterns named by the art are already in the document; the patterns get their
// tile art here. Empty clip groups are left out.
// None on success, else why the document cannot hold the art.
std::optional<std::string> BuildDocument(const PageArt& page, host::Document& document);

}  // namespace zelta::importer
