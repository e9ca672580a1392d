/*
 * Walks a path's segments, turns each neighbouring pair into a cubic and writes its pieces as twip
 * edges. Host and range errors of a read return at once, while writer failures and out-of-range
 * pieces are remembered in the EdgeEmitter and mute all later edges. The caller must look at
 * writerStatus and endWritten afterwards, as only the range flag shows up in the returned error.
 */
#include "plugin/vector/path_edges.h"

#include "platform/error_codes.h"
#include "plugin/shell/host_services.h"
#include "plugin/vector/cubic_to_quads.h"
#include "plugin/vector/movie_limits.h"
#include "plugin/vector/sub_point_units.h"

namespace zelta {
namespace {

using platform::HostError;
using platform::kNoError;

bool IsPointInRange(const platform::HostPoint& point) {
  return IsCoordinateInRange(point.h) && IsCoordinateInRange(point.v);
}

bool IsSegmentInRange(const platform::PathSegment& segment) {
  return IsPointInRange(segment.anchor) && IsPointInRange(segment.in) && IsPointInRange(segment.out);
}

HostError ReadSegment(platform::ArtHandle art, std::int16_t index, platform::PathSegment& segment) {
  const HostError error = PathSuite()->GetPathSegments(art, index, 1, &segment);
  // The range is tested only after a successful read, so a host error takes precedence and unread
  // data is not judged.
  if (error == kNoError && !IsSegmentInRange(segment)) return kCoordinateRangeError;
  return error;
}

// From the last anchor back to the first. The edge that only closes a fill is never
// stroked.
HostError EmitClosingEdge(platform::ArtHandle art, std::int16_t segmentCount,
                          const PaintFlags& paint, bool last, EdgeEmitter& emitter) {
  platform::PathSegment lastSegment{};
  platform::PathSegment firstSegment{};
  HostError error = ReadSegment(art, static_cast<std::int16_t>(segmentCount - 1), lastSegment);
  if (error == kNoError) error = ReadSegment(art, 0, firstSegment);
  if (error != kNoError) return error;
  // Line style 0 means no stroke; a path that was closed from the start keeps its own style on
  // this edge.
  emitter.EmitCubic(SegmentPairToCubic(lastSegment, firstSegment), last,
                    paint.wasOpen ? 0 : emitter.lineStyle);
  return kNoError;
}

}  // namespace

void EdgeEmitter::EmitCubic(const CubicCurve& cubic, bool finalEndOfShape,
                            std::int32_t pieceLineStyle) {
  QuadCurve pieces[kMaxPiecesPerSegment];
  const int count = CubicToQuads(cubic, pieces, kMaxPiecesPerSegment, kCurveTolerance);
  for (int j = 0; j < count; ++j) {
    // A cubic may become several edges, and only the last of them may end the shape.
    const bool endOfShape = finalEndOfShape && j == count - 1;
    const QuadCurve edge = SubPointToTwips(pieces[j], originX, originY, inRange);
    // Neither flag is reset here, so one failure also silences the cubics that follow.
    if (writerStatus != 0 || !inRange) continue;
    writerStatus = writer.AddEdge(&edge, pieceLineStyle, fillStyle, 0, endOfShape);
    // Recorded only once the writer has accepted the edge; otherwise FinishShape still sees the
    // end as missing.
    if (endOfShape && writerStatus == 0) endWritten = true;
  }
}

CubicCurve SegmentPairToCubic(const platform::PathSegment& first, const platform::PathSegment& second) {
  return {ToSubPoint(first.anchor), ToSubPoint(first.out), ToSubPoint(second.in),
          ToSubPoint(second.anchor)};
}

HostError EmitPathEdges(platform::ArtHandle art, std::int16_t segmentCount, const PaintFlags& paint,
                        bool last, EdgeEmitter& emitter) {
  // With three anchors the loop makes edges 0-1 and 1-2, the second being final. An open path ends
  // the shape there if last is set; a closed one leaves that to the edge 2-0.
  bool closingArmed = false;
  for (std::int16_t i = 0; i + 1 < segmentCount; ++i) {
    platform::PathSegment from{};
    platform::PathSegment to{};
    HostError error = ReadSegment(art, i, from);
    if (error == kNoError) error = ReadSegment(art, static_cast<std::int16_t>(i + 1), to);
    if (error != kNoError) return error;
    // A closed path's final segment only arms the closing edge, which ends the shape.
    const bool finalSegment = i + 2 == segmentCount;
    if (finalSegment && paint.closed) closingArmed = true;
    emitter.EmitCubic(SegmentPairToCubic(from, to), finalSegment && !paint.closed && last,
                      emitter.lineStyle);
  }
  if (closingArmed) {
    if (const HostError error = EmitClosingEdge(art, segmentCount, paint, last, emitter)) {
      return error;
    }
  }
  // Pieces that left the range were skipped without stopping the loop, so the error is raised
  // here.
  return emitter.inRange ? kNoError : kCoordinateRangeError;
}

}  // namespace zelta
