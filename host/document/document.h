#pragma once
// One open document of the stand-in host: its setup, its ruler origin, its layers with their
// art trees, and the gradients, custom colours and patterns the art is painted with.
//
// Geometry is stored in page coordinates (points, y up). The ruler origin is a point in page
// coordinates; every host operation reports coordinates relative to it and takes coordinates
// relative to it (ToReported, ToPage), so moving the origin moves nothing on the page.
//
// Every object the host hands out is registered here; a handle coming back is looked up
// before it is used, so null, unknown and disposed handles are answered, never followed.
// Disposed objects are kept (emptied) until the document closes, so that their addresses are
// not reused and a stale handle can never name a newer object.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/document/art.h"
#include "host/document/art_pool.h"
#include "host/document/mesh_iterator.h"
#include "host/document/paint.h"
#include "platform/host_types.h"
#include "platform/suites/ai_document_suite.h"

namespace zelta::host {

// What art holds that the document's limits count: objects, segments, pixels, characters,
// text runs and mesh vertices.
struct ArtContentSize {
  std::size_t objects = 0;
  std::size_t segments = 0;
  std::uint64_t pixels = 0;
  std::size_t textBytes = 0;
  std::size_t textRuns = 0;
  std::size_t meshVertices = 0;
};

// The artboard and the other setup values a new document starts with.
platform::DocumentSetup DefaultDocumentSetup();

class Document {
 public:
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  const platform::DocumentSetup& Setup() const { return setup_; }
  void SetSetup(const platform::DocumentSetup& setup) { setup_ = setup; }

  // The ruler origin, page coordinates.
  platform::HostPoint Origin() const { return origin_; }
  void SetOrigin(platform::HostPoint origin) { origin_ = origin; }
  platform::HostPoint ToReported(platform::HostPoint page) const;
  // None when the point is not finite or lands outside the page coordinate limits.
  std::optional<platform::HostPoint> ToPage(platform::HostPoint reported) const;

  bool Modified() const { return modified_; }
  void MarkModified() { modified_ = true; }
  void ClearModified() { modified_ = false; }

  // Definitions, in the order they were added. Add answers nullptr at the limit.
  Gradient* AddGradient();
  CustomColorDefinition* AddCustomColor();
  PatternDefinition* AddPattern();
  // A gradient made for art the host built (an expansion's result): listed like the others
  // while its owner lives, and taken out of the list and the handle index when the owner is
  // disposed, so that the document ends as it was once that art is gone. Its name is
  // baseName, or baseName with " #n" when that is taken. nullptr at the limit.
  Gradient* AddDerivedGradient(Art& owner, std::string_view baseName);
  const std::vector<std::unique_ptr<Gradient>>& Gradients() const { return gradients_; }
  const std::vector<std::unique_ptr<CustomColorDefinition>>& CustomColors() const {
    return customColors_;
  }
  const std::vector<std::unique_ptr<PatternDefinition>>& Patterns() const { return patterns_; }
  // Gives the pattern a tile: an empty group on the document's private tile layer, where
  // AppendChild builds the tile art. kBadParameterError if it has one already.
  platform::HostError NewPatternTile(PatternDefinition& pattern);
  // The layer holding every pattern's tile group: not one of the document's layers, so no
  // layer index, art walk, art set or document order reaches it.
  const Layer& PatternTileLayer() const { return tileLayer_; }
  const Gradient* FindGradient(platform::GradientHandle handle) const;
  const CustomColorDefinition* FindCustomColor(platform::CustomColorHandle handle) const;
  const PatternDefinition* FindPattern(platform::PatternHandle handle) const;

  // Layers: index 0 is the topmost. AddLayer appends below the others (nullptr at the limit).
  Layer* AddLayer();
  std::int32_t LayerCount() const { return static_cast<std::int32_t>(layers_.size()); }
  Layer* LayerAt(std::int32_t index) const;
  Layer* FindLayer(platform::LayerHandle handle) const;

  // Live art, or nullptr.
  Art* FindArt(platform::ArtHandle handle) const;
  std::size_t ArtCount() const { return live_.size(); }
  std::size_t SegmentTotal() const { return segmentTotal_; }
  // Characters (bytes) and runs of all live text art, vertices of all live meshes.
  std::size_t TextByteTotal() const { return textByteTotal_; }
  std::size_t TextRunTotal() const { return textRunTotal_; }
  std::size_t MeshVertexTotal() const { return meshVertexTotal_; }
  // Pixels of all live raster art; a copy counts again, though it shares its pixels, so
  // that the written document loads within the same limit.
  std::uint64_t RasterPixelTotal() const { return rasterPixelTotal_; }

  // New art of a known type, placed relative to reference (platform::kPlace...). Answers
  // kBadParameterError for an unknown type or placement, a reference that cannot take the
  // art there, or nesting beyond the limit; kOutOfMemoryError beyond the object limit.
  platform::HostError NewArt(std::int16_t type, std::int16_t placement, Art& reference,
                             Art** created);
  // A deep copy of source (attributes, geometry, style and children), placed like NewArt.
  platform::HostError DuplicateArt(const Art& source, std::int16_t placement, Art& reference,
                                   Art** created);
  // Removes art and everything inside it from the document.
  void DisposeArt(Art& art);
  // Building a document from the top: new art at the bottom of a layer or of a container,
  // also of a private drawing (plain art only, see HostMayHoldChild).
  platform::HostError AppendArt(Layer& layer, std::int16_t type, Art** created);
  platform::HostError AppendChild(Art& container, std::int16_t type, Art** created);

  // Room for count more objects, so that building that many allocates little (a capacity
  // only: the limits are checked as each object is made).
  void ReserveArt(std::size_t count);

  // Changes a path's segment count; new segments lie at the ruler origin with retracted
  // handles. kBadParameterError beyond the 16-bit count, kOutOfMemoryError beyond the
  // document's segment limit.
  platform::HostError ResizePath(Art& path, std::size_t count);
  // Replaces a path's segments, with the same answers as ResizePath to their count.
  platform::HostError SetPathSegments(Art& path, std::vector<Segment> segments);

  // Gives raster art its pixels and the file they came from (empty for inline pixels).
  // kBadParameterError for art that is no raster, kOutOfMemoryError beyond the document's
  // pixel limit.
  platform::HostError SetRasterImage(Art& raster, std::shared_ptr<const RasterImage> image,
                                     std::string file);

  // Gives text art its runs. kBadParameterError for art that is no text or beyond the limits
  // of one text, kOutOfMemoryError beyond the document's text limits.
  platform::HostError SetText(Art& text, TextContent content);
  // Gives a gradient mesh its grid. kBadParameterError for art that is no mesh, a grid whose
  // vertex count does not match its size or beyond the limits of one mesh, kOutOfMemoryError
  // beyond the document's vertex limit.
  platform::HostError SetMesh(Art& mesh, MeshGrid grid);

  // Iterators over the vertices of a mesh, handed out to the plug-in: registered like art
  // sets, so a released or unknown one is answered, never followed.
  MeshIterator* NewMeshIterator(Art& mesh, std::int32_t i, std::int32_t j);
  MeshIterator* FindMeshIterator(platform::MeshVertexIterator handle) const;
  void ReleaseMeshIterator(MeshIterator& iterator);

  ArtSet* NewArtSet();
  ArtSet* FindArtSet(platform::ArtSetHandle handle) const;
  void DisposeArtSet(ArtSet& set);

  // Document order: layer by layer from the top, each tree depth first, a container before
  // its children, the topmost first. Private drawings are not entered.
  Art* FirstInDocumentOrder() const;
  Art* NextInDocumentOrder(const Art& art) const;

  // 1 for art directly on a layer, 2 for its children, ...
  static int NestingLevel(const Art& art);

 private:
  Art* CreateDetached(std::int16_t type);
  platform::HostError CheckRoom(const ArtContentSize& size) const;
  void Count(const Art& art);
  void Uncount(const Art& art);
  platform::HostError CheckPlacement(std::int16_t type, int height, std::int16_t placement,
                                     const Art& reference) const;
  Art* CopyTree(const Art& source);
  void Retire(Art& root);
  void RetireDerivedGradients(const Art& owner);

  platform::DocumentSetup setup_;
  platform::HostPoint origin_{0.0f, 0.0f};
  bool modified_ = false;

  std::vector<std::unique_ptr<Layer>> layers_;
  std::unordered_map<const platform::LayerObject*, Layer*> layerIndex_;
  std::vector<std::unique_ptr<Gradient>> gradients_;
  std::unordered_map<const platform::GradientObject*, Gradient*> gradientIndex_;
  std::unordered_map<const Art*, std::vector<Gradient*>> derivedGradients_;
  std::vector<std::unique_ptr<Gradient>> retiredGradients_;
  std::vector<std::unique_ptr<CustomColorDefinition>> customColors_;
  std::unordered_map<const platform::CustomColorObject*, CustomColorDefinition*> customColorIndex_;
  std::vector<std::unique_ptr<PatternDefinition>> patterns_;
  std::unordered_map<const platform::PatternObject*, PatternDefinition*> patternIndex_;
  Layer tileLayer_;

  // Every object ever made, disposed ones emptied; live_ indexes those that live.
  ArtPool artPool_;
  std::unordered_map<const platform::ArtObject*, Art*> live_;
  std::size_t segmentTotal_ = 0;
  std::uint64_t rasterPixelTotal_ = 0;
  std::size_t textByteTotal_ = 0;
  std::size_t textRunTotal_ = 0;
  std::size_t meshVertexTotal_ = 0;

  std::unordered_map<const platform::ArtSetObject*, std::unique_ptr<ArtSet>> artSets_;
  std::vector<std::unique_ptr<ArtSet>> retiredArtSets_;

  std::unordered_map<const platform::MeshVertexIteratorObject*, std::unique_ptr<MeshIterator>>
      meshIterators_;
  std::vector<std::unique_ptr<MeshIterator>> releasedMeshIterators_;
};

}  // namespace zelta::host
