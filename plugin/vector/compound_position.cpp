#include "plugin/vector/compound_position.h"

#include <cstdint>

#include "platform/art_types.h"
#include "platform/error_codes.h"
#include "plugin/export/art_attributes.h"
#include "plugin/shell/host_services.h"
#include "plugin/vector/path_outline.h"

namespace zelta {
namespace {

using platform::HostError;
using platform::kNoError;

// Whether a neighbour in a compound path adds edges to the shared shape: a visible path
// with two anchors or more that is no guide. Counting any visible neighbour would leave the
// shape open (or never begun) next to a member that writes nothing.
HostError IsShapeMember(platform::ArtHandle art, bool& member) {
  member = false;
  if (art == nullptr || !IsVisible(art)) return kNoError;
  PathOutline outline;
  const HostError error = ReadPathOutline(art, outline);
  member = error == kNoError && AddsEdges(outline);
  return error;
}

}  // namespace

HostError FindCompoundPosition(platform::ArtHandle art, CompoundPosition& position) {
  position = CompoundPosition{};
  const platform::ArtSuite* arts = ArtSuite();
  platform::ArtHandle parent = nullptr;
  HostError error = arts->GetArtParent(art, &parent);
  if (error != kNoError || parent == nullptr) return error;
  std::int16_t parentType = 0;
  error = arts->GetArtType(parent, &parentType);
  if (error != kNoError || parentType != platform::kArtTypeCompoundPath) return error;

  // Only the direct neighbours decide.
  platform::ArtHandle previous = nullptr;
  bool member = false;
  error = arts->GetArtPriorSibling(art, &previous);
  if (error == kNoError) error = IsShapeMember(previous, member);
  position.first = !member;
  platform::ArtHandle next = nullptr;
  if (error == kNoError) error = arts->GetArtSibling(art, &next);
  if (error == kNoError) error = IsShapeMember(next, member);
  position.last = !member;
  return error;
}

}  // namespace zelta
