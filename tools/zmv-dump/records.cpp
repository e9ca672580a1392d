/*
 * Reads the records that several tag decoders share. Rectangles and matrices are bit-packed, and
 * both close through SkipPaddingChecked so that the caller can go on with byte reads. Colours are
 * plain bytes and need the reader on a byte boundary.
 */
#include "tools/zmv-dump/records.h"

#include <string>

namespace zelta::zmv {

void SkipPaddingChecked(RecordReader& reader, Diagnostics& diagnostics, const char* what) {
  // Taken before skipping, which would move the reader past the byte to report.
  const std::uint64_t at = reader.Offset();
  if (!reader.SkipPadding()) {
    diagnostics.Add(DiagnosticKind::NonZeroPadding, at,
                    std::string(what) + ": padding bits after the record are not zero");
  }
}

Rectangle ReadRectangle(RecordReader& reader, Diagnostics& diagnostics, const char* what) {
  Rectangle rectangle;
  rectangle.offset = reader.Offset();
  // One 5-bit width (0 to 31) serves all four values. Width 9 takes 5 + 36 = 41 bits, padded to 6
  // bytes; width 0 makes every value 0.
  rectangle.bits = reader.Bits(5, "rectangle bit count");
  rectangle.xmin = reader.SignedBits(rectangle.bits, "rectangle xmin");
  rectangle.xmax = reader.SignedBits(rectangle.bits, "rectangle xmax");
  rectangle.ymin = reader.SignedBits(rectangle.bits, "rectangle ymin");
  rectangle.ymax = reader.SignedBits(rectangle.bits, "rectangle ymax");
  SkipPaddingChecked(reader, diagnostics, what);
  // An inverted rectangle is reported but returned as read, without swapping; equal limits are
  // accepted.
  if (rectangle.xmin > rectangle.xmax || rectangle.ymin > rectangle.ymax) {
    diagnostics.Add(DiagnosticKind::InvertedRectangle, rectangle.offset,
                    std::string(what) + ": minimum above maximum (x " +
                        std::to_string(rectangle.xmin) + ".." + std::to_string(rectangle.xmax) +
                        ", y " + std::to_string(rectangle.ymin) + ".." +
                        std::to_string(rectangle.ymax) + ")");
  }
  return rectangle;
}

// The scale and rotate pairs each follow their own flag bit, and the translate pair is always
// present. The shortest matrix is two clear flags and a zero width: 7 bits, padded to one byte.
Matrix ReadMatrix(RecordReader& reader, Diagnostics& diagnostics, const char* what) {
  Matrix matrix;
  matrix.offset = reader.Offset();
  matrix.hasScale = reader.Bits(1, "matrix hasScale") != 0;
  if (matrix.hasScale) {
    matrix.scaleBits = reader.Bits(5, "matrix nScale");
    matrix.a = reader.SignedBits(matrix.scaleBits, "matrix a");
    matrix.d = reader.SignedBits(matrix.scaleBits, "matrix d");
  }
  matrix.hasRotate = reader.Bits(1, "matrix hasRotate") != 0;
  if (matrix.hasRotate) {
    matrix.rotateBits = reader.Bits(5, "matrix nRotate");
    matrix.b = reader.SignedBits(matrix.rotateBits, "matrix b");
    matrix.c = reader.SignedBits(matrix.rotateBits, "matrix c");
  }
  matrix.translateBits = reader.Bits(5, "matrix nTranslate");
  matrix.tx = reader.SignedBits(matrix.translateBits, "matrix tx");
  matrix.ty = reader.SignedBits(matrix.translateBits, "matrix ty");
  SkipPaddingChecked(reader, diagnostics, what);
  // Measured after the padding, so it covers the record's last byte in full.
  matrix.size = static_cast<std::uint32_t>(reader.Offset() - matrix.offset);
  return matrix;
}

// Leaves alpha at the default of Colour; ReadRgba overwrites it.
Colour ReadRgb(RecordReader& reader) {
  Colour colour;
  colour.red = reader.U8("red");
  colour.green = reader.U8("green");
  colour.blue = reader.U8("blue");
  return colour;
}

Colour ReadRgba(RecordReader& reader) {
  Colour colour = ReadRgb(reader);
  colour.alpha = reader.U8("alpha");
  return colour;
}

}  // namespace zelta::zmv
