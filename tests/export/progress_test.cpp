// The progress the host is shown while an export walks the art: one step per object the walk
// finishes (containers take none of their own, clip groups one), counted afresh for each file,
// out of the visible leaves found before the walk, each layer headed by the progress text and
// the progress closed after the layers.
#include <gtest/gtest.h>

#include "platform/error_codes.h"
#include "tests/export/host_export_fixture.h"

namespace zelta {
namespace {

using e2e::ClipStyle;
using e2e::CompoundPathOf;
using e2e::DocumentOf;
using e2e::Fill;
using e2e::GroupOf;
using e2e::Hidden;
using e2e::LayerOf;
using e2e::RectangleOf;
using e2e::Rgb;

Json Square(double left) { return RectangleOf(left, 100, left + 50, 50, Fill(Rgb(0, 0, 1))); }

TEST_F(HostExportTest, ProgressStepsThroughTheWalk) {
  struct Case {
    const char* name;
    Json layers;
    bool separateFiles;
    const char* progress;
  };
  const Case cases[] = {
      // Past half way the values switch to the scale of the maximum, objects x 50000.
      {"three paths", {LayerOf({Square(0), Square(100), Square(200)})}, false,
       "text | 1/150000 | 100000/150000 | 150000/150000 | close"},
      {"containers take no step of their own",
       {LayerOf({GroupOf({Square(0), CompoundPathOf({Square(100), Square(200)})})})}, false,
       "text | 1/150000 | 100000/150000 | 150000/150000 | close"},
      // The clipped path, the clipping path, then the clip group itself.
      {"a clip group takes a step",
       {LayerOf({GroupOf({RectangleOf(0, 500, 500, 0, ClipStyle()), Square(0)}, true)})}, false,
       "text | 1/100000 | 100000/100000 | 150000/100000 | close"},
      {"hidden paths are neither counted nor stepped",
       {LayerOf({Square(0), Hidden(Square(100)), Square(200)})}, false,
       "text | 1/100000 | 100000/100000 | close"},
      {"text art takes a step without output",
       {LayerOf({Json{{"kind", "text"}}, Square(0)})}, false, "text | 1/100000 | 100000/100000 | close"},
      {"layers of one file count on, each headed by the text",
       {LayerOf({Square(0)}), LayerOf({Square(100)})}, false, "text | 1/100000 | text | 100000/100000 | close"},
      {"a hidden layer is neither counted nor shown",
       {LayerOf({Square(0)}, "hidden", false), LayerOf({Square(100)})}, false, "text | 50000/50000 | close"},
      {"nothing visible shows no progress", {LayerOf({Square(0)}, "hidden", false)}, false, ""},
      // The total is the whole document's; the count starts again in every file.
      {"separate files count afresh", {LayerOf({Square(0)}), LayerOf({Square(100)})}, true,
       "text | 1/100000 | close | text | 1/100000 | close"},
  };
  for (int round = 0; round < 2; ++round) {  // the second export of a document counts afresh too
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Open(DocumentOf(c.layers));
      // The complex-object pass shows progress of its own (complex_objects_test.cpp).
      ExportSettings settings = WithoutComplexObjects(DefaultSettings());
      settings.separateLayerFiles = c.separateFiles ? 1 : 0;
      ASSERT_EQ(Export(settings), platform::kNoError);
      EXPECT_EQ(TakeProgress(), c.progress);
    }
  }
}

}  // namespace
}  // namespace zelta
