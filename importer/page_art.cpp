/*
 * Builds a page's art tree into the host document: the page size first, then the pattern tiles,
 * then the layers with their art. BuildNode makes one art object and BuildChildren recurses into
 * its children. The page lists things lowest first and the host topmost first, so layers and art
 * are walked backwards. Steps that can fail give nullopt on success or a message; the first
 * message ends the build, and nothing added so far is taken back.
 */
#include "importer/page_art.h"

#include <optional>

#include "importer/utf8_text.h"
#include "platform/error_codes.h"

namespace zelta::importer {
namespace {

// Host error codes become words for the user here; a code other than the two tested is reported as
// nesting.
std::optional<std::string> Failed(platform::HostError error) {
  if (error == platform::kNoError) return std::nullopt;
  if (error == platform::kOutOfMemoryError) {
    return "the page holds more than the host's document can (objects, segments or pixels)";
  }
  return "the page's art is nested deeper than the host's document allows";
}

// A clip with nothing inside shows nothing, so both loops over art leave it out and no host
// objects are spent on it.
bool IsEmptyClipGroup(const ArtNode& node) {
  return node.kind == NodeKind::kClipGroup && node.children.empty();
}

std::optional<std::string> SetPath(host::Document& document, host::Art& art,
                                   const host::PathGeometry& geometry, const host::PathStyle& style) {
  // ResizePath comes first because it is the step that can refuse; the geometry and style are
  // copied in only once the document has taken the segment count.
  if (auto failed = Failed(document.ResizePath(art, geometry.segments.size()))) return failed;
  art.path = geometry;
  art.style = style;
  return std::nullopt;
}

// append creates the object in its parent, which is a layer at the top level and another art
// object below it, so one function serves both. Declared ahead because BuildChildren and BuildNode
// call each other.
template <typename Append>
std::optional<std::string> BuildNode(host::Document& document, const ArtNode& node, const Append& append);

// Children lowest first become children topmost first.
std::optional<std::string> BuildChildren(host::Document& document, host::Art& container,
                                         const std::vector<std::unique_ptr<ArtNode>>& children) {
  // Children A, B, C with C on top are appended as C, B, A.
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (IsEmptyClipGroup(**child)) continue;
    const auto append = [&](std::int16_t type, host::Art** created) {
      return document.AppendChild(container, type, created);
    };
    if (auto failed = BuildNode(document, **child, append)) return failed;
  }
  return std::nullopt;
}

template <typename Append>
std::optional<std::string> BuildNode(host::Document& document, const ArtNode& node, const Append& append) {
  host::Art* art = nullptr;
  switch (node.kind) {
    case NodeKind::kPath:
      if (auto failed = Failed(append(platform::kArtTypePath, &art))) return failed;
      return SetPath(document, *art, node.path, node.style);
    case NodeKind::kCompoundPath:
      if (auto failed = Failed(append(platform::kArtTypeCompoundPath, &art))) return failed;
      for (const host::PathGeometry& member : node.members) {
        host::Art* path = nullptr;
        if (auto failed = Failed(document.AppendChild(*art, platform::kArtTypePath, &path))) return failed;
        if (auto failed = SetPath(document, *path, member, node.style)) return failed;
      }
      return std::nullopt;
    case NodeKind::kClipGroup: {
      if (auto failed = Failed(append(platform::kArtTypeGroup, &art))) return failed;
      art->clipped = true;
      // Appended ahead of the children, the clip path becomes the group's topmost object.
      host::Art* clip = nullptr;
      if (auto failed = Failed(document.AppendChild(*art, platform::kArtTypePath, &clip))) return failed;
      host::PathStyle clipStyle;
      clipStyle.clip = true;
      if (auto failed = SetPath(document, *clip, node.clip, clipStyle)) return failed;
      return BuildChildren(document, *art, node.children);
    }
    case NodeKind::kRaster:
      if (auto failed = Failed(append(platform::kArtTypeRaster, &art))) return failed;
      art->raster.matrix = node.matrix;
      return Failed(document.SetRasterImage(*art, node.image, {}));
    case NodeKind::kGeneric:
      if (auto failed = Failed(append(platform::kArtTypeGeneric, &art))) return failed;
      return BuildChildren(document, *art, node.children);
    case NodeKind::kMesh:
      if (auto failed = Failed(append(platform::kArtTypeMesh, &art))) return failed;
      return Failed(document.SetMesh(*art, node.mesh));
    case NodeKind::kText:
      if (auto failed = Failed(append(platform::kArtTypeText, &art))) return failed;
      return Failed(document.SetText(*art, node.text));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> BuildDocument(const PageArt& page, host::Document& document) {
  // Starts from the present setup, so fields other than the two sizes keep their values.
  platform::DocumentSetup setup = document.Setup();
  setup.width = static_cast<float>(page.width);
  setup.height = static_cast<float>(page.height);
  document.SetSetup(setup);
  for (const PagePattern& pattern : page.patterns) {
    if (pattern.art.empty()) continue;
    // The tile must be made before the next line builds the pattern's art into it.
    if (auto failed = Failed(document.NewPatternTile(*pattern.definition))) return failed;
    if (auto failed = BuildChildren(document, *pattern.definition->tile, pattern.art)) return failed;
  }
  for (auto layer = page.layers.rbegin(); layer != page.layers.rend(); ++layer) {
    host::Layer* hostLayer = document.AddLayer();
    if (hostLayer == nullptr) return "the page has more layers than the host's document can hold";
    hostLayer->name = HostName(layer->name);
    hostLayer->visible = layer->visible;
    for (auto node = layer->art.rbegin(); node != layer->art.rend(); ++node) {
      if (IsEmptyClipGroup(**node)) continue;
      const auto append = [&](std::int16_t type, host::Art** created) {
        return document.AppendArt(*hostLayer, type, created);
      };
      if (auto failed = BuildNode(document, **node, append)) return failed;
    }
  }
  return std::nullopt;
}

}  // namespace zelta::importer
