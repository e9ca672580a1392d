#pragma once
// The art tree: every object of a layer is an Art node linked to its parent, its children
// and its siblings. The first child of a container (and the first object of a layer) is the
// topmost one; the next sibling lies below it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/document/handle_objects.h"
#include "host/document/mesh_grid.h"
#include "host/document/paint.h"
#include "host/document/segment.h"
#include "host/document/text_content.h"
#include "host/images/raster_image.h"
#include "platform/art_types.h"
#include "platform/host_types.h"

namespace zelta::host {

struct Layer;

struct PathGeometry {
  std::vector<Segment> segments;
  bool closed = false;
  bool guide = false;
};

// One point per pixel, upright (pixel rows run down the page), the top-left corner at the
// page origin.
inline constexpr platform::HostMatrix kDefaultRasterMatrix{1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f};

// Raster art: its pixels and the matrix that maps pixel coordinates (x to the right, y down
// the rows, pixel (i, j) covering [i, i + 1] x [j, j + 1]) into page coordinates (y up).
// The pixels never change once the raster has them, so copies share them.
// The pixels of raster art that has none: 0 x 0, RGB. Shared by all such art.
inline const std::shared_ptr<const RasterImage>& NoPixels() {
  static const std::shared_ptr<const RasterImage> kNone = std::make_shared<const RasterImage>();
  return kNone;
}

struct RasterArt {
  std::shared_ptr<const RasterImage> image = NoPixels();
  platform::HostMatrix matrix = kDefaultRasterMatrix;
  // The image file the document names, relative to its folder; empty for inline pixels.
  std::string file;
};

// The attribute bits the host keeps; other bits of an attribute word are not stored.
inline constexpr std::int32_t kKnownArtAttributes =
    platform::kArtSelected | platform::kArtLocked | platform::kArtHidden;

struct Art : platform::ArtObject {
  std::int16_t type = platform::kArtTypeGeneric;
  std::int32_t attributes = 0;
  std::string name;

  Layer* layer = nullptr;
  Art* parent = nullptr;
  Art* firstChild = nullptr;
  Art* lastChild = nullptr;
  Art* prior = nullptr;
  Art* next = nullptr;

  // Paths and mystery paths.
  PathGeometry path;
  PathStyle style;
  // Groups.
  bool clipped = false;
  // Raster art.
  RasterArt raster;
  // Text art and gradient meshes: set through Document::SetText and Document::SetMesh, which
  // keep the document's totals.
  TextContent text;
  MeshGrid mesh;
  // Plug-in art: the plug-in that made it; its children are its result art.
  std::string pluginName;
};

struct Layer : platform::LayerObject {
  std::string name;
  bool visible = true;
  bool editable = true;
  Art* firstArt = nullptr;
  Art* lastArt = nullptr;
};

// The members are kept as handed out: an object disposed later stays in the set, and
// ValidArt tells whether it still lives.
struct ArtSet : platform::ArtSetObject {
  std::vector<Art*> members;
};

// Art types the host knows.
inline bool IsKnownArtType(std::int32_t type) {
  return type >= platform::kArtTypeGeneric && type <= platform::kArtTypeMesh;
}

// Art that holds other art the plug-in can reach. Text art holds runs of characters instead.
inline bool IsContainerType(std::int32_t type) {
  switch (type) {
    case platform::kArtTypeGroup:
    case platform::kArtTypeCompoundPath:
    case platform::kArtTypeTextPath:
    case platform::kArtTypeTextRun:
    case platform::kArtTypePluginArt:
      return true;
    default:
      return false;
  }
}

// Generic art (chart items) keeps its drawing as children that only the host itself sees:
// the Art suite answers no child, and art sets and the document order do not enter it.
inline bool HoldsPrivateDrawing(std::int32_t type) { return type == platform::kArtTypeGeneric; }

// The plain art a private drawing is made of, at every level inside it.
inline bool IsPlainDrawingType(std::int32_t type) {
  switch (type) {
    case platform::kArtTypeGroup:
    case platform::kArtTypePath:
    case platform::kArtTypeCompoundPath:
    case platform::kArtTypeMystery:
    case platform::kArtTypeRaster:
      return true;
    default:
      return false;
  }
}

// Art that has segments and a path style.
inline bool IsPathType(std::int32_t type) {
  return type == platform::kArtTypePath || type == platform::kArtTypeMystery;
}

// Whether a container may hold art of the given type: compound paths hold paths only.
inline bool MayHoldChild(std::int32_t containerType, std::int32_t childType) {
  if (!IsContainerType(containerType)) return false;
  if (containerType == platform::kArtTypeCompoundPath) return childType == platform::kArtTypePath;
  return true;
}

// Whether art lies inside some generic art's private drawing.
inline bool IsInPrivateDrawing(const Art& art) {
  for (const Art* parent = art.parent; parent != nullptr; parent = parent->parent)
    if (HoldsPrivateDrawing(parent->type)) return true;
  return false;
}

// Whether the host itself may put art of childType into parent: what MayHoldChild allows, and
// plain art into a private drawing and into the containers inside it.
inline bool HostMayHoldChild(const Art& parent, std::int32_t childType) {
  const bool privateDrawing = HoldsPrivateDrawing(parent.type) || IsInPrivateDrawing(parent);
  if (privateDrawing && !IsPlainDrawingType(childType)) return false;
  return HoldsPrivateDrawing(parent.type) || MayHoldChild(parent.type, childType);
}

}  // namespace zelta::host
