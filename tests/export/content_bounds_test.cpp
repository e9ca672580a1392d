// The bounds of the visible content and the number of objects the walk will meet, measured
// over the document in the host before an export.
#include <gtest/gtest.h>

#include "platform/error_codes.h"
#include "plugin/export/content_bounds.h"
#include "tests/export/host_export_fixture.h"

namespace zelta {
namespace {

using e2e::DocumentOf;
using e2e::Fill;
using e2e::GroupOf;
using e2e::Hidden;
using e2e::LayerOf;
using e2e::RectangleOf;
using e2e::Rgb;

Json Box(double left, double top, double right, double bottom) {
  return RectangleOf(left, top, right, bottom, Fill(Rgb(1, 0, 0)));
}

Json Guide(Json path) {
  path["guide"] = true;
  return path;
}

TEST_F(HostExportTest, ContentBoundsCountVisibleLeavesAndClampAtZero) {
  struct Case {
    const char* name;
    Json layers;
    ContentBounds bounds;  // left, top, right, bottom
    std::int32_t objectTotal;
  };
  const Case cases[] = {
      {"one path", {LayerOf({Box(10, 200, 100, 100)})}, {10, 200, 100, 100}, 1},
      {"a hidden path widens the bounds but is not counted",
       {LayerOf({Box(10, 200, 100, 100), Hidden(Box(50, 300, 400, 50))})}, {10, 300, 400, 50}, 1},
      // Only a leaf's own hidden flag counts: the children of a hidden group are counted.
      {"containers add their leaves",
       {LayerOf({GroupOf({Box(10, 200, 100, 100), GroupOf({Box(0, 150, 50, 120)})}),
                 Hidden(GroupOf({Box(300, 400, 350, 300)}))})},
       {0, 400, 350, 100}, 3},
      {"art left of and below the origin is cut at 0", {LayerOf({Box(-50, 100, 50, -20)})}, {0, 100, 50, 0}, 1},
      // Every side that is not above 0 becomes 0.
      {"art wholly left of and below the origin", {LayerOf({Box(-100, -10, -50, -60)})}, {0, 0, 0, 0}, 1},
      {"guides are left out", {LayerOf({Box(10, 200, 100, 100), Guide(Box(0, 900, 900, 0))})},
       {10, 200, 100, 100}, 1},
      {"hidden layers are left out",
       {LayerOf({Box(0, 900, 900, 0)}, "hidden", false), LayerOf({Box(10, 200, 100, 100)})},
       {10, 200, 100, 100}, 1},
      {"no art", {LayerOf(Json::array())}, EmptyContentBounds(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(DocumentOf(c.layers));
    ContentBounds bounds{};
    std::int32_t objectTotal = -1;
    ASSERT_EQ(ScanContentBounds(bounds, objectTotal), platform::kNoError);
    EXPECT_EQ(bounds.left, c.bounds.left);
    EXPECT_EQ(bounds.top, c.bounds.top);
    EXPECT_EQ(bounds.right, c.bounds.right);
    EXPECT_EQ(bounds.bottom, c.bounds.bottom);
    EXPECT_EQ(objectTotal, c.objectTotal);
  }
}

}  // namespace
}  // namespace zelta
