/*
 * Turns edges into bit-packed shape records that hold only what changes. The constructor writes
 * the index widths, AddEdge puts out a style change record when the pen or a style differs and
 * then the edge itself, and EndShape closes the bit stream. pen_ and the three current styles
 * mirror the state a reader of the records would have, so they are updated only as the matching
 * fields are written. Nothing else may write to the stream between these calls, since records do
 * not end on byte boundaries.
 */
#include "plugin/writer/shape_builder.h"

#include <algorithm>
#include <initializer_list>

#include "plugin/vector/quadratic.h"
#include "plugin/writer/bits_needed.h"

namespace zelta {
namespace {

enum StyleChangeFlags : std::uint32_t {
  kMove = 0x01,
  kFillStyle0 = 0x02,
  kFillStyle1 = 0x04,
  kLineStyle = 0x08,
};

// An edge's midpoint closer than this to its chord is written straight.
constexpr std::int32_t kFlatnessTolerance = 2;
// Records hold n - 2 in 4 bits, so deltas must fit 17 signed bits; longer edges are halved.
constexpr std::int32_t kMaxDeltaBits = 17;
// Halving shrinks any 32-bit delta below 2^16 in 17 steps; the cap only guards the recursion.
constexpr std::int32_t kMaxSplitDepth = 40;

// Difference of two coordinates, exact for any pair; it fits 32 bits with wrapping.
std::int64_t Delta(std::int32_t to, std::int32_t from) {
  return static_cast<std::int64_t>(to) - static_cast<std::int64_t>(from);
}

// The difference of two 32-bit values is at most 2^32 - 1 in size, so the magnitude fits an
// unsigned 32-bit value.
std::uint32_t DeltaMagnitude(std::int64_t delta) {
  return static_cast<std::uint32_t>(delta < 0 ? -delta : delta);
}

// Width of an edge record's deltas: signed bits of the largest, at least 2.
std::int32_t DeltaBits(std::initializer_list<std::int64_t> deltas) {
  std::uint32_t largest = 0;
  for (const std::int64_t delta : deltas) largest = std::max(largest, DeltaMagnitude(delta));
  // The minimum of 2 keeps the stored n - 2 from going negative; the widest allowed record, 17
  // bits, stores 15, the most that 4 bits hold.
  return std::max(SignedBitsNeeded(largest), 2);
}

std::uint32_t Bits(std::int64_t value) { return static_cast<std::uint32_t>(value); }

}  // namespace

ShapeBuilder::ShapeBuilder(TagStream& stream, std::int32_t fillCount, std::int32_t lineCount)
    : stream_(stream),
      fillBits_(BitsNeeded(static_cast<std::uint32_t>(fillCount))),
      lineBits_(BitsNeeded(static_cast<std::uint32_t>(lineCount))) {
  stream_.ResetBits();
  stream_.WriteBits(static_cast<std::uint32_t>(fillBits_), 4);
  stream_.WriteBits(static_cast<std::uint32_t>(lineBits_), 4);
}

void ShapeBuilder::AddEdge(const QuadCurve& edge, std::int32_t lineStyle, std::int32_t fillStyle0,
                           std::int32_t fillStyle1) {
  std::uint32_t flags = 0;
  // The pen is compared with the edge's start, so edges that join end to end need no move, and a
  // change of style alone does not repeat the position.
  if (edge.p0 != pen_) flags |= kMove;
  if (fillStyle0 != fillStyle0_) flags |= kFillStyle0;
  if (fillStyle1 != fillStyle1_) flags |= kFillStyle1;
  if (lineStyle != lineStyle_) flags |= kLineStyle;
  // A style change record with no flags would have the same six zero bits as the end-of-shape
  // record, so it must not be written.
  if (flags != 0) WriteStyleChange(edge, flags, lineStyle, fillStyle0, fillStyle1);
  WriteEdgeRecord(edge, 0);
}

void ShapeBuilder::EndShape() {
  stream_.WriteBits(0, 1);
  stream_.WriteBits(0, 5);
  stream_.FlushBits();
}

void ShapeBuilder::WriteStyleChange(const QuadCurve& edge, std::uint32_t flags,
                                    std::int32_t lineStyle, std::int32_t fillStyle0,
                                    std::int32_t fillStyle1) {
  stream_.WriteBits(0, 1);
  stream_.WriteBits(flags, 5);
  // The fields follow in a fixed order: move, fill style 0, fill style 1, line style. The move
  // gives the absolute position, not a distance from the old pen.
  if ((flags & kMove) != 0) {
    const std::int32_t moveBits =
        SignedBitsNeeded(std::max(Magnitude(edge.p0.x), Magnitude(edge.p0.y)));
    stream_.WriteBits(static_cast<std::uint32_t>(moveBits), 5);
    stream_.WriteBits(static_cast<std::uint32_t>(edge.p0.x), moveBits);
    stream_.WriteBits(static_cast<std::uint32_t>(edge.p0.y), moveBits);
    pen_ = edge.p0;
  }
  if ((flags & kFillStyle0) != 0) {
    stream_.WriteBits(static_cast<std::uint32_t>(fillStyle0), fillBits_);
    fillStyle0_ = fillStyle0;
  }
  if ((flags & kFillStyle1) != 0) {
    stream_.WriteBits(static_cast<std::uint32_t>(fillStyle1), fillBits_);
    fillStyle1_ = fillStyle1;
  }
  if ((flags & kLineStyle) != 0) {
    stream_.WriteBits(static_cast<std::uint32_t>(lineStyle), lineBits_);
    lineStyle_ = lineStyle;
  }
}

void ShapeBuilder::WriteEdgeRecord(const QuadCurve& edge, std::int32_t splitDepth) {
  // The record's form follows the geometry, not isLine.
  const bool straight = QuadIsFlat(edge, kFlatnessTolerance) != 0;
  // Deltas start at pen_, which AddEdge has already brought to the edge's start. The second pair
  // of a curve is measured from its control point instead.
  const std::int64_t dx = Delta(edge.p1.x, pen_.x);
  const std::int64_t dy = Delta(edge.p1.y, pen_.y);
  const std::int64_t controlDx = Delta(edge.control.x, pen_.x);
  const std::int64_t controlDy = Delta(edge.control.y, pen_.y);
  const std::int64_t anchorDx = Delta(edge.p1.x, edge.control.x);
  const std::int64_t anchorDy = Delta(edge.p1.y, edge.control.y);
  const std::int32_t bits =
      straight ? DeltaBits({dx, dy}) : DeltaBits({controlDx, controlDy, anchorDx, anchorDy});
  if (bits > kMaxDeltaBits && splitDepth < kMaxSplitDepth) {
    QuadCurve first;
    QuadCurve second;
    SplitQuadHalf(edge, first, second);
    // The first half must be written first, as it leaves pen_ where the second begins. Each half
    // is judged for flatness anew, so a long curve may end as a mix of curved and straight
    // records.
    WriteEdgeRecord(first, splitDepth + 1);
    WriteEdgeRecord(second, splitDepth + 1);
    return;
  }
  stream_.WriteBits(1, 1);
  stream_.WriteBits(straight ? 1u : 0u, 1);
  stream_.WriteBits(static_cast<std::uint32_t>(bits - 2), 4);
  if (straight) {
    // An edge along one axis stores a single delta and a bit for its direction: dx 0, dy 40 writes
    // 0, 1, then 40. An edge of no length is written as vertical with delta 0.
    const bool general = dx != 0 && dy != 0;
    stream_.WriteBits(general ? 1u : 0u, 1);
    if (general) {
      stream_.WriteBits(Bits(dx), bits);
      stream_.WriteBits(Bits(dy), bits);
    } else {
      const bool vertical = dx == 0;
      stream_.WriteBits(vertical ? 1u : 0u, 1);
      stream_.WriteBits(Bits(vertical ? dy : dx), bits);
    }
  } else {
    stream_.WriteBits(Bits(controlDx), bits);
    stream_.WriteBits(Bits(controlDy), bits);
    stream_.WriteBits(Bits(anchorDx), bits);
    stream_.WriteBits(Bits(anchorDy), bits);
  }
  pen_ = edge.p1;
}

}  // namespace zelta
