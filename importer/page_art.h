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
#include "platform/host_types.h"

namespace zelta::importer {

enum class NodeKind { kPath, kCompoundPath, kClipGroup, kRaster, kText };

struct ArtNode {
  NodeKind kind = NodeKind::kPath;
  // Paths: the geometry; compound paths hold one member per subpath in members.
  host::PathGeometry path;
  std::vector<host::PathGeometry> members;
  host::PathStyle style;
  // Clip groups: the clipping path, then what it clips, lowest first.
  host::PathGeometry clip;
  std::vector<std::unique_ptr<ArtNode>> children;
  // Raster art.
  std::shared_ptr<const host::RasterImage> image;
  platform::HostMatrix matrix = host::kDefaultRasterMatrix;
  // Text art, carrying its glyph outlines.
  host::TextContent text;
};

struct PageLayer {
  std::string name;
  bool visible = true;
  std::vector<std::unique_ptr<ArtNode>> art;  // lowest first
};

struct PageArt {
  double width = 0.0;   // points
  double height = 0.0;
  std::vector<PageLayer> layers;  // lowest first
};

// The host document of a page: the artboard its size, the layers topmost first. Custom
// colours named by the art are already in the document. Empty clip groups are left out.
// None on success, else why the document cannot hold the art.
std::optional<std::string> BuildDocument(const PageArt& page, host::Document& document);

}  // namespace zelta::importer
