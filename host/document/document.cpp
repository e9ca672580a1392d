/*
 * Keeps art as trees of doubly linked sibling lists under layers, and registers the objects handed
 * out as handles. Making art follows one order: check type, placement and room, create a detached
 * object that is live at once, then link it and set its layer, so a refusal changes nothing.
 * Running totals of segments, pixels, text and mesh vertices are shared by the setters, copying
 * and disposal, and CheckRoom holds them against the limits. Content is uncounted while it can
 * still be measured, before it is replaced or emptied. Disposal unlinks a tree, empties its
 * objects and drops them from the live index.
 */
#include "host/document/document.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "host/document/carried_glyphs.h"
#include "host/document/document_limits.h"
#include "host/images/image_limits.h"
#include "platform/art_types.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

// The list of siblings an object belongs to: its parent's children or its layer's art.
struct SiblingList {
  // Point at the owner's own head and tail fields, so linking at either end updates the parent or
  // layer directly.
  Art** first;
  Art** last;
};

// The parent decides when there is one; the layer's list is used for top-level art alone.
SiblingList ListOf(Layer& layer, Art* parent) {
  if (parent != nullptr) return {&parent->firstChild, &parent->lastChild};
  return {&layer.firstArt, &layer.lastArt};
}

// A null neighbour means that end of the list, so the head or tail is written instead. prior and
// next must be adjacent in the list. Parent and layer are left to the caller.
void LinkBetween(SiblingList list, Art& art, Art* prior, Art* next) {
  art.prior = prior;
  art.next = next;
  if (prior != nullptr) prior->next = &art; else *list.first = &art;
  if (next != nullptr) next->prior = &art; else *list.last = &art;
}

// Art without a layer is in no list, so just its fields are cleared. Objects inside the art keep
// their layer pointers, which Retire clears afterwards.
void Unlink(Art& art) {
  if (art.layer != nullptr) {
    const SiblingList list = ListOf(*art.layer, art.parent);
    if (art.prior != nullptr) art.prior->next = art.next; else *list.first = art.next;
    if (art.next != nullptr) art.next->prior = art.prior; else *list.last = art.prior;
  }
  art.prior = art.next = nullptr;
  art.parent = nullptr;
  art.layer = nullptr;
}

// Pre-order successor of node among root and the art inside it (Node: Art or const Art).
template <typename Node>
Node* NextInSubtree(Node& node, const Art& root) {
  // Goes down first, then climbs until an ancestor has a next sibling. Reaching root ends the walk
  // before root's own next is read, so its siblings are never visited and a linked tree can be
  // walked in place.
  if (node.firstChild != nullptr) return node.firstChild;
  Node* climbing = &node;
  while (climbing != &root) {
    if (climbing->next != nullptr) return climbing->next;
    climbing = climbing->parent;
  }
  return nullptr;
}

// The type is tested first because the image is dereferenced; SetRasterImage refuses a null image
// to keep this valid.
std::uint64_t RasterPixels(const Art& art) {
  return art.type == platform::kArtTypeRaster ? art.raster.image->PixelCount() : 0;
}

std::size_t TextBytes(const TextContent& text) {
  std::size_t bytes = 0;
  for (const TextRun& run : text.runs) bytes += run.characters.size();
  return bytes;
}

// Each contour a path's worth of segments, at least one.
bool CarriedGlyphsFit(const TextContent& text) {
  // A glyph with no contours passes, but an empty contour fails.
  if (CarriedGlyphCount(text) > kMaxTextGlyphs) return false;
  for (const TextRun& run : text.runs) {
    for (const GlyphContours& glyph : run.glyphs) {
      if (glyph.size() > kMaxGlyphContours) return false;
      for (const std::vector<Segment>& contour : glyph) {
        if (contour.empty() || contour.size() > kMaxSegmentsPerPath) return false;
      }
    }
  }
  return true;
}

// What one object holds, itself counted as one object.
ArtContentSize ContentOf(const Art& art) {
  // Segments cover both the path and the glyph outlines carried by text, so both draw on the same
  // document limit.
  ArtContentSize size;
  size.objects = 1;
  size.segments = art.path.segments.size() + CarriedSegmentCount(art.text);
  size.pixels = RasterPixels(art);
  size.textBytes = TextBytes(art.text);
  size.textRuns = art.text.runs.size();
  size.meshVertices = art.mesh.vertices.size();
  return size;
}

void Add(ArtContentSize& total, const ArtContentSize& more) {
  total.objects += more.objects;
  total.segments += more.segments;
  total.pixels += more.pixels;
  total.textBytes += more.textBytes;
  total.textRuns += more.textRuns;
  total.meshVertices += more.meshVertices;
}

struct SubtreeSize {
  ArtContentSize content;
  int height = 0;  // levels, 1 for a single object
};

// Height is relative to root: with root at level 3 and its deepest descendant at level 5, it is 5
// - 3 + 1 = 3.
SubtreeSize Measure(const Art& root) {
  SubtreeSize size;
  const int rootLevel = Document::NestingLevel(root);
  for (const Art* node = &root; node != nullptr; node = NextInSubtree(*node, root)) {
    Add(size.content, ContentOf(*node));
    const int height = Document::NestingLevel(*node) - rootLevel + 1;
    if (height > size.height) size.height = height;
  }
  return size;
}

// Totals only ever drop by what was counted, but a payload set around the document's
// operations must not wrap them.
template <typename Number>
void Drop(Number& total, Number amount) {
  // A total of 5 less 8 becomes 0 instead of wrapping to a huge unsigned number that CheckRoom
  // would refuse from then on.
  total = amount < total ? total - amount : 0;
}

// Each object stores its layer itself, so a tree that is linked in needs the pointer set on its
// descendants too.
void SetLayerOfTree(Art& root, Layer* layer) {
  for (Art* node = &root; node != nullptr; node = NextInSubtree(*node, root)) node->layer = layer;
}

// Guards Place, whose default case would take an unknown value for inside on bottom.
bool IsPlacement(std::int16_t placement) {
  return placement == platform::kPlaceAbove || placement == platform::kPlaceBelow ||
         placement == platform::kPlaceInsideOnTop || placement == platform::kPlaceInsideOnBottom;
}

// Links a detached tree relative to reference; the placement has been checked.
void Place(Art& art, std::int16_t placement, Art& reference) {
  // The front of a sibling list is the top, so above means just before the reference and below
  // just after it. reference.layer must not be null, which CheckPlacement and AppendChild make
  // sure of.
  switch (placement) {
    case platform::kPlaceAbove:
      art.parent = reference.parent;
      LinkBetween(ListOf(*reference.layer, reference.parent), art, reference.prior, &reference);
      SetLayerOfTree(art, reference.layer);
      break;
    case platform::kPlaceBelow:
      art.parent = reference.parent;
      LinkBetween(ListOf(*reference.layer, reference.parent), art, &reference, reference.next);
      SetLayerOfTree(art, reference.layer);
      break;
    case platform::kPlaceInsideOnTop:
      art.parent = &reference;
      // With a null prior the art becomes firstChild; in an empty container the next is null as
      // well, so it becomes lastChild too.
      LinkBetween(ListOf(*reference.layer, &reference), art, nullptr, reference.firstChild);
      SetLayerOfTree(art, reference.layer);
      break;
    default:  // kPlaceInsideOnBottom
      art.parent = &reference;
      LinkBetween(ListOf(*reference.layer, &reference), art, reference.lastChild, nullptr);
      SetLayerOfTree(art, reference.layer);
      break;
  }
}

// Objects are held by unique_ptr, so the returned address stays put while the vector grows. The
// index is keyed by the address as a Base pointer, the form in which handles come back. At the
// limit nothing is added.
template <typename Object, typename Base>
Object* Register(std::vector<std::unique_ptr<Object>>& objects,
                 std::unordered_map<const Base*, Object*>& index, std::size_t limit) {
  if (objects.size() >= limit) return nullptr;
  objects.push_back(std::make_unique<Object>());
  Object* object = objects.back().get();
  index.emplace(object, object);
  return object;
}

// The handle serves as a key alone and is not dereferenced, so a stale or foreign pointer simply
// isn't found.
template <typename Object, typename Base>
Object* Lookup(const std::unordered_map<const Base*, Object*>& index, const Base* handle) {
  if (handle == nullptr) return nullptr;
  const auto found = index.find(handle);
  return found == index.end() ? nullptr : found->second;
}

}  // namespace

platform::DocumentSetup DefaultDocumentSetup() {
  platform::DocumentSetup setup{};
  setup.width = 612.0f;
  setup.height = 792.0f;
  setup.showPlacedImages = 1;
  setup.pageView = 0;
  setup.outputResolution = 800.0f;
  return setup;
}

Document::Document() : setup_(DefaultDocumentSetup()) {}

Document::~Document() = default;

// Subtracts in double and rounds to float once. With the origin at h = 100, a page h of 150 is
// reported as 50.
platform::HostPoint Document::ToReported(platform::HostPoint page) const {
  return {static_cast<float>(static_cast<double>(page.h) - origin_.h),
          static_cast<float>(static_cast<double>(page.v) - origin_.v)};
}

std::optional<platform::HostPoint> Document::ToPage(platform::HostPoint reported) const {
  const double h = static_cast<double>(reported.h) + origin_.h;
  const double v = static_cast<double>(reported.v) + origin_.v;
  // Has to come before the limit test: comparisons with NaN are false, so a NaN would pass the
  // next line.
  if (!std::isfinite(h) || !std::isfinite(v)) return std::nullopt;
  if (std::fabs(h) > kMaxCoordinate || std::fabs(v) > kMaxCoordinate) return std::nullopt;
  return platform::HostPoint{static_cast<float>(h), static_cast<float>(v)};
}

Gradient* Document::AddGradient() { return Register(gradients_, gradientIndex_, kMaxGradients); }

// The name is settled before the gradient is registered; at the limit neither the list nor the
// owner's entry changes.
Gradient* Document::AddDerivedGradient(Art& owner, std::string_view baseName) {
  const auto taken = [&](const std::string& name) {
    for (const auto& gradient : gradients_)
      if (gradient->name == name) return true;
    return false;
  };
  // Room for the " #n" suffix within the name limit, cut at a character boundary.
  std::size_t keep = std::min(baseName.size(), kMaxNameBytes - 8);
  // A byte of the form 10xxxxxx continues a UTF-8 character. If the cut falls before the second
  // byte of a two-byte character, keep drops by one and the whole character goes. A name that fits
  // has keep equal to its size and is not touched, which also keeps the index in range.
  while (keep > 0 && keep < baseName.size() &&
         (static_cast<unsigned char>(baseName[keep]) & 0xC0u) == 0x80u)
    --keep;
  baseName = baseName.substr(0, keep);
  std::string name(baseName);
  // Numbering starts at 2: if "Sky" and "Sky #2" are taken, the result is "Sky #3".
  for (std::size_t n = 2; taken(name); ++n) name = std::string(baseName) + " #" + std::to_string(n);
  Gradient* gradient = Register(gradients_, gradientIndex_, kMaxGradients);
  if (gradient == nullptr) return nullptr;
  gradient->name = std::move(name);
  // Recorded under the owner's address, where Retire looks when that art is disposed.
  derivedGradients_[&owner].push_back(gradient);
  return gradient;
}

// Each gradient leaves the handle index and the list but moves to retiredGradients_, so pointers
// to it stay valid and its address is not reused. The remaining gradients keep their order.
void Document::RetireDerivedGradients(const Art& owner) {
  const auto found = derivedGradients_.find(&owner);
  if (found == derivedGradients_.end()) return;
  for (Gradient* gradient : found->second) {
    gradientIndex_.erase(gradient);
    for (auto it = gradients_.begin(); it != gradients_.end(); ++it) {
      if (it->get() != gradient) continue;
      retiredGradients_.push_back(std::move(*it));
      gradients_.erase(it);
      // The erase invalidated the iterator, so the loop must end here.
      break;
    }
  }
  derivedGradients_.erase(found);
}

CustomColorDefinition* Document::AddCustomColor() {
  return Register(customColors_, customColorIndex_, kMaxCustomColors);
}

PatternDefinition* Document::AddPattern() {
  return Register(patterns_, patternIndex_, kMaxPatterns);
}

// The tile is set after AppendArt succeeds, so a refusal leaves the pattern without one and the
// call can be repeated.
HostError Document::NewPatternTile(PatternDefinition& pattern) {
  if (pattern.tile != nullptr) return platform::kBadParameterError;
  Art* group = nullptr;
  if (HostError e = AppendArt(tileLayer_, platform::kArtTypeGroup, &group)) return e;
  pattern.tile = group;
  return platform::kNoError;
}

const Gradient* Document::FindGradient(platform::GradientHandle handle) const {
  return Lookup(gradientIndex_, static_cast<const platform::GradientObject*>(handle));
}

const CustomColorDefinition* Document::FindCustomColor(platform::CustomColorHandle handle) const {
  return Lookup(customColorIndex_, static_cast<const platform::CustomColorObject*>(handle));
}

const PatternDefinition* Document::FindPattern(platform::PatternHandle handle) const {
  return Lookup(patternIndex_, static_cast<const platform::PatternObject*>(handle));
}

Layer* Document::AddLayer() { return Register(layers_, layerIndex_, kMaxLayers); }

Layer* Document::LayerAt(std::int32_t index) const {
  // The negative case must be ruled out before the cast to size_t, which would turn -1 into a huge
  // index.
  if (index < 0 || index >= LayerCount()) return nullptr;
  return layers_[static_cast<std::size_t>(index)].get();
}

Layer* Document::FindLayer(platform::LayerHandle handle) const {
  return Lookup(layerIndex_, static_cast<const platform::LayerObject*>(handle));
}

Art* Document::FindArt(platform::ArtHandle handle) const {
  if (handle == nullptr) return nullptr;
  const auto found = live_.find(handle);
  return found == live_.end() ? nullptr : found->second;
}

// Walks up the parents, so the cost grows with depth. A detached root counts as level 1.
int Document::NestingLevel(const Art& art) {
  int level = 1;
  for (const Art* parent = art.parent; parent != nullptr; parent = parent->parent) ++level;
  return level;
}

// Checks no limit: callers run CheckRoom first. The object counts towards the object limit at once
// through live_, but has no parent or layer until it is linked.
Art* Document::CreateDetached(std::int16_t type) {
  Art* created = artPool_.New(type);
  live_.emplace(created, created);
  return created;
}

void Document::ReserveArt(std::size_t count) {
  // Clamps to the room left. With a limit of 100 and 90 live, a request for 50 becomes 10; the
  // inner min makes the room 0 instead of wrapping if more than 100 were live.
  count = std::min(count, kMaxArtObjects - std::min(kMaxArtObjects, live_.size()));
  artPool_.Reserve(count);
  live_.reserve(live_.size() + count);
}

// size is what would be added, not the new total.
HostError Document::CheckRoom(const ArtContentSize& size) const {
  // Testing held > limit first keeps limit - held from wrapping, and no sum is formed that could
  // overflow. Filling up exactly is allowed: with limit 10 and 7 held, 3 more fit and 4 do not.
  const auto beyond = [](auto more, auto held, auto limit) { return held > limit || more > limit - held; };
  if (beyond(size.objects, live_.size(), kMaxArtObjects) ||
      beyond(size.segments, segmentTotal_, kMaxSegmentsPerDocument) ||
      beyond(size.pixels, rasterPixelTotal_, kMaxDocumentPixels) ||
      beyond(size.textBytes, textByteTotal_, kMaxTextBytesPerDocument) ||
      beyond(size.textRuns, textRunTotal_, kMaxTextRunsPerDocument) ||
      beyond(size.meshVertices, meshVertexTotal_, kMaxMeshVerticesPerDocument))
    return platform::kOutOfMemoryError;
  return platform::kNoError;
}

// Leaves size.objects out, because live_.size() is already the object count.
void Document::Count(const Art& art) {
  const ArtContentSize size = ContentOf(art);
  segmentTotal_ += size.segments;
  rasterPixelTotal_ += size.pixels;
  textByteTotal_ += size.textBytes;
  textRunTotal_ += size.textRuns;
  meshVertexTotal_ += size.meshVertices;
}

// Must run while the art still holds the content that was counted, since the amounts are measured
// afresh.
void Document::Uncount(const Art& art) {
  const ArtContentSize size = ContentOf(art);
  Drop(segmentTotal_, size.segments);
  Drop(rasterPixelTotal_, size.pixels);
  Drop(textByteTotal_, size.textBytes);
  Drop(textRunTotal_, size.textRuns);
  Drop(meshVertexTotal_, size.meshVertices);
}

HostError Document::SetText(Art& text, TextContent content) {
  if (text.type != platform::kArtTypeText || FindArt(&text) == nullptr)
    return platform::kBadParameterError;
  // objects stays 0: the text art exists already and takes no further room.
  ArtContentSize size;
  size.textBytes = TextBytes(content);
  size.textRuns = content.runs.size();
  size.segments = CarriedSegmentCount(content);
  if (size.textBytes > kMaxTextBytes || size.textRuns > kMaxTextRuns || !CarriedGlyphsFit(content))
    return platform::kBadParameterError;
  // The old runs come off first so that a text doesn't compete with itself. With a limit of 100
  // and 90 held, 30 of them here, 40 new bytes fit: 60 + 40 = 100. On refusal they are counted
  // again and the text stays as it was.
  Uncount(text);
  if (HostError e = CheckRoom(size)) {
    Count(text);
    return e;
  }
  text.text = std::move(content);
  Count(text);
  return platform::kNoError;
}

HostError Document::SetMesh(Art& mesh, MeshGrid grid) {
  if (mesh.type != platform::kArtTypeMesh || FindArt(&mesh) == nullptr)
    return platform::kBadParameterError;
  // The range is checked before the casts below, where a negative size would become a huge
  // unsigned number.
  if (grid.columns < 0 || grid.rows < 0 || grid.columns > kMaxMeshPatches ||
      grid.rows > kMaxMeshPatches)
    return platform::kBadParameterError;
  // An empty grid is a mesh without vertices; any other has one vertex per grid point.
  const bool empty = grid.columns == 0 && grid.rows == 0 && grid.vertices.empty();
  // A grid of 3 columns and 2 rows has 4 * 3 = 12 vertices. The formula gives 1 for a grid of 0 by
  // 0, which is why the empty mesh is let through separately.
  const std::uint64_t points = (static_cast<std::uint64_t>(grid.columns) + 1) *
                               (static_cast<std::uint64_t>(grid.rows) + 1);
  if (!empty && (grid.columns == 0 || grid.rows == 0 || points != grid.vertices.size()))
    return platform::kBadParameterError;
  if (grid.vertices.size() > kMaxMeshVertices) return platform::kBadParameterError;
  ArtContentSize size;
  size.meshVertices = grid.vertices.size();
  // The same order as in SetText: the old vertices make room for the new ones and are counted
  // again on refusal.
  Uncount(mesh);
  if (HostError e = CheckRoom(size)) {
    Count(mesh);
    return e;
  }
  mesh.mesh = std::move(grid);
  Count(mesh);
  return platform::kNoError;
}

HostError Document::SetRasterImage(Art& raster, std::shared_ptr<const RasterImage> image,
                                   std::string file) {
  if (raster.type != platform::kArtTypeRaster || image == nullptr) return platform::kBadParameterError;
  const std::uint64_t held = RasterPixels(raster);
  // This raster's own pixels are left out of the total. With a limit of 1000 and 700 held, 200 of
  // them here, the new image may have up to 500.
  if (image->PixelCount() > kMaxDocumentPixels - (rasterPixelTotal_ - held))
    return platform::kOutOfMemoryError;
  rasterPixelTotal_ = rasterPixelTotal_ - held + image->PixelCount();
  raster.raster.image = std::move(image);
  raster.raster.file = std::move(file);
  return platform::kNoError;
}

// height is the number of levels in the tree to be placed, 1 for a single object.
HostError Document::CheckPlacement(std::int16_t type, int height, std::int16_t placement,
                                   const Art& reference) const {
  // Disposed or detached art has no layer and so no list to link into; Place would dereference the
  // null.
  if (!IsPlacement(placement) || reference.layer == nullptr) return platform::kBadParameterError;
  // What a private drawing holds is the host's alone.
  if (IsInPrivateDrawing(reference)) return platform::kBadParameterError;
  // Beside the reference the art shares its level and the parent must accept its type; inside, it
  // lies one level deeper and the reference must accept it. Directly on a layer no type is refused
  // here.
  int level = NestingLevel(reference);
  if (placement == platform::kPlaceInsideOnTop || placement == platform::kPlaceInsideOnBottom) {
    if (!MayHoldChild(reference.type, type)) return platform::kBadParameterError;
    ++level;
  } else if (reference.parent != nullptr && !MayHoldChild(reference.parent->type, type)) {
    return platform::kBadParameterError;
  }
  // Tests the deepest level of the placed tree: a tree 3 levels high whose root lands on level 5
  // reaches 5 + 3 - 1 = 7.
  if (level + height - 1 > kMaxArtNesting) return platform::kBadParameterError;
  return platform::kNoError;
}

HostError Document::NewArt(std::int16_t type, std::int16_t placement, Art& reference,
                           Art** created) {
  if (!IsKnownArtType(type)) return platform::kBadParameterError;
  if (HostError e = CheckPlacement(type, 1, placement, reference)) return e;
  if (HostError e = CheckRoom(ArtContentSize{.objects = 1})) return e;
  Art* art = CreateDetached(type);
  Place(*art, placement, reference);
  *created = art;
  return platform::kNoError;
}

// Returns a live, counted tree whose objects have no layer yet; Place sets it throughout. Callers
// must have checked room for the whole tree, as nothing here can refuse. Raster copies share their
// pixels but count in full.
Art* Document::CopyTree(const Art& source) {
  Art* copy = CreateDetached(source.type);
  copy->attributes = source.attributes;
  copy->name = source.name;
  copy->path = source.path;
  copy->style = source.style;
  copy->clipped = source.clipped;
  copy->raster = source.raster;
  copy->text = source.text;
  copy->mesh = source.mesh;
  copy->pluginName = source.pluginName;
  Count(*copy);
  // Nesting is limited, so the recursion is shallow.
  for (const Art* child = source.firstChild; child != nullptr; child = child->next) {
    Art* childCopy = CopyTree(*child);
    // Linked by hand at the end of the list, which keeps the order of the children. LinkBetween's
    // list lookup isn't needed, as the parent is known.
    childCopy->parent = copy;
    childCopy->prior = copy->lastChild;
    if (copy->lastChild != nullptr) copy->lastChild->next = childCopy; else copy->firstChild = childCopy;
    copy->lastChild = childCopy;
  }
  return copy;
}

HostError Document::DuplicateArt(const Art& source, std::int16_t placement, Art& reference,
                                 Art** created) {
  // Measures the whole tree up front, so that nesting and room are settled before the first object
  // is copied.
  const SubtreeSize size = Measure(source);
  if (HostError e = CheckPlacement(source.type, size.height, placement, reference)) return e;
  if (HostError e = CheckRoom(size.content)) return e;
  ReserveArt(size.content.objects);
  // The copy is complete before it is linked, so the reference may lie inside source without the
  // copying running into its own result.
  Art* copy = CopyTree(source);
  Place(*copy, placement, reference);
  *created = copy;
  return platform::kNoError;
}

void Document::Retire(Art& root) {
  // The objects are gathered first because emptying them clears the very links the walk follows.
  std::vector<Art*> nodes;
  for (Art* node = &root; node != nullptr; node = NextInSubtree(*node, root)) nodes.push_back(node);
  for (Art* node : nodes) {
    const auto found = live_.find(node);
    if (found == live_.end()) continue;
    if (!derivedGradients_.empty()) RetireDerivedGradients(*node);
    // Comes before the resets below, after which there would be nothing left to measure and the
    // totals would stay too high.
    Uncount(*node);
    node->path = PathGeometry{};
    node->raster = RasterArt{};
    node->text = TextContent{};
    node->mesh = MeshGrid{};
    node->pluginName.clear();
    node->name.clear();
    node->firstChild = node->lastChild = node->prior = node->next = node->parent = nullptr;
    node->layer = nullptr;
    // Ends the handle's life: FindArt no longer finds it, though the emptied object remains
    // allocated.
    live_.erase(found);
  }
}

void Document::DisposeArt(Art& art) {
  // Must precede Retire, which clears the layer and parent that Unlink needs to find the sibling
  // list.
  Unlink(art);
  Retire(art);
}

// The new art is on level 1 and has no parent, so neither nesting nor the child rules apply. The
// layer may also be the private tile layer.
HostError Document::AppendArt(Layer& layer, std::int16_t type, Art** created) {
  if (!IsKnownArtType(type)) return platform::kBadParameterError;
  if (HostError e = CheckRoom(ArtContentSize{.objects = 1})) return e;
  Art* art = CreateDetached(type);
  LinkBetween(ListOf(layer, nullptr), *art, layer.lastArt, nullptr);
  art->layer = &layer;
  *created = art;
  return platform::kNoError;
}

// The host builds private drawings here too, so the host's own rule for children applies.
HostError Document::AppendChild(Art& container, std::int16_t type, Art** created) {
  if (!IsKnownArtType(type) || container.layer == nullptr) return platform::kBadParameterError;
  // CheckPlacement isn't used because it refuses whatever lies in a private drawing.
  if (!HostMayHoldChild(container, type)) return platform::kBadParameterError;
  if (NestingLevel(container) + 1 > kMaxArtNesting) return platform::kBadParameterError;
  if (HostError e = CheckRoom(ArtContentSize{.objects = 1})) return e;
  Art* art = CreateDetached(type);
  Place(*art, platform::kPlaceInsideOnBottom, container);
  *created = art;
  return platform::kNoError;
}

HostError Document::ResizePath(Art& path, std::size_t count) {
  std::vector<Segment>& segments = path.path.segments;
  if (count > kMaxSegmentsPerPath) return platform::kBadParameterError;
  if (count > segments.size()) {
    // Just the growth is checked: going from 4 to 10 segments asks for room for 6.
    if (HostError e = CheckRoom(ArtContentSize{.segments = count - segments.size()})) return e;
    Segment atOrigin;
    // origin_ is in page coordinates like the stored geometry, so these points are reported as (0,
    // 0).
    atOrigin.anchor = atOrigin.in = atOrigin.out = origin_;
    segmentTotal_ += count - segments.size();
    segments.resize(count, atOrigin);
  } else {
    segmentTotal_ -= segments.size() - count;
    // Shrinking drops segments from the end and needs no room check.
    segments.resize(count);
  }
  return platform::kNoError;
}

HostError Document::SetPathSegments(Art& path, std::vector<Segment> segments) {
  const std::size_t held = path.path.segments.size();
  if (segments.size() > kMaxSegmentsPerPath) return platform::kBadParameterError;
  if (segments.size() > held) {
    if (HostError e = CheckRoom(ArtContentSize{.segments = segments.size() - held})) return e;
  }
  // Takes off the old count in full and adds the new one: with a total of 50, replacing 10
  // segments by 4 gives 44.
  Drop(segmentTotal_, held);
  segmentTotal_ += segments.size();
  path.path.segments = std::move(segments);
  return platform::kNoError;
}

ArtSet* Document::NewArtSet() {
  auto set = std::make_unique<ArtSet>();
  // The raw pointer is taken before the move, which leaves set empty.
  ArtSet* created = set.get();
  artSets_.emplace(created, std::move(set));
  return created;
}

ArtSet* Document::FindArtSet(platform::ArtSetHandle handle) const {
  if (handle == nullptr) return nullptr;
  const auto found = artSets_.find(handle);
  return found == artSets_.end() ? nullptr : found->second.get();
}

void Document::DisposeArtSet(ArtSet& set) {
  const auto found = artSets_.find(&set);
  if (found == artSets_.end()) return;
  set.members.clear();
  set.members.shrink_to_fit();
  // Ownership moves out before the erase, which would otherwise destroy the set and free its
  // address for reuse. Disposing of a set twice returns early above.
  retiredArtSets_.push_back(std::move(found->second));
  artSets_.erase(found);
}

// i and j are stored as given, without a check against the grid.
MeshIterator* Document::NewMeshIterator(Art& mesh, std::int32_t i, std::int32_t j) {
  auto iterator = std::make_unique<MeshIterator>();
  iterator->mesh = &mesh;
  iterator->i = i;
  iterator->j = j;
  MeshIterator* created = iterator.get();
  meshIterators_.emplace(created, std::move(iterator));
  return created;
}

MeshIterator* Document::FindMeshIterator(platform::MeshVertexIterator handle) const {
  if (handle == nullptr) return nullptr;
  const auto found = meshIterators_.find(handle);
  return found == meshIterators_.end() ? nullptr : found->second.get();
}

void Document::ReleaseMeshIterator(MeshIterator& iterator) {
  const auto found = meshIterators_.find(&iterator);
  if (found == meshIterators_.end()) return;
  // A released iterator stays allocated but no longer names a mesh.
  iterator.mesh = nullptr;
  releasedMeshIterators_.push_back(std::move(found->second));
  meshIterators_.erase(found);
}

Art* Document::FirstInDocumentOrder() const {
  for (const auto& layer : layers_)
    if (layer->firstArt != nullptr) return layer->firstArt;
  return nullptr;
}

Art* Document::NextInDocumentOrder(const Art& art) const {
  // Skipping the children here is what keeps the walk out of private drawings.
  if (art.firstChild != nullptr && !HoldsPrivateDrawing(art.type)) return art.firstChild;
  const Art* climbing = &art;
  // Climbs until an ancestor has a next sibling; the loop stops at top-level art, whose sibling is
  // tried just below.
  while (climbing->parent != nullptr) {
    if (climbing->next != nullptr) return climbing->next;
    climbing = climbing->parent;
  }
  if (climbing->next != nullptr) return climbing->next;
  // Turns true once the art's own layer has been passed, so the next layer that holds art supplies
  // the result and empty ones are skipped. For art on the tile layer no layer matches, and the
  // walk ends with nullptr.
  bool past = false;
  for (const auto& layer : layers_) {
    if (past && layer->firstArt != nullptr) return layer->firstArt;
    if (layer.get() == art.layer) past = true;
  }
  return nullptr;
}

}  // namespace zelta::host
