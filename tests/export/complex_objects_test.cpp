// The complex-object pass against the stand-in host: which objects each option converts,
// what the duplicates become, the progress it shows, and that the document ends as it
// began, also after any host call fails and with more converted objects than a fixed record
// would hold. The host's own expansion and rasterization are scripted here
// (scripted_complex_services.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/document/document_snapshot.h"
#include "platform/art_types.h"
#include "platform/error_codes.h"
#include "platform/suites/ai_art_suite.h"
#include "platform/suites/sp_blocks_suite.h"
#include "plugin/export/complex_objects.h"
#include "plugin/export/temp_art_record.h"
#include "tests/export/host_export_fixture.h"
#include "tests/export/scripted_complex_services.h"
#include "tests/support/scoped_suite.h"

namespace zelta {
namespace {

using e2e::CompoundPathOf;
using e2e::DocumentOf;
using e2e::Fill;
using e2e::Hidden;
using e2e::LayerOf;
using e2e::RectangleOf;
using e2e::Rgb;
using e2e::Stroke;

constexpr platform::HostError kInjected = platform::FourCharCode('I', 'N', 'J', '!');

host::HostSession& Session() { return host::HostSession::Instance(); }
host::Document& TheDocument() { return *Session().CurrentDocument(); }
platform::LayerHandle LayerAt(std::int32_t index) { return TheDocument().LayerAt(index); }

host::Art* Named(const std::string& name) {
  for (host::Art* art = TheDocument().FirstInDocumentOrder(); art != nullptr;
       art = TheDocument().NextInDocumentOrder(*art)) {
    if (art->name == name) return art;
  }
  return nullptr;
}

Json NamedAs(Json art, const std::string& name) {
  art["name"] = name;
  return art;
}

Json TextNamed(const std::string& name) { return {{"kind", "text"}, {"name", name}}; }

Json GradientFill(const std::string& gradient) { return Fill({{"kind", "gradient"}, {"gradient", gradient}}); }

Json GradientOfStops(const std::string& name, int stops) {
  Json list = Json::array();
  for (int i = 0; i < stops; ++i) {
    list.push_back({{"ramp", 100.0 * i / (stops - 1)}, {"color", Rgb(i % 2, 0, 1)}});
  }
  return {{"name", name}, {"stops", list}};
}

// Paths each request of the patterns option looks at, and one it leaves alone.
Json PaintedPathsDocument() {
  Json document = DocumentOf({LayerOf({
      NamedAs(RectangleOf(0, 100, 100, 0, Fill({{"kind", "pattern"}, {"pattern", "dots"}})), "pattern fill"),
      NamedAs(RectangleOf(200, 100, 300, 0, Stroke({{"kind", "pattern"}, {"pattern", "dots"}}, 4)),
              "pattern stroke"),
      NamedAs(RectangleOf(400, 100, 500, 0, GradientFill("twelve")), "twelve stops"),
      NamedAs(RectangleOf(600, 100, 700, 0, GradientFill("eight")), "eight stops"),
      NamedAs(RectangleOf(800, 100, 900, 0, Fill(Rgb(1, 0, 0))), "plain"),
  })});
  document["patterns"] = {{{"name", "dots"}}};
  document["gradients"] = {GradientOfStops("twelve", 12), GradientOfStops("eight", 8)};
  return document;
}

// One object of every kind the pass converts (a compound path among them), on a layer that is
// not editable, beside a plain path, and the same kinds on a second layer.
Json EveryKindDocument() {
  Json layer = Json::array({
      TextNamed("text"),
      {{"kind", "pluginArt"}, {"name", "brush"}, {"art", {RectangleOf(0, 50, 50, 0, Stroke(Rgb(0, 0, 1), 2))}}},
      {{"kind", "mesh"}, {"name", "mesh"}},
      NamedAs(RectangleOf(0, 100, 100, 0, Fill({{"kind", "pattern"}, {"pattern", "dots"}})), "pattern"),
      NamedAs(RectangleOf(200, 100, 300, 0, GradientFill("twelve")), "gradient"),
      NamedAs(CompoundPathOf({RectangleOf(600, 100, 700, 0, Stroke({{"kind", "pattern"}, {"pattern", "dots"}}, 4)),
                              RectangleOf(620, 80, 680, 20, Stroke({{"kind", "pattern"}, {"pattern", "dots"}}, 4))}),
              "pattern ring"),
      {{"kind", "generic"}, {"name", "chart"}, {"locked", true}},
      NamedAs(RectangleOf(400, 100, 500, 0, Fill(Rgb(1, 0, 0))), "plain"),
  });
  Json second = Json::array({TextNamed("text 2"), {{"kind", "mesh"}, {"name", "mesh 2"}}});
  Json document = DocumentOf({LayerOf(layer, "first"), LayerOf(second, "second")});
  document["layers"][0]["editable"] = false;
  document["patterns"] = {{{"name", "dots"}}};
  document["gradients"] = {GradientOfStops("twelve", 12)};
  return document;
}

ExportSettings EveryOption() {
  ExportSettings settings = DefaultSettings();
  settings.exportChartItems = 1;
  return settings;
}

class ComplexObjectsTest : public HostExportTest {
 protected:
  void SetUp() override {
    HostExportTest::SetUp();
    ClearTempArt(TheTempArtRecord());
  }
  void TearDown() override {
    ClearTempArt(TheTempArtRecord());
    HostExportTest::TearDown();
  }

  // Opens the document and gives every mesh art its grid.
  void OpenWithMeshes(const Json& document) {
    Open(document);
    float x = 100;
    for (host::Art* art = TheDocument().FirstInDocumentOrder(); art != nullptr;
         art = TheDocument().NextInDocumentOrder(*art)) {
      if (art->type == platform::kArtTypeMesh) art->mesh = SquareMeshGrid(2, 1, x += 200, 300);
    }
  }

  host::DocumentSnapshot Snapshot() { return host::TakeSnapshot(TheDocument()); }

  TempArtRecord& record_ = TheTempArtRecord();
};

TEST_F(ComplexObjectsTest, AllOptionsOffChangeNothing) {
  ScriptedComplexServices services;
  OpenWithMeshes(EveryKindDocument());
  const host::DocumentSnapshot before = Snapshot();
  const ExportSettings off = WithoutComplexObjects(EveryOption());
  EXPECT_FALSE(ExamineComplexObjects(record_, LayerAt(0), off));
  EXPECT_EQ(ProcessComplexObjects(record_, LayerAt(0), off), platform::kNoError);
  EXPECT_FALSE(record_.used);
  EXPECT_EQ(record_.count, 0);
  EXPECT_TRUE(services.expands.empty());
  EXPECT_TRUE(services.rasterizations.empty());
  EXPECT_EQ(host::DescribeDifferences(before, Snapshot()), "");
  EXPECT_EQ(TakeProgress(), "");
}

// The counters read i of n for every member of the searched type in the document; the
// value is i, or i x 50000 past half way, out of n x 50000.
TEST_F(ComplexObjectsTest, ExaminationCountsVisibleMembersOfTheLayerAndShowsEachStep) {
  ScriptedComplexServices services;
  struct Case {
    const char* name;
    Json layers;
    std::int32_t count;
    const char* progress;
  };
  const Case cases[] = {
      {"four texts",
       {LayerOf({TextNamed("a"), TextNamed("b"), TextNamed("c"), TextNamed("d")})},
       4,
       "'Examining text object(s)...    [0 of 4]' | "
       "'Examining text object(s)...    [0 of 4]' | 0/200000 | 'Examining text object(s)...    [1 of 4]' | 1/200000 | "
       "'Examining text object(s)...    [2 of 4]' | 2/200000 | 'Examining text object(s)...    [3 of 4]' | "
       "150000/200000"},
      // A hidden member shows nothing; one on another layer shows its step but is not counted.
      {"hidden and elsewhere",
       {LayerOf({Hidden(TextNamed("hidden")), TextNamed("shown")}), LayerOf({TextNamed("elsewhere")}, "other")},
       1,
       "'Examining text object(s)...    [0 of 3]' | 'Examining text object(s)...    [1 of 3]' | 1/150000 | "
       "'Examining text object(s)...    [2 of 3]' | 100000/150000"},
      {"none", {LayerOf({RectangleOf(0, 10, 10, 0, Fill(Rgb(0, 0, 0)))})}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(DocumentOf(c.layers));
    std::int32_t count = -1;
    EXPECT_EQ(ConvertComplexObjects(platform::kArtTypeText, LayerAt(0), record_, DefaultSettings(), &count,
                                    ConversionKind::kExpand, false),
              platform::kNoError);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(TakeProgress(), c.progress);
    EXPECT_EQ(ExamineComplexObjects(record_, LayerAt(0), DefaultSettings()), c.count > 0);
    TakeProgress();
  }
  EXPECT_TRUE(services.expands.empty());
}

TEST_F(ComplexObjectsTest, HiddenTextAndTextOnAnotherLayerAreNotConverted) {
  ScriptedComplexServices services;
  Open(DocumentOf({LayerOf({Hidden(TextNamed("hidden")), TextNamed("shown")}),
                   LayerOf({TextNamed("elsewhere")}, "other")}));
  const host::DocumentSnapshot before = Snapshot();
  ASSERT_EQ(ProcessComplexObjects(record_, LayerAt(0), DefaultSettings()), platform::kNoError);
  ASSERT_EQ(services.expands.size(), 1u);
  EXPECT_EQ(services.expands[0].name, "shown");
  EXPECT_EQ(services.expands[0].flags, 0x800F);
  EXPECT_EQ(services.expands[0].steps, 3);
  // The source is hidden under its expansion until the layer has been walked.
  host::Art* shown = Named("shown");
  EXPECT_NE(shown->attributes & platform::kArtHidden, 0);
  ASSERT_NE(shown->prior, nullptr);
  EXPECT_EQ(shown->prior->name, "expanded shown");
  EXPECT_EQ(record_.count, 1);
  EXPECT_TRUE(record_.used);
  EXPECT_EQ(RestoreTempArt(record_, LayerAt(0)), platform::kNoError);
  EXPECT_EQ(host::DescribeDifferences(before, Snapshot()), "");
}

TEST_F(ComplexObjectsTest, PatternsAndManyStopGradientsAreExpandedWithTheirFlags) {
  ScriptedComplexServices services;
  Open(PaintedPathsDocument());
  const host::DocumentSnapshot before = Snapshot();
  ExportSettings settings = WithoutComplexObjects(DefaultSettings());
  settings.exportPatterns = 1;
  ASSERT_EQ(ProcessComplexObjects(record_, LayerAt(0), settings), platform::kNoError);
  ASSERT_EQ(services.expands.size(), 3u);
  // A pattern-painted path without fill is opened before its expansion.
  EXPECT_EQ(services.expands[0].name, "pattern fill");
  EXPECT_EQ(services.expands[0].flags, 0x800C);
  EXPECT_TRUE(services.expands[0].closed);
  EXPECT_EQ(services.expands[1].name, "pattern stroke");
  EXPECT_EQ(services.expands[1].flags, 0x800C);
  EXPECT_FALSE(services.expands[1].closed);
  EXPECT_EQ(services.expands[2].name, "twelve stops");
  EXPECT_EQ(services.expands[2].flags, 0x802F);
  EXPECT_EQ(Named("eight stops")->attributes & platform::kArtHidden, 0);
  EXPECT_EQ(Named("eight stops")->prior->name, "twelve stops");
  EXPECT_EQ(record_.count, 3);
  EXPECT_EQ(RestoreTempArt(record_, LayerAt(0)), platform::kNoError);
  EXPECT_EQ(host::DescribeDifferences(before, Snapshot()), "");
  EXPECT_EQ(Named("pattern stroke")->path.closed, true);
}

// The members of a compound path share one paint, so the compound path is what is converted:
// duplicated, hidden and its copy expanded once, with the flags of the member that asked for
// it (a pattern's members without fill opened first); its other members are not converted
// again, and putting it back leaves the document as it was.
TEST_F(ComplexObjectsTest, ACompoundPathIsConvertedOnceForItsMembers) {
  ScriptedComplexServices services;
  const Json pattern = {{"kind", "pattern"}, {"pattern", "dots"}};
  Json document = PaintedPathsDocument();
  document["layers"][0]["art"] = Json::array({
      NamedAs(CompoundPathOf({RectangleOf(0, 100, 100, 0, Fill(pattern)), RectangleOf(20, 80, 80, 20, Fill(pattern))}),
              "filled ring"),
      NamedAs(CompoundPathOf({RectangleOf(200, 100, 300, 0, Stroke(pattern, 4)),
                              RectangleOf(220, 80, 280, 20, Stroke(pattern, 4))}),
              "stroked ring"),
      NamedAs(CompoundPathOf({RectangleOf(400, 100, 500, 0, Fill(Rgb(1, 0, 0))),
                              RectangleOf(420, 80, 480, 20, GradientFill("twelve"))}),
              "banded ring"),
      NamedAs(CompoundPathOf({RectangleOf(600, 100, 700, 0, GradientFill("twelve"))}), "hidden ring"),
  });
  document["layers"][0]["art"][3]["hidden"] = true;
  Open(document);
  const host::DocumentSnapshot before = Snapshot();
  ExportSettings settings = WithoutComplexObjects(DefaultSettings());
  settings.exportPatterns = 1;
  ASSERT_EQ(ProcessComplexObjects(record_, LayerAt(0), settings), platform::kNoError);

  ASSERT_EQ(services.expands.size(), 3u);
  EXPECT_EQ(services.expands[0].name, "filled ring");
  EXPECT_EQ(services.expands[0].flags, 0x800C);
  EXPECT_EQ(services.expands[0].membersClosed, (std::vector<bool>{true, true}));
  EXPECT_EQ(services.expands[1].name, "stroked ring");
  EXPECT_EQ(services.expands[1].flags, 0x800C);
  EXPECT_EQ(services.expands[1].membersClosed, (std::vector<bool>{false, false}));
  // Its second member has the gradient.
  EXPECT_EQ(services.expands[2].name, "banded ring");
  EXPECT_EQ(services.expands[2].flags, 0x802F);
  for (const char* name : {"filled ring", "stroked ring", "banded ring"}) {
    host::Art* ring = Named(name);
    EXPECT_NE(ring->attributes & platform::kArtHidden, 0) << name;
    EXPECT_EQ(ring->firstChild->attributes & platform::kArtHidden, 0) << name;
    ASSERT_NE(ring->prior, nullptr) << name;
    EXPECT_EQ(ring->prior->name, std::string("expanded ") + name);
  }
  EXPECT_EQ(record_.count, 3);
  EXPECT_EQ(RestoreTempArt(record_, LayerAt(0)), platform::kNoError);
  EXPECT_EQ(host::DescribeDifferences(before, Snapshot()), "");
}

TEST_F(ComplexObjectsTest, AMeshBecomesAClipGroupOfItsOutlineAndItsRaster) {
  ScriptedComplexServices services;
  OpenWithMeshes(DocumentOf({LayerOf({{{"kind", "mesh"}, {"name", "mesh"}, {"selected", true}}})}));
  ExportSettings settings = WithoutComplexObjects(DefaultSettings());
  settings.exportGradientMeshes = 1;
  settings.rasterizeDpi = 300;
  ASSERT_EQ(ProcessComplexObjects(record_, LayerAt(0), settings), platform::kNoError);

  host::Art* mesh = Named("mesh");
  EXPECT_NE(mesh->attributes & platform::kArtHidden, 0);
  EXPECT_EQ(mesh->attributes & platform::kArtSelected, 0);
  host::Art* group = mesh->prior;
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->prior, nullptr) << "the duplicate is gone";
  EXPECT_EQ(group->type, platform::kArtTypeGroup);
  EXPECT_TRUE(group->clipped);
  host::Art* outline = group->firstChild;
  ASSERT_NE(outline, nullptr);
  ASSERT_NE(outline->next, nullptr);
  EXPECT_EQ(outline->next->type, platform::kArtTypeRaster);
  EXPECT_EQ(outline->next->next, nullptr);

  // The grid is 2 x 1 patches from (300, 300), vertices 50 apart along i and 40 along j,
  // tangents 10 long. Each corner ends one run and starts the next.
  ASSERT_EQ(outline->type, platform::kArtTypePath);
  EXPECT_TRUE(outline->path.closed);
  std::string traced;
  for (const host::Segment& s : outline->path.segments) {
    char text[160];
    std::snprintf(text, sizeof text, "(%g %g) in (%g %g) out (%g %g)%s\n", s.anchor.h, s.anchor.v, s.in.h, s.in.v,
                  s.out.h, s.out.v, s.corner ? " corner" : "");
    traced += text;
  }
  EXPECT_EQ(traced,
            "(300 300) in (300 300) out (310 300)\n"
            "(350 300) in (340 300) out (360 300)\n"
            "(400 300) in (390 300) out (400 300)\n"
            "(400 300) in (400 300) out (400 310)\n"
            "(400 340) in (400 330) out (400 340)\n"
            "(400 340) in (400 340) out (390 340)\n"
            "(350 340) in (360 340) out (340 340)\n"
            "(300 340) in (310 340) out (300 340)\n"
            "(300 340) in (300 340) out (300 330)\n"
            "(300 300) in (300 310) out (300 300)\n");
  EXPECT_TRUE(outline->style.fillPaint);
  EXPECT_FALSE(outline->style.strokePaint);
  EXPECT_TRUE(outline->style.clip);

  ASSERT_EQ(services.rasterizations.size(), 1u);
  const RasterizeCall& call = services.rasterizations[0];
  EXPECT_EQ(call.settings.type, 0);
  EXPECT_EQ(call.settings.resolution, 300.0f);
  EXPECT_EQ(call.settings.antialiasing, 4);
  EXPECT_EQ(call.settings.options, 0);
  EXPECT_EQ(call.members, 1) << "only the duplicate";
  EXPECT_EQ(call.placement, platform::kPlaceInsideOnTop);
  EXPECT_EQ(call.referenceType, platform::kArtTypeGroup);
  EXPECT_EQ(call.bounds.left, 299.0f);
  EXPECT_EQ(call.bounds.top, 341.0f);
  EXPECT_EQ(call.bounds.right, 401.0f);
  EXPECT_EQ(call.bounds.bottom, 299.0f);
  EXPECT_EQ(services.liveIterators, 0);

  EXPECT_EQ(RestoreTempArt(record_, LayerAt(0)), platform::kNoError);
  EXPECT_EQ(mesh->attributes & platform::kArtHidden, 0);
  EXPECT_EQ(mesh->prior, nullptr);
  EXPECT_EQ(TheDocument().ArtCount(), 1u);
}

// Generic art the host cannot copy stays visible and unreplaced, and the next one is
// still rasterized, directly above its source, over its bounds grown by 2 points.
platform::HostError ZELTA_CALL DuplicateRefusingFirstChart(platform::ArtHandle source, std::int16_t placement,
                                                           platform::ArtHandle reference, platform::ArtHandle* made) {
  const host::Art* art = TheDocument().FindArt(source);
  if (art != nullptr && art->name == "first chart") {
    *made = nullptr;
    return platform::kBadParameterError;
  }
  return host::ArtSuiteTable().DuplicateArt(source, placement, reference, made);
}

TEST_F(ComplexObjectsTest, GenericArtThatCannotBeDuplicatedIsLeftVisibleAndThePassGoesOn) {
  ScriptedComplexServices services;
  platform::ArtSuite arts = host::ArtSuiteTable();
  arts.DuplicateArt = DuplicateRefusingFirstChart;
  testing::ScopedSuite refusing(platform::kArtSuiteName, &arts);
  Open(DocumentOf({LayerOf({{{"kind", "generic"}, {"name", "first chart"}},
                            {{"kind", "generic"}, {"name", "second chart"}}})}));
  const host::DocumentSnapshot before = Snapshot();
  ExportSettings settings = WithoutComplexObjects(DefaultSettings());
  settings.exportChartItems = 1;
  ASSERT_EQ(ProcessComplexObjects(record_, LayerAt(0), settings), platform::kNoError);

  ASSERT_EQ(record_.count, 2);
  EXPECT_EQ(record_.pairs[0].source, Named("first chart"));
  EXPECT_EQ(record_.pairs[0].replacement, nullptr);
  EXPECT_EQ(Named("first chart")->attributes & platform::kArtHidden, 0);
  host::Art* second = Named("second chart");
  EXPECT_NE(second->attributes & platform::kArtHidden, 0);
  ASSERT_NE(second->prior, nullptr);
  EXPECT_EQ(second->prior->type, platform::kArtTypeRaster);
  EXPECT_EQ(record_.pairs[1].replacement, second->prior);
  ASSERT_EQ(services.rasterizations.size(), 1u);
  const RasterizeCall& call = services.rasterizations[0];
  EXPECT_EQ(call.placement, platform::kPlaceAbove);
  EXPECT_EQ(call.referenceType, platform::kArtTypeGeneric);
  EXPECT_EQ(call.settings.resolution, 150.0f);
  EXPECT_EQ(call.bounds.left, call.memberBounds.left - 2);
  EXPECT_EQ(call.bounds.top, call.memberBounds.top + 2);
  EXPECT_EQ(call.bounds.right, call.memberBounds.right + 2);
  EXPECT_EQ(call.bounds.bottom, call.memberBounds.bottom - 2);

  EXPECT_EQ(RestoreTempArt(record_, LayerAt(0)), platform::kNoError);
  EXPECT_EQ(host::DescribeDifferences(before, Snapshot()), "");
}

TEST_F(ComplexObjectsTest, ALayerThatIsNotEditableIsMadeEditableForEachObjectAndPutBack) {
  ScriptedComplexServices services;
  Json document = DocumentOf({LayerOf({TextNamed("a"), TextNamed("b")})});
  document["layers"][0]["editable"] = false;
  Open(document);
  const host::DocumentSnapshot before = Snapshot();
  ASSERT_EQ(ProcessComplexObjects(record_, LayerAt(0), DefaultSettings()), platform::kNoError);
  ASSERT_EQ(services.expands.size(), 2u);
  EXPECT_TRUE(services.expands[0].layerEditable);
  EXPECT_TRUE(services.expands[1].layerEditable);
  EXPECT_FALSE(TheDocument().LayerAt(0)->editable);
  EXPECT_EQ(RestoreTempArt(record_, LayerAt(0)), platform::kNoError);
  EXPECT_EQ(host::DescribeDifferences(before, Snapshot()), "");
}

// Through the whole export: the movie is written from the replacements, and afterwards
// the document is as it was, only the converted sources deselected.
TEST_F(ComplexObjectsTest, AnExportOfEveryKindLeavesTheDocumentAsItWas) {
  ScriptedComplexServices services;
  OpenWithMeshes(EveryKindDocument());
  const host::DocumentSnapshot before = Snapshot();
  ASSERT_EQ(Export(EveryOption()), platform::kNoError);
  EXPECT_EQ(host::DescribeDifferences(before, Snapshot()), "");
  // Text, brush, pattern, gradient and the compound path on the first layer, the text on the
  // second; the meshes of both and the chart.
  EXPECT_EQ(services.expands.size(), 6u);
  EXPECT_EQ(services.rasterizations.size(), 3u);
  EXPECT_FALSE(record_.used);
  EXPECT_EQ(Session().Blocks().LiveBlockCount(), 0u);
}

// Every host call of that export fails in turn: each run answers the failure (or goes on
// where a failure is dropped by design), and leaves the document as it was and no block.
TEST_F(ComplexObjectsTest, EveryFailingHostCallLeavesTheDocumentAsItWas) {
  ScriptedComplexServices services;
  OpenWithMeshes(EveryKindDocument());
  const host::DocumentSnapshot before = Snapshot();
  const std::uint64_t start = Session().CallCount();
  ASSERT_EQ(Export(EveryOption()), platform::kNoError);
  const std::uint64_t total = Session().CallCount() - start;
  // Calls whose failure the export must pass on wherever they happen.
  const std::vector<std::string> passedOn = {
      "AI Expand Suite/Expand",         "AI Rasterize Suite/Rasterize",  "AI Rasterize Suite/ComputeArtBounds",
      "AI Mesh Suite/GetSize",          "AI Mesh Suite/GetNode",         "AI Mesh Vertex Suite/GetPoint",
      "AI Art Suite/DuplicateArt",      "AI Art Suite/NewArt",           "SP Blocks Suite/AllocateBlock",           "AI Art Suite/DisposeArt",
      "AI Layer Suite/SetLayerEditable", "AI Group Suite/SetGroupClipped", "AI Path Suite/SetPathSegments",
      "AI Raster Suite/SetRasterInfo",  "AI Path Style Suite/SetPathStyle", "AI Art Suite/GetArtParent"};
  std::size_t passedOnSeen = 0;
  std::size_t refusedFrees = 0;
  for (std::uint64_t k = 1; k <= total; ++k) {
    Session().ArmFault(k, kInjected);
    const platform::HostError result = Export(EveryOption());
    const std::string operation = Session().Gate().FaultFired() ? Session().Gate().FaultedOperation() : "";
    Session().DisarmFaults();
    SCOPED_TRACE(::testing::Message() << "call " << k << " of " << total << ": " << operation);
    // A record that cannot grow is out of memory, whatever the allocator answered; pixel
    // memory passes the allocator's code on.
    const bool allocation = operation == "SP Blocks Suite/AllocateBlock";
    const bool failed = result == kInjected || (allocation && result == platform::kOutOfMemoryError);
    EXPECT_TRUE(failed || result == platform::kNoError) << result;
    if (std::find(passedOn.begin(), passedOn.end(), operation) != passedOn.end()) {
      ++passedOnSeen;
      EXPECT_TRUE(failed) << result;
    }
    const std::string differences = host::DescribeDifferences(before, Snapshot());
    // A host that refuses the very write that puts one thing back (a source shown again,
    // a lock, the layer's editable flag) keeps that one change; the export reports it.
    const bool restoringWrite =
        operation == "AI Layer Suite/SetLayerEditable" || operation == "AI Art Suite/SetArtUserAttributes";
    if (restoringWrite && result == kInjected && std::count(differences.begin(), differences.end(), '\n') == 1) {
      OpenWithMeshes(EveryKindDocument());
      continue;
    }
    EXPECT_EQ(differences, "");
    if (!differences.empty()) OpenWithMeshes(EveryKindDocument());
    // A block the host refused to free stays with it.
    refusedFrees += operation == "SP Blocks Suite/FreeBlock" ? 1 : 0;
    EXPECT_EQ(Session().Blocks().LiveBlockCount(), refusedFrees);
    EXPECT_EQ(services.liveIterators, 0);
    TakeProgress();
  }
  EXPECT_GE(passedOnSeen, passedOn.size());
}

// More objects than a record of 16383 pairs holds: all are converted and all put back.
TEST_F(ComplexObjectsTest, EveryConvertedObjectOfALargeLayerIsPutBack) {
  ScriptedComplexServices services;
  constexpr int kObjects = 16500;
  Json art = Json::array();
  for (int i = 0; i < kObjects; ++i) art.push_back({{"kind", "text"}});
  Open(DocumentOf({LayerOf(art)}));
  const host::DocumentSnapshot before = Snapshot();
  ASSERT_EQ(ProcessComplexObjects(record_, LayerAt(0), DefaultSettings()), platform::kNoError);
  EXPECT_EQ(record_.count, kObjects);
  EXPECT_EQ(TheDocument().ArtCount(), 2u * kObjects);
  EXPECT_EQ(RestoreTempArt(record_, LayerAt(0)), platform::kNoError);
  EXPECT_EQ(TheDocument().ArtCount(), static_cast<std::size_t>(kObjects));
  EXPECT_EQ(host::DescribeDifferences(before, Snapshot()), "");
  EXPECT_EQ(Session().Blocks().LiveBlockCount(), 0u);
}

// A block allocator that gives out a set number of blocks.
int gBlocksLeft = 0;
platform::HostError ZELTA_CALL ScarceAllocate(std::uint32_t size, const char* name, void** block) {
  if (gBlocksLeft-- <= 0) {
    *block = nullptr;
    return platform::kCantHappenError;
  }
  return host::BlocksSuiteTable().AllocateBlock(size, name, block);
}

TEST_F(ComplexObjectsTest, ARecordThatCannotGrowStopsBeforeTheObjectIsTouched) {
  ScriptedComplexServices services;
  platform::BlocksSuite blocks = host::BlocksSuiteTable();
  blocks.AllocateBlock = ScarceAllocate;
  testing::ScopedSuite scarce(platform::kBlocksSuiteName, &blocks);
  gBlocksLeft = 1;
  constexpr int kObjects = kTempArtFirstCapacity + 10;
  Json art = Json::array();
  for (int i = 0; i < kObjects; ++i) art.push_back(TextNamed("text " + std::to_string(i)));
  Open(DocumentOf({LayerOf(art)}));
  const host::DocumentSnapshot before = Snapshot();
  EXPECT_EQ(ProcessComplexObjects(record_, LayerAt(0), DefaultSettings()), platform::kOutOfMemoryError);
  // The first block holds the first objects; the one that needs a second is left alone.
  const int converted = kTempArtFirstCapacity;
  EXPECT_EQ(record_.count, converted);
  EXPECT_EQ(services.expands.size(), static_cast<std::size_t>(converted));
  host::Art* untouched = Named("text " + std::to_string(converted));
  EXPECT_EQ(untouched->attributes & platform::kArtHidden, 0);
  EXPECT_EQ(untouched->prior, Named("text " + std::to_string(converted - 1)));
  EXPECT_EQ(RestoreTempArt(record_, LayerAt(0)), platform::kNoError);
  EXPECT_EQ(host::DescribeDifferences(before, Snapshot()), "");
}

// An attribute write that fails for one object only.
const host::Art* gRefusedArt = nullptr;
platform::HostError ZELTA_CALL RefusingAttributes(platform::ArtHandle art, std::int32_t which, std::int32_t value) {
  if (art == gRefusedArt) return kInjected;
  return host::ArtSuiteTable().SetArtUserAttributes(art, which, value);
}

TEST_F(ComplexObjectsTest, RestoringTriesEveryPairAfterAFailureAndAnswersTheFirst) {
  ScriptedComplexServices services;
  Open(DocumentOf({LayerOf({TextNamed("a"), TextNamed("b"), TextNamed("c")})}));
  ASSERT_EQ(ProcessComplexObjects(record_, LayerAt(0), DefaultSettings()), platform::kNoError);
  ASSERT_EQ(record_.count, 3);
  platform::ArtSuite arts = host::ArtSuiteTable();
  arts.SetArtUserAttributes = RefusingAttributes;
  gRefusedArt = Named("a");
  {
    testing::ScopedSuite refusing(platform::kArtSuiteName, &arts);
    EXPECT_EQ(RestoreTempArt(record_, LayerAt(0)), kInjected);
  }
  EXPECT_EQ(record_.count, 0);
  EXPECT_FALSE(record_.used);
  EXPECT_NE(Named("a")->attributes & platform::kArtHidden, 0) << "the refused one";
  EXPECT_EQ(Named("b")->attributes & platform::kArtHidden, 0);
  EXPECT_EQ(Named("c")->attributes & platform::kArtHidden, 0);
  EXPECT_EQ(TheDocument().ArtCount(), 3u) << "every replacement disposed";
  EXPECT_EQ(Session().Blocks().LiveBlockCount(), 0u);
}

// The driver reports what could not be put back.
TEST_F(ComplexObjectsTest, AnExportThatCannotPutTheDocumentBackFails) {
  ScriptedComplexServices services;
  Open(DocumentOf({LayerOf({TextNamed("a")})}));
  platform::ArtSuite arts = host::ArtSuiteTable();
  arts.SetArtUserAttributes = RefusingAttributes;
  gRefusedArt = nullptr;
  testing::ScopedSuite refusing(platform::kArtSuiteName, &arts);
  // Hiding succeeds; showing again is refused once the source is known.
  services.onExpand = [] { gRefusedArt = Named("a"); };
  EXPECT_EQ(Export(DefaultSettings()), kInjected);
  gRefusedArt = nullptr;
}

TEST_F(ComplexObjectsTest, CancellingDuringARasterizationStopsTheExport) {
  ScriptedComplexServices services;
  OpenWithMeshes(DocumentOf({LayerOf({{{"kind", "mesh"}, {"name", "mesh"}}})}));
  const host::DocumentSnapshot before = Snapshot();
  Session().User().CancelFromPoll(2);
  EXPECT_EQ(Export(DefaultSettings()), platform::kUserCanceledError);
  EXPECT_EQ(host::DescribeDifferences(before, Snapshot()), "");
  EXPECT_EQ(TheDocument().ArtCount(), 1u);
  const std::string progress = TakeProgress();
  // Two steps of the rasterizer, the second one answered with stop.
  EXPECT_NE(progress.find("'Processing complex object(s)...' | 0/200000 | 'Processing complex object(s)...' | "
                          "1/200000 | 'Processing gradient mesh object(s)...    [0 of 1]'"),
            std::string::npos)
      << progress;
}

}  // namespace
}  // namespace zelta
