/*
 * Decodes both placement tags into the same Placement type. The code field records which layout
 * was read, and optional members stay unset when the tag lacks them. Unknown flags throw, while
 * leftover bytes are just reported.
 */
#include "tools/zmv-dump/placement_decoder.h"

#include <string>

#include "tools/zmv-dump/records.h"

namespace zelta::zmv {
namespace {

// Adds a diagnostic instead of throwing, so the decoded placement is still returned.
void CheckNothingLeft(const RecordReader& reader, Diagnostics& diagnostics, const char* tag) {
  if (reader.BytesLeft() == 0) return;
  diagnostics.Add(DiagnosticKind::TagLengthMismatch, reader.Offset(),
                  std::to_string(reader.BytesLeft()) + " bytes left over at the end of the " +
                      tag);
}

}  // namespace

Placement DecodePlacement(RecordReader& reader, Diagnostics& diagnostics) {
  Placement placement;
  placement.code = 26;
  const std::uint64_t flagsOffset = reader.Offset();
  placement.flags = reader.U8("placement flags");
  constexpr std::uint8_t known = kPlaceHasCharacter | kPlaceHasMatrix | kPlaceHasClipDepth;
  // For example 0x46 passes, while 0x47 leaves 0x01 set and is refused.
  if (placement.flags & ~known) {
    // Unknown flags may announce fields this reader cannot skip.
    throw FormatError(DiagnosticKind::ReservedBitsSet, flagsOffset,
                      "placement flags " + Hex(placement.flags) +
                          " set bits outside 0x02, 0x04 and 0x40");
  }
  // The order is fixed: depth, id, matrix, clip depth. Clip depth can be read as bytes because
  // ReadMatrix ends on a byte boundary.
  placement.depth = reader.U16("placement depth");
  if (placement.flags & kPlaceHasCharacter) placement.characterId = reader.U16("placement id");
  if (placement.flags & kPlaceHasMatrix) {
    placement.matrix = ReadMatrix(reader, diagnostics, "placement matrix");
  }
  if (placement.flags & kPlaceHasClipDepth) {
    placement.clipDepth = reader.U16("placement clip depth");
  }
  CheckNothingLeft(reader, diagnostics, "placement tag");
  return placement;
}

// This layout has no flags byte, so all three fields are required, and the id comes before the
// depth.
Placement DecodeSimplePlacement(RecordReader& reader, Diagnostics& diagnostics) {
  Placement placement;
  placement.code = 4;
  placement.characterId = reader.U16("simple placement id");
  placement.depth = reader.U16("simple placement depth");
  placement.matrix = ReadMatrix(reader, diagnostics, "simple placement matrix");
  CheckNothingLeft(reader, diagnostics, "simple placement tag");
  return placement;
}

}  // namespace zelta::zmv
