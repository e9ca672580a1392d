/*
 * Measures the leaf art on visible layers and counts the visible leaves for the progress display.
 * The scan visits the layers and descends recursively into their art, widening one shared
 * rectangle and adding to one shared total. The rectangle starts with inverted, far-out sides, so
 * the first object replaces them and an untouched rectangle can be recognised afterwards.
 */
#include "plugin/export/content_bounds.h"

#include <algorithm>
#include <bit>

#include "platform/art_types.h"
#include "plugin/export/art_attributes.h"
#include "plugin/shell/host_services.h"

namespace zelta {
namespace {

using platform::HostError;
using platform::kNoError;

// The float bit patterns of +1.0e25 and -1.0e25.
constexpr float kFarPositive = std::bit_cast<float>(0x69045951u);
constexpr float kFarNegative = std::bit_cast<float>(0xE9045951u);

// Each side is compared first and clamped second. An object with left -30 and right 50 turns the
// start values into left 0 and right 50; a later left of 10 changes nothing, as 10 is not below 0.
// With y up, top grows and bottom shrinks.
void Widen(ContentBounds& bounds, const platform::HostRect& art) {
  if (art.left < bounds.left) bounds.left = std::max(art.left, 0.0f);
  if (art.right > bounds.right) bounds.right = std::max(art.right, 0.0f);
  if (art.top > bounds.top) bounds.top = std::max(art.top, 0.0f);
  if (art.bottom < bounds.bottom) bounds.bottom = std::max(art.bottom, 0.0f);
}

}  // namespace

ContentBounds EmptyContentBounds() { return {kFarPositive, kFarNegative, kFarNegative, kFarPositive}; }

// Exact float comparison works because untouched sides still hold the very constants they were
// given.
bool IsEmptyContentBounds(const ContentBounds& bounds) {
  return bounds.left == kFarPositive && bounds.top == kFarNegative && bounds.right == kFarNegative &&
         bounds.bottom == kFarPositive;
}

HostError ScanContentBounds(ContentBounds& bounds, std::int32_t& objectTotal) {
  objectTotal = 0;
  bounds = EmptyContentBounds();
  const platform::LayerSuite* layers = LayerSuite();
  const platform::ArtSuite* arts = ArtSuite();
  // Without these suites the result is an empty rectangle, a total of 0 and no error.
  if (layers == nullptr || arts == nullptr) return kNoError;
  std::int32_t count = 0;
  HostError error = layers->CountLayers(&count);
  for (std::int32_t i = 0; i < count && error == kNoError; ++i) {
    platform::LayerHandle layer = nullptr;
    platform::HostBool visible = 0;
    error = layers->GetNthLayer(i, &layer);
    if (error == kNoError) error = layers->GetLayerVisible(layer, &visible);
    if (error != kNoError || visible == 0) continue;
    platform::ArtHandle first = nullptr;
    error = arts->GetFirstArtOfLayer(layer, &first);
    if (error == kNoError) error = AccumulateBounds(first, bounds, objectTotal);
  }
  return error;
}

// Requires the art suite, which ScanContentBounds checks before it calls this.
HostError AccumulateBounds(platform::ArtHandle art, ContentBounds& bounds, std::int32_t& objectTotal) {
  const platform::ArtSuite* arts = ArtSuite();
  HostError error = kNoError;
  while (art != nullptr && error == kNoError) {
    platform::ArtHandle child = nullptr;
    // A failed child read is not passed on; the object is then measured as a leaf.
    if (arts->GetArtFirstChild(art, &child) != kNoError) child = nullptr;
    if (child != nullptr) {
      error = AccumulateBounds(child, bounds, objectTotal);
    } else {
      platform::HostRect artBounds{};
      std::int16_t type = 0;
      error = arts->GetArtBounds(art, &artBounds);
      if (error == kNoError) error = arts->GetArtType(art, &type);
      platform::HostBool guide = 0;
      if (error == kNoError && type == platform::kArtTypePath && PathSuite() != nullptr) {
        error = PathSuite()->GetPathGuide(art, &guide);
      }
      // Guides add neither to the bounds nor to the total.
      if (error == kNoError && guide == 0) {
        // A hidden leaf still widens the bounds and is left out of the total only.
        if (IsVisible(art)) ++objectTotal;
        Widen(bounds, artBounds);
      }
    }
    if (error != kNoError) break;
    platform::ArtHandle next = nullptr;
    error = arts->GetArtSibling(art, &next);
    art = next;
  }
  return error;
}

}  // namespace zelta
