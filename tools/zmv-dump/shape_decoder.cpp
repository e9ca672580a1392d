/*
 * Decodes a shape definition: id, bounds, fill styles, line styles, then a bit-packed run of style
 * changes and edges up to an end record. PenState carries the pen position and the current style
 * indexes from one record to the next, because edges store just their deltas. Results go straight
 * into the caller's ShapeDefinition, so what was read before a throw remains there. Problems that
 * leave the reading position certain become diagnostics; content whose layout is unknown throws
 * FormatError.
 */
#include "tools/zmv-dump/shape_decoder.h"

#include <string>

#include "tools/zmv-dump/records.h"

namespace zelta::zmv {
namespace {

constexpr std::uint8_t kSolidFill = 0x00;
constexpr std::uint8_t kLinearGradientFill = 0x10;
constexpr std::uint8_t kRadialGradientFill = 0x12;
// Kind bytes 0x40 to 0x43 are all bitmap fills; the distance from 0x40 is kept as the variant.
constexpr std::uint8_t kBitmapFill = 0x40;
constexpr std::uint8_t kLastBitmapFill = 0x43;
constexpr std::uint32_t kMostGradientStops = 8;

// These are the bits of the 5-bit flags value of a style change. The fields follow in order from
// the lowest flag up: move, fill 0, fill 1, line.
constexpr std::uint32_t kMoveFlag = 0x01;
constexpr std::uint32_t kFill0Flag = 0x02;
constexpr std::uint32_t kFill1Flag = 0x04;
constexpr std::uint32_t kLineFlag = 0x08;
constexpr std::uint32_t kReservedStyleFlag = 0x10;

void ReadGradient(RecordReader& reader, Diagnostics& diagnostics, FillStyle& fill) {
  fill.matrix = ReadMatrix(reader, diagnostics, "gradient matrix");
  const std::uint32_t count = reader.U8("gradient stop count");
  // Reads every declared stop even when there are more than eight, because the next style starts
  // right after them. The count is judged afterwards.
  for (std::uint32_t i = 0; i < count; ++i) {
    GradientStop stop;
    stop.ratio = reader.U8("gradient stop ratio");
    stop.colour = ReadRgb(reader);
    fill.stops.push_back(stop);
  }
  if (count == 0 || count > kMostGradientStops) {
    diagnostics.Add(DiagnosticKind::GradientStops, fill.offset,
                    "gradient has " + std::to_string(count) + " stops (expected 1 to 8)");
  }
  for (std::size_t i = 1; i < fill.stops.size(); ++i) {
    // Equal neighbours are accepted, and just the first decrease is reported. Ratios 0, 128, 100
    // give one diagnostic, at stop 2 counting from 0.
    if (fill.stops[i].ratio < fill.stops[i - 1].ratio) {
      diagnostics.Add(DiagnosticKind::GradientStops, fill.offset,
                      "gradient stop ratios decrease at stop " + std::to_string(i));
      break;
    }
  }
}

// Indexes count from 1, and 0 passes even when the shape has no styles. With 3 styles, 3 is
// accepted and 4 is reported. A bad index is still stored, so code that uses it to look up a style
// must check the range itself.
void CheckStyleIndex(Diagnostics& diagnostics, std::uint64_t offset, const char* which,
                     std::uint32_t index, std::size_t styleCount) {
  if (index <= styleCount) return;
  diagnostics.Add(DiagnosticKind::StyleIndexOutOfRange, offset,
                  std::string(which) + " index " + std::to_string(index) + " beyond the " +
                      std::to_string(styleCount) + " styles of the shape");
}

// What is in force between records. A style change updates just the parts it names, and each edge
// takes a copy of the style indexes and moves the pen.
struct PenState {
  Point pen;
  std::uint32_t fill0 = 0;
  std::uint32_t fill1 = 0;
  std::uint32_t line = 0;
};

void ReadStyleChange(RecordReader& reader, Diagnostics& diagnostics, ShapeDefinition& shape,
                     std::uint32_t flags, std::uint64_t offset, std::uint32_t bit,
                     PenState& state) {
  // Refused before any field is read, since an undefined flag could bring fields of unknown size
  // and every later bit would then be misread.
  if (flags & kReservedStyleFlag) {
    throw FormatError(DiagnosticKind::ReservedBitsSet, offset,
                      "style-change record sets flag 0x10, which this format does not define");
  }
  StyleChange change;
  change.offset = offset;
  change.bit = bit;
  change.flags = static_cast<std::uint8_t>(flags);
  // The number of edges so far, which is also the index of the next edge, the first one this
  // change affects. The text dump relies on it to restore file order.
  change.edgeIndex = shape.edges.size();
  if (flags & kMoveFlag) {
    change.hasMove = true;
    change.moveBits = reader.Bits(5, "move bit count");
    change.moveTo.x = reader.SignedBits(change.moveBits, "move x");
    change.moveTo.y = reader.SignedBits(change.moveBits, "move y");
    // A move is absolute: it replaces the pen position instead of adding to it.
    state.pen = change.moveTo;
  }
  if (flags & kFill0Flag) {
    // Uses the width declared for the whole shape. With fillBits 0 no bits are read and the index
    // is 0; with fillBits 2 it can reach 3.
    change.fill0 = reader.Bits(shape.fillBits, "fill style 0 index");
    CheckStyleIndex(diagnostics, offset, "fill style 0", *change.fill0, shape.fills.size());
    state.fill0 = *change.fill0;
  }
  if (flags & kFill1Flag) {
    change.fill1 = reader.Bits(shape.fillBits, "fill style 1 index");
    CheckStyleIndex(diagnostics, offset, "fill style 1", *change.fill1, shape.fills.size());
    state.fill1 = *change.fill1;
  }
  if (flags & kLineFlag) {
    change.line = reader.Bits(shape.lineBits, "line style index");
    CheckStyleIndex(diagnostics, offset, "line style", *change.line, shape.lines.size());
    state.line = *change.line;
  }
  shape.styleChanges.push_back(change);
}

Point Offset(const Point& from, std::int32_t dx, std::int32_t dy) {
  return Point{from.x + dx, from.y + dy};
}

// Reads the rest of an edge record after its type bit. offset and bit were taken by the caller
// before that bit, so they mark where the record starts.
void ReadEdge(RecordReader& reader, ShapeDefinition& shape, std::uint64_t offset,
              std::uint32_t bit, PenState& state) {
  Edge edge;
  edge.offset = offset;
  edge.bit = bit;
  edge.from = state.pen;
  // Straight edges keep this value; the curved branch replaces it.
  edge.control = state.pen;
  edge.fill0 = state.fill0;
  edge.fill1 = state.fill1;
  edge.line = state.line;
  const bool straight = reader.Bits(1, "edge straight flag") != 0;
  // The file stores the width less 2, so 0 to 15 means 2 to 17 bits. A stored 3 gives 5-bit
  // deltas, from -16 to 15.
  edge.deltaBits = reader.Bits(4, "edge bit count") + 2;
  if (straight) {
    // A general edge carries both deltas. Otherwise one more bit tells vertical from horizontal
    // and a single delta follows, the other being 0, so these flags must be read in this order.
    const bool general = reader.Bits(1, "edge general flag") != 0;
    if (general) {
      edge.form = EdgeForm::General;
      const std::int32_t dx = reader.SignedBits(edge.deltaBits, "edge dx");
      const std::int32_t dy = reader.SignedBits(edge.deltaBits, "edge dy");
      edge.to = Offset(edge.from, dx, dy);
    } else if (reader.Bits(1, "edge vertical flag") != 0) {
      edge.form = EdgeForm::Vertical;
      edge.to = Offset(edge.from, 0, reader.SignedBits(edge.deltaBits, "edge dy"));
    } else {
      edge.form = EdgeForm::Horizontal;
      edge.to = Offset(edge.from, reader.SignedBits(edge.deltaBits, "edge dx"), 0);
    }
  } else {
    edge.form = EdgeForm::Curved;
    const std::int32_t cx = reader.SignedBits(edge.deltaBits, "curve control dx");
    const std::int32_t cy = reader.SignedBits(edge.deltaBits, "curve control dy");
    const std::int32_t ax = reader.SignedBits(edge.deltaBits, "curve anchor dx");
    const std::int32_t ay = reader.SignedBits(edge.deltaBits, "curve anchor dy");
    edge.control = Offset(edge.from, cx, cy);
    // The anchor is relative to the control point, not to the start. From (100, 100) with control
    // delta (10, 0) and anchor delta (10, 20), the control is (110, 100) and the end (120, 120).
    edge.to = Offset(edge.control, ax, ay);
  }
  // The next edge starts where this one ends unless a move comes between them.
  state.pen = edge.to;
  shape.edges.push_back(edge);
}

}  // namespace

FillStyle ReadFillStyle(RecordReader& reader, Diagnostics& diagnostics) {
  FillStyle fill;
  // Set before the kind is examined because the gradient diagnostics and the unknown-kind error
  // both use it as their position.
  fill.offset = reader.Offset();
  fill.kindByte = reader.U8("fill style kind");
  if (fill.kindByte == kSolidFill) {
    fill.kind = FillKind::Solid;
    fill.colour = ReadRgb(reader);
  } else if (fill.kindByte == kLinearGradientFill || fill.kindByte == kRadialGradientFill) {
    fill.kind = fill.kindByte == kLinearGradientFill ? FillKind::LinearGradient
                                                     : FillKind::RadialGradient;
    ReadGradient(reader, diagnostics, fill);
  } else if (fill.kindByte >= kBitmapFill && fill.kindByte <= kLastBitmapFill) {
    fill.kind = FillKind::Bitmap;
    // For example 0x42 - 0x40 gives variant 2.
    fill.bitmapVariant = static_cast<std::uint8_t>(fill.kindByte - kBitmapFill);
    fill.bitmapId = reader.U16("bitmap fill id");
    fill.matrix = ReadMatrix(reader, diagnostics, "bitmap fill matrix");
  } else {
    // The length of an unknown style cannot be told, so there is no way to find the style after
    // it.
    throw FormatError(DiagnosticKind::UnknownFillStyle, fill.offset,
                      "fill style kind " + Hex(fill.kindByte) + " is not a known fill style");
  }
  return fill;
}

void DecodeShapeDefinition(RecordReader& reader, Diagnostics& diagnostics,
                           ShapeDefinition& shape) {
  shape.id = reader.U16("shape id");
  shape.bounds = ReadRectangle(reader, diagnostics, "shape bounds");
  const std::uint32_t fillCount = reader.U8("fill style count");
  for (std::uint32_t i = 0; i < fillCount; ++i) {
    // Each fill style ends on a byte boundary, after colour bytes or a padded matrix, so the next
    // kind byte can be read directly.
    shape.fills.push_back(ReadFillStyle(reader, diagnostics));
  }
  const std::uint32_t lineCount = reader.U8("line style count");
  for (std::uint32_t i = 0; i < lineCount; ++i) {
    LineStyle line;
    line.offset = reader.Offset();
    line.width = reader.U16("line width");
    line.colour = ReadRgb(reader);
    shape.lines.push_back(line);
  }
  // The two 4-bit widths fill exactly one byte. The records after them are packed without padding,
  // so no byte read may happen until the end record.
  shape.fillBits = reader.Bits(4, "fillBits");
  shape.lineBits = reader.Bits(4, "lineBits");

  PenState state;
  for (;;) {
    // Position of the record's first bit, saved before the type bit is consumed: bit position 83
    // gives byte 10, bit 3.
    const std::uint64_t offset = reader.Offset();
    const std::uint32_t bit = static_cast<std::uint32_t>(reader.bitPosition % 8);
    const bool isEdge = reader.Bits(1, "shape record type") != 0;
    if (isEdge) {
      ReadEdge(reader, shape, offset, bit, state);
      continue;
    }
    const std::uint32_t flags = reader.Bits(5, "style-change flags");
    // A clear type bit with five clear flags, six zero bits in all, ends the shape. If the end
    // record is missing, the loop still stops, because each pass consumes bits and a read past the
    // region throws.
    if (flags == 0) break;
    ReadStyleChange(reader, diagnostics, shape, flags, offset, bit, state);
  }
  // Set as soon as the end record is seen, so bad padding or extra bytes after it do not mark the
  // shape as incomplete.
  shape.complete = true;
  SkipPaddingChecked(reader, diagnostics, "end of shape");
  // Checked after the padding is skipped, so this counts whole unused bytes.
  if (reader.BytesLeft() != 0) {
    diagnostics.Add(DiagnosticKind::TagLengthMismatch, reader.Offset(),
                    std::to_string(reader.BytesLeft()) +
                        " bytes follow the end-of-shape record inside the shape definition tag");
  }
}

}  // namespace zelta::zmv
