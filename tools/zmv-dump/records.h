#pragma once
// The byte-aligned records shared by several tags: rectangle, matrix and colours.
#include "tools/zmv-dump/diagnostics.h"
#include "tools/zmv-dump/movie_model.h"
#include "tools/zmv-dump/record_reader.h"

namespace zelta::zmv {

// Both start at a byte boundary and end with the padding to the next one; set padding
// bits are reported as NonZeroPadding.
Rectangle ReadRectangle(RecordReader& reader, Diagnostics& diagnostics, const char* what);
Matrix ReadMatrix(RecordReader& reader, Diagnostics& diagnostics, const char* what);

Colour ReadRgb(RecordReader& reader);
Colour ReadRgba(RecordReader& reader);

// Reports NonZeroPadding at the padded byte when SkipPadding finds a set bit.
void SkipPaddingChecked(RecordReader& reader, Diagnostics& diagnostics, const char* what);

}  // namespace zelta::zmv
