#pragma once
// Decodes a shape definition tag's content: id, bounds, style tables, shape records.
#include "tools/zmv-dump/diagnostics.h"
#include "tools/zmv-dump/movie_model.h"
#include "tools/zmv-dump/record_reader.h"

namespace zelta::zmv {

// Fills `shape` as far as the content can be read; throws FormatError where it cannot
// go on, leaving what was read so far in `shape` (complete stays false).
void DecodeShapeDefinition(RecordReader& reader, Diagnostics& diagnostics, ShapeDefinition& shape);

FillStyle ReadFillStyle(RecordReader& reader, Diagnostics& diagnostics);

}  // namespace zelta::zmv
