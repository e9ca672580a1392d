#pragma once
// The edges of one path: each segment's cubic approximated by straight and quadratic
// pieces, converted to twips and handed to the writer.
#include <cstdint>

#include "platform/host_types.h"
#include "platform/path_types.h"
#include "plugin/vector/geometry_types.h"
#include "plugin/vector/paint_conversion.h"
#include "plugin/writer/movie_writer.h"

namespace zelta {

inline constexpr std::int32_t kCurveTolerance = 10;  // 1/128 point
inline constexpr std::int32_t kMaxPiecesPerSegment = 8;

// Everything one path tracks while it emits edges.
struct EdgeEmitter {
  MovieWriter& writer;
  std::int32_t originX;
  std::int32_t originY;
  std::int32_t lineStyle;
  std::int32_t fillStyle;
  std::int32_t writerStatus;  // non-zero: the remaining edges are not written
  bool endWritten = false;
  bool inRange = true;

  // Emits the pieces of one cubic; the final piece carries finalEndOfShape.
  void EmitCubic(const CubicCurve& cubic, bool finalEndOfShape, std::int32_t pieceLineStyle);
};

// The cubic from the first segment's anchor and out-handle to the second's in-handle and
// anchor, in sub-point units.
CubicCurve SegmentPairToCubic(const platform::PathSegment& first, const platform::PathSegment& second);

// Reads the path's segments one at a time and emits the edges between them and, for a
// closed path, the closing edge. The last member of a shape ends it with its final edge.
// Host errors stop the reading and are returned; a coordinate beyond the movie's range
// gives kCoordinateRangeError.
platform::HostError EmitPathEdges(platform::ArtHandle art, std::int16_t segmentCount,
                                  const PaintFlags& paint, bool last, EdgeEmitter& emitter);

}  // namespace zelta
