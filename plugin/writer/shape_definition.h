#pragma once
// The head of a shape definition tag: id, bounds and the style table.
#include <cstdint>

#include "plugin/vector/geometry_types.h"
#include "plugin/writer/shape_styles.h"
#include "plugin/writer/tag_stream.h"

namespace zelta {

void WriteFillStyle(TagStream& stream, const FillStyle& fill);
void WriteLineStyle(TagStream& stream, const LineStyle& line);

// Begins the long-form shape definition tag and writes everything before the shape records;
// the tag stays open for them. Counts beyond the table's capacity are cut to it.
void BeginShapeDefinitionTag(TagStream& stream, std::int32_t id, const MovieRect& bounds,
                             const StyleTable& styles);

}  // namespace zelta
