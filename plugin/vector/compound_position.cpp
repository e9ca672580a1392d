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

using SiblingQuery = decltype(platform::ArtSuite::GetArtSibling);

// Whether a member on one side adds edges to the shared shape: the nearest visible path of
// two anchors or more that is no guide. Members that add no edges are passed over, wherever
// they stand, since the shape on either side of them must still be begun and ended once; a
// hidden member ends the search and so splits the shape.
HostError HasShapeMemberBeside(platform::ArtHandle art, SiblingQuery sibling, bool& member) {
  member = false;
  platform::ArtHandle neighbour = nullptr;
  HostError error = sibling(art, &neighbour);
  while (error == kNoError && neighbour != nullptr && IsVisible(neighbour)) {
    PathOutline outline;
    error = ReadPathOutline(neighbour, outline);
    if (error == kNoError && AddsEdges(outline)) {
      member = true;
      break;
    }
    if (error == kNoError) error = sibling(neighbour, &neighbour);
  }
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

  bool member = false;
  error = HasShapeMemberBeside(art, arts->GetArtPriorSibling, member);
  position.first = !member;
  if (error == kNoError) error = HasShapeMemberBeside(art, arts->GetArtSibling, member);
  position.last = !member;
  return error;
}

}  // namespace zelta
