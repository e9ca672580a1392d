/*
 * Writes each placement as one complete short-form tag, from BeginTag to EndTag. WritePlacementTag
 * takes its flags byte from PlacementFlagsFor and tests those same flags for each optional field,
 * so the byte and the fields behind it cannot disagree.
 */
#include "plugin/writer/placement_tags.h"

#include "plugin/writer/tag_codes.h"

namespace zelta {

std::uint32_t PlacementFlagsFor(std::int32_t id, const FixedMatrix* matrix,
                                std::int32_t clipDepth) {
  // Zero and null stand for an absent field. An id of 5 with a matrix and clip depth 0 gives 0x02
  // | 0x04 = 0x06.
  std::uint32_t flags = 0;
  if (id != 0) flags |= kPlaceHasId;
  if (matrix != nullptr) flags |= kPlaceHasMatrix;
  if (clipDepth != 0) flags |= kPlaceHasClipDepth;
  return flags;
}

void WritePlacementTag(TagStream& stream, std::int32_t id, std::int32_t depth,
                       std::int32_t clipDepth, const FixedMatrix* matrix) {
  const std::uint32_t flags = PlacementFlagsFor(id, matrix, clipDepth);
  stream.BeginTag(TagPlacement, kShortTag);
  stream.WriteU8(flags);
  stream.WriteU16(static_cast<std::uint32_t>(depth));
  if ((flags & kPlaceHasId) != 0) stream.WriteU16(static_cast<std::uint32_t>(id));
  if ((flags & kPlaceHasMatrix) != 0) stream.WriteMatrix(matrix);
  if ((flags & kPlaceHasClipDepth) != 0) stream.WriteU16(static_cast<std::uint32_t>(clipDepth));
  stream.EndTag();
}

void WriteSimplePlacementTag(TagStream& stream, std::int32_t id, std::int32_t depth,
                             const FixedMatrix* matrix) {
  stream.BeginTag(TagSimplePlacement, kShortTag);
  stream.WriteU16(static_cast<std::uint32_t>(id));
  stream.WriteU16(static_cast<std::uint32_t>(depth));
  // There is no flags byte here, so the matrix is written even when it is null.
  stream.WriteMatrix(matrix);
  stream.EndTag();
}

}  // namespace zelta
