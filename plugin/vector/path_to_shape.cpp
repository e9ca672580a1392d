#include "plugin/vector/path_to_shape.h"

#include "platform/error_codes.h"
#include "plugin/shell/host_services.h"
#include "plugin/vector/compound_position.h"
#include "plugin/vector/float_conversions.h"
#include "plugin/vector/integer_conversions.h"
#include "plugin/vector/movie_limits.h"
#include "plugin/vector/paint_conversion.h"
#include "plugin/vector/path_edges.h"
#include "plugin/vector/path_outline.h"

namespace zelta {
namespace {

using platform::HostError;
using platform::kNoError;

// "PARM" from the queries that decide whether and where a path joins a shape makes the
// path a silent no-op.
HostError SilenceBadParameter(HostError error) {
  return error == platform::kBadParameterError ? kNoError : error;
}

bool IsArtBoundsInRange(const platform::HostRect& bounds) {
  return IsCoordinateInRange(bounds.left) && IsCoordinateInRange(bounds.top) &&
         IsCoordinateInRange(bounds.right) && IsCoordinateInRange(bounds.bottom);
}

// The fill (which closes an open filled path), the clipping override and the stroke, into
// the shape's style table.
HostError ConvertPaint(const platform::PathStyle& style, std::int32_t clipDepth,
                       const MovieRect& bounds, const platform::HostRect& artBounds,
                       std::int32_t originX, std::int32_t originY, StyleTable& table,
                       PaintFlags& paint) {
  HostError error = ConvertFill(style, bounds, artBounds, originX, originY, table.fills[0], paint);
  if (clipDepth != 0 && !paint.filled) ApplyClippingOverride(table.fills[0], table.lines[0], paint);
  if (error == kNoError) error = ConvertStroke(style, table.lines[0], paint);
  table.fillCount = paint.filled ? 1 : 0;
  table.lineCount = paint.stroked ? 1 : 0;
  return error;
}

// The first member writes the head of the shape definition and creates the builder; later
// members find it in place. Answers the writer status.
std::int32_t BeginShape(MovieWriter& writer, bool first, std::int32_t characterId,
                        const MovieRect& bounds, const StyleTable& table) {
  std::int32_t status = 0;
  if (first) {
    status = writer.WriteShapeMarker();
    if (status == 0) status = writer.BeginShapeDefinition(characterId, bounds, table);
  }
  if (status == 0) status = writer.BeginShapeRecords(table.fillCount, table.lineCount, first);
  return status;
}

// The last member ends the shape, releases the builder and places the shape. A shape whose
// edges were cut short by a failure still gets its end, so that the tag is complete and
// the file stays readable.
void FinishShape(EdgeEmitter& emitter, bool last, std::int32_t characterId, std::int32_t depth,
                 std::int32_t clipDepth) {
  if (last && !emitter.endWritten && emitter.writerStatus == 0) {
    emitter.writerStatus = emitter.writer.AddEdge(nullptr, 0, 0, 0, true);
  }
  emitter.writer.EndSubPath(last);
  if (last && emitter.writerStatus == 0) emitter.writer.Place(characterId, depth, clipDepth, nullptr);
}

}  // namespace

MovieRect ShapeBoundsInTwips(const platform::HostRect& bounds, std::int32_t originX,
                             std::int32_t originY) {
  return {TruncateHalfUp(bounds.left * 20.0) - originX, TruncateHalfUp(bounds.right * 20.0) - originX,
          originY - TruncateHalfUp(bounds.top * 20.0), originY - TruncateHalfUp(bounds.bottom * 20.0)};
}

std::int32_t StraightEdge(MovieWriter& writer, std::int32_t lineStyle, std::int32_t fillStyle0,
                          float x0, float y0, float x1, float y1, std::int32_t originX,
                          std::int32_t originY, bool endOfShape) {
  // In 64 bits: the caller checks the range, this only keeps the arithmetic defined.
  const std::int64_t X0 = std::int64_t{TruncateToInt32(x0)} * 20;
  const std::int64_t Y0 = std::int64_t{TruncateToInt32(y0)} * 20;
  const std::int64_t X1 = std::int64_t{TruncateToInt32(x1)} * 20;
  const std::int64_t Y1 = std::int64_t{TruncateToInt32(y1)} * 20;
  QuadCurve edge;
  edge.p0 = {SaturateToInt32(X0 - originX), SaturateToInt32(originY - Y0)};
  edge.p1 = {SaturateToInt32(X1 - originX), SaturateToInt32(originY - Y1)};
  edge.control = {SaturateToInt32((X0 + X1) / 2 - originX), SaturateToInt32(originY - (Y0 + Y1) / 2)};
  edge.isLine = 1;
  return writer.AddEdge(&edge, lineStyle, fillStyle0, 0, endOfShape);
}

HostError PathToShape(platform::ArtHandle art, MovieWriter& writer, const ExportSettings&,
                      std::int32_t& characterId, std::int32_t& depth, std::int32_t clipDepth,
                      const platform::HostRect& artBounds, std::int32_t originX,
                      std::int32_t originY) {
  if (PathSuite() == nullptr || ArtSuite() == nullptr || PathStyleSuite() == nullptr) return kNoError;

  PathOutline outline;
  HostError error = ReadPathOutline(art, outline);
  if (error != kNoError || !AddsEdges(outline)) return SilenceBadParameter(error);

  CompoundPosition position;
  error = FindCompoundPosition(art, position);
  if (error != kNoError) return SilenceBadParameter(error);

  platform::HostBool closed = 0;
  platform::PathStyle style{};
  error = PathSuite()->GetPathClosed(art, &closed);
  if (error == kNoError) error = PathStyleSuite()->GetPathStyle(art, &style);
  // After a failed query nothing is written: a shape begun now could open inside the shape
  // an earlier member left open. The driver ends a shape left open.
  if (error != kNoError) return error;

  if (!IsArtBoundsInRange(artBounds)) return kCoordinateRangeError;
  const MovieRect bounds = ShapeBoundsInTwips(artBounds, originX, originY);
  if (position.first) {
    if (const HostError taken = TakeCharacterAndDepth(characterId, depth, 1)) return taken;
  }

  StyleTable table;
  PaintFlags paint;
  paint.closed = closed != 0;
  error = ConvertPaint(style, clipDepth, bounds, artBounds, originX, originY, table, paint);

  EdgeEmitter emitter{writer, originX, originY, paint.stroked ? 1 : 0, paint.filled ? 1 : 0,
                      BeginShape(writer, position.first, characterId, bounds, table)};
  if (error == kNoError) error = EmitPathEdges(art, outline.segmentCount, paint, position.last, emitter);
  FinishShape(emitter, position.last, characterId, depth, clipDepth);
  return error;
}

}  // namespace zelta
