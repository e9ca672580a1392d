#pragma once
// Encodes one shape's records (pen moves, style changes, straight and curved edges) into the
// open shape definition tag. The records form one bit stream that stays open across calls, so
// a compound path's members continue the same shape.
#include <cstdint>

#include "plugin/vector/geometry_types.h"
#include "plugin/writer/tag_stream.h"

namespace zelta {

class ShapeBuilder {
 public:
  // Writes the widths of the style indices, which open the records' bit stream.
  ShapeBuilder(TagStream& stream, std::int32_t fillCount, std::int32_t lineCount);
  ShapeBuilder(const ShapeBuilder&) = delete;
  ShapeBuilder& operator=(const ShapeBuilder&) = delete;
  virtual ~ShapeBuilder() = default;

  // Moves the pen and switches styles first where they differ from the current state.
  virtual void AddEdge(const QuadCurve& edge, std::int32_t lineStyle, std::int32_t fillStyle0,
                       std::int32_t fillStyle1);
  // The end-of-shape record, then the last partial byte.
  virtual void EndShape();

 private:
  void WriteStyleChange(const QuadCurve& edge, std::uint32_t flags, std::int32_t lineStyle,
                        std::int32_t fillStyle0, std::int32_t fillStyle1);
  void WriteEdgeRecord(const QuadCurve& edge, std::int32_t splitDepth);

  TagStream& stream_;
  std::int32_t fillBits_;
  std::int32_t lineBits_;
  std::int32_t lineStyle_ = 0;
  std::int32_t fillStyle0_ = 0;
  std::int32_t fillStyle1_ = 0;
  IntPoint pen_;
};

}  // namespace zelta
