#pragma once
// Where the movie writer gets its shape builders. The default takes them from the heap and
// answers null when it is exhausted. The definition sits alone in its own file so that a
// test build of the plug-in can link another one in its place; the writer's own tests hand
// the writer an allocator instead.
#include <cstdint>
#include <functional>
#include <memory>

#include "plugin/writer/shape_builder.h"
#include "plugin/writer/tag_stream.h"

namespace zelta {

// A builder for the shape records that follow in stream, or null when none can be made.
using ShapeBuilderAllocator =
    std::function<std::unique_ptr<ShapeBuilder>(TagStream& stream, std::int32_t fillCount,
                                                std::int32_t lineCount)>;

std::unique_ptr<ShapeBuilder> AllocateShapeBuilder(TagStream& stream, std::int32_t fillCount,
                                                   std::int32_t lineCount);

}  // namespace zelta
