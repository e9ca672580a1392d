/*
 * Makes the builder with non-throwing new; if memory runs out its constructor never runs, so
 * stream stays untouched.
 */
#include "plugin/writer/shape_builder_allocation.h"

#include <new>

namespace zelta {

std::unique_ptr<ShapeBuilder> AllocateShapeBuilder(TagStream& stream, std::int32_t fillCount,
                                                   std::int32_t lineCount) {
  return std::unique_ptr<ShapeBuilder>(new (std::nothrow) ShapeBuilder(stream, fillCount, lineCount));
}

}  // namespace zelta
