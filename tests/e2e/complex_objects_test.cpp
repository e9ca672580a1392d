// The complex-object pass of the real plug-in against the stand-in host's own Expand and
// Rasterize: the progress it shows, which objects it converts, what the movie gets for them,
// and that the document ends as it began. Rasterizing and text outlines exist only where
// the host has its renderer and text module (Linux); elsewhere those exports answer "cannot".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/core/host_session.h"
#include "host/document/document_snapshot.h"
#include "platform/error_codes.h"
#include "platform/suites/ai_layer_suite.h"
#include "tests/e2e/complex_options.h"
#include "tests/e2e/export_fixture.h"

namespace zelta::e2e {
namespace {

constexpr std::int32_t kSeparateFilesCheck = 1010;
constexpr platform::HostError kBadParameter = platform::FourCharCode('P', 'A', 'R', 'M');

host::HostSession& Session() { return host::HostSession::Instance(); }
host::Document& TheDocument() { return *Session().CurrentDocument(); }
host::DocumentSnapshot Snapshot() { return host::TakeSnapshot(TheDocument()); }

Json PluginArtOf(const std::string& name, double left) {
  return {{"kind", "pluginArt"},
          {"name", name},
          {"pluginName", "Brush"},
          {"art", {RectangleOf(left, 100, left + 50, 50, Fill(Rgb(0, 0, 1)))}}};
}

Json GenericOf(const std::string& name, double left) {
  return {{"kind", "generic"}, {"name", name}, {"art", {RectangleOf(left, 100, left + 40, 60, Fill(Rgb(1, 0, 0)))}}};
}

// A mesh of one patch over [left, left + 100] x [bottom, bottom + 50].
Json MeshOf(double left, double bottom) {
  Json vertices = Json::array();
  for (double y : {bottom, bottom + 50}) {
    for (double x : {left, left + 100}) vertices.push_back({{"point", {x, y}}, {"color", Rgb(x == left, 0, 1)}});
  }
  return {{"kind", "mesh"}, {"name", "mesh"}, {"columns", 1}, {"rows", 1}, {"vertices", vertices}};
}

Json GradientOfStops(const std::string& name, int stops) {
  Json list = Json::array();
  for (int i = 0; i < stops; ++i) list.push_back({{"ramp", 100.0 * i / (stops - 1)}, {"color", Rgb(i % 2, 0, 1)}});
  return {{"name", name}, {"stops", list}};
}

// A gradient from left to right across a path 100 points wide.
Json GradientAcross(const std::string& gradient, double left) {
  return Fill({{"kind", "gradient"}, {"gradient", gradient}, {"origin", {left, 50}}, {"length", 100}});
}

Json PatternPaint() { return {{"kind", "pattern"}, {"pattern", "dots"}}; }

Json WithDefinitions(Json document) {
  document["patterns"] = {{{"name", "dots"},
                           {"tileWidth", 20},
                           {"tileHeight", 20},
                           {"art", {RectangleOf(4, 16, 16, 4, Fill(Rgb(1, 0, 0)))}}}};
  document["gradients"] = {GradientOfStops("eight", 8), GradientOfStops("twelve", 12)};
  return document;
}

// Texts of progress shown, in order, and the values shown right after each.
class ProgressLog {
 public:
  ProgressLog() {
    Session().User().SetProgressSink([this](const host::ProgressEvent& event) {
      if (event.kind == host::ProgressEvent::Kind::kText) entries_.push_back(event.text);
      if (event.kind == host::ProgressEvent::Kind::kValue && !entries_.empty()) {
        entries_.back() += " " + std::to_string(event.current) + "/" + std::to_string(event.maximum);
      }
      if (onEvent) onEvent(event);
    });
  }
  ~ProgressLog() { Session().User().SetProgressSink(nullptr); }
  ProgressLog(const ProgressLog&) = delete;
  ProgressLog& operator=(const ProgressLog&) = delete;

  // The entries that contain part.
  std::vector<std::string> With(const std::string& part) const {
    std::vector<std::string> found;
    for (const std::string& entry : entries_)
      if (entry.find(part) != std::string::npos) found.push_back(entry);
    return found;
  }
  std::function<void(const host::ProgressEvent&)> onEvent;

 private:
  std::vector<std::string> entries_;
};

std::size_t ClipPlacements(const zmv::Movie& movie) {
  return static_cast<std::size_t>(std::count_if(movie.placements.begin(), movie.placements.end(),
                                                [](const zmv::Placement& p) { return p.clipDepth.has_value(); }));
}

class ComplexExportTest : public ExportTest {
 protected:
  // Exports with the choice and checks the document against the one before.
  platform::HostError ExportWith(const ComplexChoice& choice, std::vector<host::UserAction> more = {}) {
    SetOptions(ComplexOptions(choice, std::move(more)));
    const host::DocumentSnapshot before = Snapshot();
    const platform::HostError result = Export();
    EXPECT_EQ(DifferencesBesideConvertedSelection(before, Snapshot(), choice), "");
    return result;
  }
};

// Four visible objects of one request: "0 of 4" before the loop, then one message per
// object with the values 0, 1, 2 and 3 x 50000 (the first half counts in single steps).
TEST_F(ComplexExportTest, ExaminingAndProcessingCountFourObjects) {
  Open(DocumentOf({LayerOf({PluginArtOf("a", 0), PluginArtOf("b", 100), PluginArtOf("c", 200),
                            PluginArtOf("d", 300)})}));
  ProgressLog log;
  ASSERT_EQ(ExportWith({false, true, false, false}), platform::kNoError) << errorOutput_;
  for (const char* verb : {"Examining", "Processing"}) {
    const std::string text = std::string(verb) + " plug-in based object(s)...    ";
    EXPECT_EQ(log.With(text),
              (std::vector<std::string>{text + "[0 of 4]", text + "[0 of 4] 0/200000", text + "[1 of 4] 1/200000",
                                        text + "[2 of 4] 2/200000", text + "[3 of 4] 150000/200000"}));
  }
  EXPECT_EQ(ReadMovie().shapes.size(), 4u);
}

// A hidden object gives no message and stays out of the movie; one on another layer gives a
// message in each other layer's pass and is converted in its own.
TEST_F(ComplexExportTest, HiddenObjectsStayAndObjectsOfOtherLayersWaitForTheirOwn) {
  Open(DocumentOf({LayerOf({PluginArtOf("shown", 0), Hidden(PluginArtOf("hidden", 100))}, "first"),
                   LayerOf({PluginArtOf("elsewhere", 200)}, "second")}));
  for (const bool separateFiles : {false, true}) {
    SCOPED_TRACE(separateFiles ? "separate files" : "one file");
    ProgressLog log;
    ASSERT_EQ(ExportWith({false, true, false, false}, {host::SetCheck(kSeparateFilesCheck, separateFiles)}),
              platform::kNoError)
        << errorOutput_;
    const std::string text = "Processing plug-in based object(s)...    ";
    const std::vector<std::string> onePass{text + "[0 of 3]", text + "[0 of 3] 0/150000", text + "[2 of 3] 100000/150000"};
    std::vector<std::string> bothPasses = onePass;
    bothPasses.insert(bothPasses.end(), onePass.begin(), onePass.end());
    EXPECT_EQ(log.With(text), bothPasses);
    if (separateFiles) {
      EXPECT_EQ(ReadMovie("movie_lyr1.zmv").shapes.size(), 1u);
      EXPECT_EQ(ReadMovie("movie_lyr2.zmv").shapes.size(), 1u);
    } else {
      EXPECT_EQ(ReadMovie().shapes.size(), 2u);
    }
  }
}

// A layer that is not editable is made editable for each object it converts and put back
// after each.
TEST_F(ComplexExportTest, ALayerThatIsNotEditableIsMadeEditableAndPutBack) {
  Json document = DocumentOf({LayerOf({PluginArtOf("a", 0), PluginArtOf("b", 100)}, "locked")});
  document["layers"][0]["editable"] = false;
  Open(document);
  const std::uint64_t before = Session().Gate().OperationCount(platform::kLayerSuiteName, "SetLayerEditable");
  ASSERT_EQ(ExportWith({false, true, false, false}), platform::kNoError) << errorOutput_;
  EXPECT_EQ(Session().Gate().OperationCount(platform::kLayerSuiteName, "SetLayerEditable") - before, 4u);
  EXPECT_FALSE(TheDocument().LayerAt(0)->editable);
  EXPECT_EQ(ReadMovie().shapes.size(), 2u);
}

// Eight stops go into the movie as they are; twelve become bands of at most eight stops
// (1 to 8 and 8 to 12) inside a clip of the path, the second band under a clip of its own.
TEST_F(ComplexExportTest, EightStopsStayAndTwelveStopsAreExpanded) {
  Open(WithDefinitions(DocumentOf({LayerOf({
      RectangleOf(0, 100, 100, 0, GradientAcross("eight", 0)),
      RectangleOf(200, 100, 300, 0, GradientAcross("twelve", 200)),
  })})));
  ASSERT_EQ(ExportWith({false, true, false, false}), platform::kNoError) << errorOutput_;
  const zmv::Movie movie = ReadMovie();
  std::vector<std::size_t> stops;
  for (const zmv::ShapeDefinition& shape : movie.shapes) {
    for (const zmv::FillStyle& fill : shape.fills) {
      if (fill.kind == zmv::FillKind::LinearGradient) stops.push_back(fill.stops.size());
    }
  }
  std::sort(stops.begin(), stops.end());
  EXPECT_EQ(stops, (std::vector<std::size_t>{5, 8, 8}));
  EXPECT_EQ(ClipPlacements(movie), 2u);
}

// A closed path with a pattern stroke and no fill is opened before its expansion: its
// stroke's outline then ends in butt caps at the left side instead of running round it.
TEST_F(ComplexExportTest, APatternPaintedPathWithoutFillIsOpenedFirst) {
  struct Case {
    const char* name;
    Json style;
    std::int32_t clipWidth;  // twips
  };
  const Case cases[] = {
      {"stroke only: opened", Stroke(PatternPaint(), 4), 2040},
      {"with a fill: stays closed", FillAndStroke(Rgb(0, 1, 0), PatternPaint(), 4), 2080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(WithDefinitions(DocumentOf({LayerOf({RectangleOf(0, 100, 100, 0, c.style)})})));
    ASSERT_EQ(ExportWith({false, true, false, false}), platform::kNoError) << errorOutput_;
    const zmv::Movie movie = ReadMovie();
    ASSERT_EQ(ClipPlacements(movie), 1u);
    for (const zmv::Placement& placement : movie.placements) {
      if (!placement.clipDepth) continue;
      const zmv::Rectangle& bounds = ShapeWithId(movie, placement.characterId.value_or(0)).bounds;
      EXPECT_NEAR(bounds.xmax - bounds.xmin, c.clipWidth, 2);
      EXPECT_NEAR(bounds.ymax - bounds.ymin, 2080, 2);
    }
  }
}

// Even-odd: whether a ray from the point to the right crosses the shape's edges an odd number
// of times (straight edges only).
bool EvenOddInside(const zmv::ShapeDefinition& shape, double x, double y) {
  bool inside = false;
  for (const zmv::Edge& edge : shape.edges) {
    const double x0 = static_cast<double>(edge.from.x), y0 = static_cast<double>(edge.from.y);
    const double x1 = static_cast<double>(edge.to.x), y1 = static_cast<double>(edge.to.y);
    if ((y0 > y) == (y1 > y)) continue;
    if (x0 + (y - y0) * (x1 - x0) / (y1 - y0) > x) inside = !inside;
  }
  return inside;
}

// A compound path with a hole (both members running the same way round), painted with a
// pattern or with twelve stops, is converted as one object: the movie clips the tiles or
// bands to the ring and leaves the hole open, and the document is put back.
TEST_F(ComplexExportTest, ACompoundPathWithAHoleIsConvertedAsOneShape) {
  struct Case {
    const char* name;
    Json style;
  };
  const Case cases[] = {{"pattern", Fill(PatternPaint())}, {"twelve stops", GradientAcross("twelve", 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json ring = CompoundPathOf({RectangleOf(0, 100, 100, 0, c.style), RectangleOf(30, 70, 70, 30, c.style)});
    ring["selected"] = true;
    Open(WithDefinitions(DocumentOf({LayerOf({ring, RectangleOf(200, 100, 300, 0, Fill(Rgb(0, 1, 0)))})})));
    ASSERT_EQ(ExportWith({false, true, false, false}), platform::kNoError) << errorOutput_;
    const zmv::Movie movie = ReadMovie();
    const zmv::ShapeDefinition* clip = nullptr;
    for (const zmv::Placement& placement : movie.placements) {
      if (!placement.clipDepth) continue;
      const zmv::ShapeDefinition& shape = ShapeWithId(movie, placement.characterId.value_or(0));
      if (shape.bounds.xmax - shape.bounds.xmin == 2000 && shape.bounds.ymax - shape.bounds.ymin == 2000) clip = &shape;
    }
    ASSERT_NE(clip, nullptr) << "no clip over the compound path";
    const double left = clip->bounds.xmin, top = clip->bounds.ymin;
    EXPECT_TRUE(EvenOddInside(*clip, left + 300, top + 1007));   // the ring
    EXPECT_FALSE(EvenOddInside(*clip, left + 1000, top + 1007));  // the hole
    EXPECT_TRUE(EvenOddInside(*clip, left + 1700, top + 1007));
    EXPECT_FALSE(EvenOddInside(*clip, left + 2100, top + 1007));
  }
}

// A mesh becomes a clip group: its outline clips a bitmap of the mesh over its bounds grown
// by one point, at the chosen resolution.
TEST_F(ComplexExportTest, AMeshBecomesItsOutlineClippingItsRaster) {
  Open(DocumentOf({LayerOf({MeshOf(100, 100)})}));
  const platform::HostError result = ExportWith({false, false, true, false}, {host::Choose(1012, "72")});
  if (!kHostRasterizes) {
    EXPECT_EQ(result, platform::kCantHappenError);
    EXPECT_EQ(ScratchFiles(), std::vector<std::string>{});
    return;
  }
  ASSERT_EQ(result, platform::kNoError) << errorOutput_;
  const zmv::Movie movie = ReadMovie();
  ASSERT_EQ(movie.bitmaps.size(), 1u);
  EXPECT_EQ(movie.bitmaps[0].width, 102u);
  EXPECT_EQ(movie.bitmaps[0].height, 52u);
  ASSERT_EQ(movie.placements.size(), 2u);
  ASSERT_EQ(ClipPlacements(movie), 1u);
  // The clip follows what it clips in the file.
  const zmv::Placement& clip = movie.placements[1];
  const zmv::Placement& clipped = movie.placements[0];
  ASSERT_TRUE(clip.clipDepth.has_value());
  EXPECT_EQ(*clip.clipDepth, clipped.depth);
  const zmv::ShapeDefinition& outline = ShapeWithId(movie, clip.characterId.value_or(0));
  EXPECT_EQ(outline.bounds.xmax - outline.bounds.xmin, 2000);
  EXPECT_EQ(outline.bounds.ymax - outline.bounds.ymin, 1000);
  const zmv::ShapeDefinition& image = ShapeWithId(movie, clipped.characterId.value_or(0));
  EXPECT_TRUE(std::any_of(image.fills.begin(), image.fills.end(),
                          [](const zmv::FillStyle& fill) { return fill.kind == zmv::FillKind::Bitmap; }));
}

// Generic art that the host will not duplicate (PARM) stays as it is, recorded without a
// replacement, and the pass goes on with the next object.
TEST_F(ComplexExportTest, GenericArtThatCannotBeDuplicatedIsLeftAndThePassGoesOn) {
  Json art = Json::array({GenericOf("refused", 0), GenericOf("rasterized", 100)});
  Open(DocumentOf({LayerOf(art)}));
  SetOptions(ComplexOptions({false, false, false, true}));
  const host::DocumentSnapshot before = Snapshot();
  const std::uint64_t start = Session().CallCount();
  // Without a rasterizer the unrefused duplicate cannot become a raster.
  EXPECT_EQ(Export(), kHostRasterizes ? platform::kNoError : platform::kCantHappenError) << errorOutput_;
  const std::uint64_t total = Session().CallCount() - start;
  bool found = false;
  for (std::uint64_t k = 1; k <= total && !found; ++k) {
    Session().ArmFault(k, kBadParameter);
    errorOutput_.clear();
    const platform::HostError result = Export();
    found = Session().Gate().FaultFired() && Session().Gate().FaultedOperation() == "AI Art Suite/DuplicateArt";
    Session().DisarmFaults();
    EXPECT_EQ(host::DescribeDifferences(before, Snapshot()), "");
    if (!found) continue;
    if (!kHostRasterizes) {
      EXPECT_EQ(result, platform::kCantHappenError);  // the pass went on to the second one
      continue;
    }
    EXPECT_EQ(result, platform::kNoError) << errorOutput_;
    EXPECT_EQ(errorOutput_, "");
    EXPECT_EQ(ReadMovie().bitmaps.size(), 1u);
  }
  EXPECT_TRUE(found) << "no duplication among " << total << " host calls";
}

// The user cancelling while the rasterizer reports progress makes it stop: the export ends
// without a message and without a movie, and the document is as it was.
TEST_F(ComplexExportTest, CancellingDuringARasterizationEndsTheExportQuietly) {
  if (!kHostRasterizes) GTEST_SKIP() << "this build does not rasterize";
  Open(DocumentOf({LayerOf({MeshOf(100, 100)})}));
  ProgressLog log;
  log.onEvent = [](const host::ProgressEvent& event) {
    if (event.kind == host::ProgressEvent::Kind::kText && event.text == "Processing complex object(s)...")
      Session().User().CancelFromPoll(1);
  };
  EXPECT_EQ(ExportWith({false, false, true, false}), platform::kUserCanceledError);
  EXPECT_EQ(errorOutput_, "");
  EXPECT_EQ(ScratchFiles(), std::vector<std::string>{});
  EXPECT_EQ(log.With("Processing complex object(s)...").size(), 1u);
}

// Every kind in one document, converted and restored, into one file and into layer files.
TEST_F(ComplexExportTest, EveryKindTogetherExportsAndLeavesTheDocument) {
  OpenExample("complex.json");
  for (const bool separateFiles : {false, true}) {
    SCOPED_TRACE(separateFiles ? "separate files" : "one file");
    for (const std::string& file : ScratchFiles()) std::filesystem::remove(Scratch() / file);
    const platform::HostError result =
        ExportWith(kEveryComplexObject, {host::SetCheck(kSeparateFilesCheck, separateFiles)});
    if (!kHostRasterizes || !kHostExpandsText) {
      EXPECT_EQ(result, platform::kCantHappenError);
      continue;
    }
    ASSERT_EQ(result, platform::kNoError) << errorOutput_;
    std::size_t bitmaps = 0;
    std::size_t clips = 0;
    for (const std::string& file : ScratchFiles()) {
      const zmv::Movie movie = ReadMovie(file);
      bitmaps += movie.bitmaps.size();
      clips += ClipPlacements(movie);
    }
    EXPECT_GE(bitmaps, 2u);  // the mesh and the chart
    EXPECT_GE(clips, 3u);    // the mesh, a pattern, a many-stop gradient
  }
}

}  // namespace
}  // namespace zelta::e2e
