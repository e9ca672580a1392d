#include "plugin/vector/path_to_shape.h"

#include "platform/art_types.h"
#include "platform/error_codes.h"
#include "plugin/export/art_attributes.h"
#include "plugin/shell/host_services.h"
#include "plugin/vector/cubic_to_quads.h"
#include "plugin/vector/float_conversions.h"
#include "plugin/vector/integer_conversions.h"
#include "plugin/vector/movie_limits.h"
#include "plugin/vector/paint_conversion.h"

namespace zelta {
namespace {

using platform::HostError;
using platform::kNoError;

// Host points to 1/128 point: trunc(v * 32 + 0.5), then * 4.
std::int32_t ToSubPoint(float value) { return TruncateHalfUp(value * 32.0) * 4; }

IntPoint ToSubPoint(const platform::HostPoint& point) {
  return {ToSubPoint(point.h), ToSubPoint(point.v)};
}

bool IsPointInRange(const platform::HostPoint& point) {
  return IsCoordinateInRange(point.h) && IsCoordinateInRange(point.v);
}

bool IsSegmentInRange(const platform::PathSegment& segment) {
  return IsPointInRange(segment.anchor) && IsPointInRange(segment.in) && IsPointInRange(segment.out);
}

CubicCurve SegmentPairToCubic(const platform::PathSegment& first, const platform::PathSegment& second) {
  return {ToSubPoint(first.anchor), ToSubPoint(first.out), ToSubPoint(second.in),
          ToSubPoint(second.anchor)};
}

constexpr std::int64_t kTwipsLimit = std::int64_t{1} << 30;

// Sub-point units to twips, y flipped: (v * 20) >> 7, a floor division by 6.4. Worked in 64
// bits: a control point far outside the anchors (a tangent intersection) must not overflow,
// and a coordinate the movie's bit counts cannot hold is reported, not wrapped.
std::int32_t ToTwipsAxis(std::int32_t value, std::int32_t origin, bool flip, bool& inRange) {
  const std::int64_t scaled = (std::int64_t{value} * 20) >> 7;
  const std::int64_t twips = flip ? std::int64_t{origin} - scaled : scaled - origin;
  if (twips <= -kTwipsLimit || twips >= kTwipsLimit) {
    inRange = false;
    return 0;
  }
  return static_cast<std::int32_t>(twips);
}

IntPoint ToTwips(IntPoint point, std::int32_t originX, std::int32_t originY, bool& inRange) {
  return {ToTwipsAxis(point.x, originX, false, inRange), ToTwipsAxis(point.y, originY, true, inRange)};
}

QuadCurve ToTwips(const QuadCurve& piece, std::int32_t originX, std::int32_t originY,
                  bool& inRange) {
  return {ToTwips(piece.p0, originX, originY, inRange),
          ToTwips(piece.control, originX, originY, inRange),
          ToTwips(piece.p1, originX, originY, inRange), piece.isLine};
}

// Everything one call of PathToShape tracks while it emits edges.
struct EdgeEmitter {
  MovieWriter& writer;
  std::int32_t originX;
  std::int32_t originY;
  std::int32_t lineStyle;
  std::int32_t fillStyle;
  std::int32_t writerStatus;
  bool endWritten = false;
  bool inRange = true;

  // Emits the pieces of one cubic; the final piece carries finalEndOfShape.
  void EmitCubic(const CubicCurve& cubic, bool finalEndOfShape, std::int32_t pieceLineStyle) {
    QuadCurve pieces[kMaxPiecesPerSegment];
    const int count = CubicToQuads(cubic, pieces, kMaxPiecesPerSegment, kCurveTolerance);
    for (int j = 0; j < count; ++j) {
      const bool endOfShape = finalEndOfShape && j == count - 1;
      const QuadCurve edge = ToTwips(pieces[j], originX, originY, inRange);
      if (writerStatus != 0 || !inRange) continue;
      writerStatus = writer.AddEdge(&edge, pieceLineStyle, fillStyle, 0, endOfShape);
      if (endOfShape && writerStatus == 0) endWritten = true;
    }
  }
};

// Whether a neighbour in a compound path adds edges to the shared shape: a visible path
// with two anchors or more that is no guide. Counting any visible neighbour would leave the
// shape open (or never begun) next to a member that writes nothing.
HostError IsShapeMember(platform::ArtHandle art, bool& member) {
  member = false;
  if (art == nullptr || !IsVisible(art)) return kNoError;
  std::int16_t count = 0;
  HostError error = PathSuite()->GetPathSegmentCount(art, &count);
  std::int16_t type = 0;
  if (error == kNoError) error = ArtSuite()->GetArtType(art, &type);
  platform::HostBool guide = 0;
  if (error == kNoError && type == platform::kArtTypePath) error = PathSuite()->GetPathGuide(art, &guide);
  member = error == kNoError && count >= 2 && guide == 0;
  return error;
}

HostError ReadSegment(platform::ArtHandle art, std::int16_t index, platform::PathSegment& segment) {
  const HostError error = PathSuite()->GetPathSegments(art, index, 1, &segment);
  if (error == kNoError && !IsSegmentInRange(segment)) return kCoordinateRangeError;
  return error;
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
  const platform::PathSuite* paths = PathSuite();
  const platform::ArtSuite* arts = ArtSuite();
  const platform::PathStyleSuite* styles = PathStyleSuite();
  if (paths == nullptr || arts == nullptr || styles == nullptr) return kNoError;

  const auto silenceBadParameter = [](HostError error) {
    return error == platform::kBadParameterError ? kNoError : error;
  };

  std::int16_t segmentCount = 0;
  HostError error = paths->GetPathSegmentCount(art, &segmentCount);
  std::int16_t type = 0;
  if (error == kNoError) error = arts->GetArtType(art, &type);
  platform::HostBool guide = 0;
  if (error == kNoError && type == platform::kArtTypePath) error = paths->GetPathGuide(art, &guide);
  if (segmentCount < 2 || guide != 0) return silenceBadParameter(error);

  // A compound path's members share one shape: the first visible member defines it, the
  // last visible member places it. Only the direct neighbours decide.
  bool first = true;
  bool last = true;
  platform::ArtHandle parent = nullptr;
  if (error == kNoError) error = arts->GetArtParent(art, &parent);
  std::int16_t parentType = 0;
  if (error == kNoError && parent != nullptr) error = arts->GetArtType(parent, &parentType);
  if (error == kNoError && parent != nullptr && parentType == platform::kArtTypeCompoundPath) {
    platform::ArtHandle previous = nullptr;
    bool member = false;
    error = arts->GetArtPriorSibling(art, &previous);
    if (error == kNoError) error = IsShapeMember(previous, member);
    first = !member;
    platform::ArtHandle next = nullptr;
    if (error == kNoError) error = arts->GetArtSibling(art, &next);
    if (error == kNoError) error = IsShapeMember(next, member);
    last = !member;
  }
  if (error == platform::kBadParameterError) return kNoError;

  platform::HostBool closed = 0;
  if (error == kNoError) error = paths->GetPathClosed(art, &closed);
  platform::PathStyle style{};
  if (error == kNoError) error = styles->GetPathStyle(art, &style);
  // Without the answers above this member's place in its compound path is unknown: starting
  // a shape now could open one inside the shape an earlier member left open. Write nothing;
  // the driver ends a shape left open.
  if (error != kNoError) return error;

  if (!IsCoordinateInRange(artBounds.left) || !IsCoordinateInRange(artBounds.top) ||
      !IsCoordinateInRange(artBounds.right) || !IsCoordinateInRange(artBounds.bottom)) {
    return kCoordinateRangeError;
  }
  const MovieRect bounds = ShapeBoundsInTwips(artBounds, originX, originY);

  if (first) {
    const HostError taken = TakeCharacterAndDepth(characterId, depth, 1);
    if (taken != kNoError) return taken;
  }

  StyleTable table;
  PaintFlags paint;
  paint.closed = closed != 0;
  if (error == kNoError) {
    error = ConvertFill(style, bounds, artBounds, originX, originY, table.fills[0], paint);
  }
  if (clipDepth != 0 && !paint.filled) ApplyClippingOverride(table.fills[0], table.lines[0], paint);
  if (error == kNoError) error = ConvertStroke(style, table.lines[0], paint);
  table.fillCount = paint.filled ? 1 : 0;
  table.lineCount = paint.stroked ? 1 : 0;

  std::int32_t writerStatus = 0;
  if (first) {
    writerStatus = writer.WriteShapeMarker();
    if (writerStatus == 0) writerStatus = writer.BeginShapeDefinition(characterId, bounds, table);
  }
  if (writerStatus == 0) writerStatus = writer.BeginShapeRecords(table.fillCount, table.lineCount, first);

  EdgeEmitter emitter{writer, originX, originY, paint.stroked ? 1 : 0, paint.filled ? 1 : 0,
                      writerStatus};
  bool closingArmed = false;
  for (std::int16_t i = 0; i + 1 < segmentCount && error == kNoError; ++i) {
    platform::PathSegment from{};
    platform::PathSegment to{};
    error = ReadSegment(art, i, from);
    if (error == kNoError) error = ReadSegment(art, static_cast<std::int16_t>(i + 1), to);
    if (error != kNoError) break;
    const bool finalSegment = i + 2 == segmentCount;
    if (finalSegment && paint.closed) closingArmed = true;
    emitter.EmitCubic(SegmentPairToCubic(from, to), finalSegment && !paint.closed && last,
                      emitter.lineStyle);
  }

  if (paint.closed && closingArmed && error == kNoError) {
    platform::PathSegment lastSegment{};
    platform::PathSegment firstSegment{};
    error = ReadSegment(art, static_cast<std::int16_t>(segmentCount - 1), lastSegment);
    if (error == kNoError) error = ReadSegment(art, 0, firstSegment);
    if (error == kNoError) {
      // The edge that only closes a fill is never stroked.
      emitter.EmitCubic(SegmentPairToCubic(lastSegment, firstSegment), last,
                        paint.wasOpen ? 0 : emitter.lineStyle);
    }
  }

  if (error == kNoError && !emitter.inRange) error = kCoordinateRangeError;

  // A shape whose edges were cut short by a failure still gets its end, so that the tag is
  // complete and the file stays readable.
  if (last && !emitter.endWritten && emitter.writerStatus == 0) {
    emitter.writerStatus = writer.AddEdge(nullptr, 0, 0, 0, true);
  }
  writer.EndSubPath(last);
  if (last && emitter.writerStatus == 0) writer.Place(characterId, depth, clipDepth, nullptr);
  return error;
}

}  // namespace zelta
