#pragma once
// The two tags that put a character on the display list.
#include <cstdint>

#include "plugin/vector/geometry_types.h"
#include "plugin/writer/tag_stream.h"

namespace zelta {

// Flags byte of the placement tag: which optional fields follow the depth.
enum PlacementFlags : std::uint32_t {
  kPlaceHasId = 0x02,
  kPlaceHasMatrix = 0x04,
  kPlaceHasClipDepth = 0x40,
};

std::uint32_t PlacementFlagsFor(std::int32_t id, const FixedMatrix* matrix, std::int32_t clipDepth);

// Placement tag: flags, depth, then id, matrix and clip depth where the flags say so.
void WritePlacementTag(TagStream& stream, std::int32_t id, std::int32_t depth,
                       std::int32_t clipDepth, const FixedMatrix* matrix);

// Simple placement tag: id, depth, matrix record (none is written as the identity).
void WriteSimplePlacementTag(TagStream& stream, std::int32_t id, std::int32_t depth,
                             const FixedMatrix* matrix);

}  // namespace zelta
