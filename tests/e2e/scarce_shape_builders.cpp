// Linked into a test build of the plug-in in place of the writer's shape builder allocation:
// a test says how many more builders are handed out before every further one is refused, as
// by a heap that has run out. Everything else in that module is the plug-in itself.
#include <cstdint>
#include <memory>
#include <new>

#include "plugin/writer/shape_builder_allocation.h"

#if defined(_WIN32)
#define SCARCE_EXPORT __declspec(dllexport)
#else
#define SCARCE_EXPORT __attribute__((visibility("default")))
#endif

namespace {

// Negative: no limit.
std::int32_t gBuildersLeft = -1;

}  // namespace

namespace zelta {

std::unique_ptr<ShapeBuilder> AllocateShapeBuilder(TagStream& stream, std::int32_t fillCount,
                                                   std::int32_t lineCount) {
  if (gBuildersLeft == 0) return nullptr;
  if (gBuildersLeft > 0) --gBuildersLeft;
  return std::unique_ptr<ShapeBuilder>(new (std::nothrow) ShapeBuilder(stream, fillCount, lineCount));
}

}  // namespace zelta

extern "C" SCARCE_EXPORT void ZeltaTestLimitShapeBuilders(std::int32_t count) { gBuildersLeft = count; }
