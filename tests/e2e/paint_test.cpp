// Paint in the movie: every colour kind through the host's colour conversion, tinted
// custom colours, and gradient fills with their stops and matrices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/host_session.h"
#include "tests/e2e/export_fixture.h"

namespace zelta::e2e {
namespace {

using host::Click;

constexpr std::int32_t kArtboardRadio = 1015;

Json WithDefinitions(Json document) {
  document["customColors"] = {
      {{"name", "signal red"}, {"kind", "rgb"}, {"red", 1}, {"green", 0}, {"blue", 0}},
      {{"name", "ink red"}, {"kind", "process"}, {"cyan", 0}, {"magenta", 1}, {"yellow", 1}, {"black", 0}},
  };
  const Json stops = {
      {{"ramp", 0}, {"color", Rgb(1, 0, 0)}},
      {{"ramp", 50}, {"color", Rgb(0, 1, 0)}},
      {{"ramp", 100}, {"color", CustomColor("signal red", 0.5)}},
  };
  document["gradients"] = {{{"name", "ramp"}, {"type", "linear"}, {"stops", stops}},
                           {{"name", "glow"}, {"type", "radial"}, {"stops", stops}}};
  document["patterns"] = {{{"name", "dots"}}};
  return document;
}

TEST_F(ExportTest, EveryColourKindBecomesRgb) {
  struct Case {
    const char* name;
    Json color;
    const char* fill;  // empty: the paint is dropped
  };
  const Case cases[] = {
      // Grey is an amount of ink: 0 is white.
      {"grey 0", Grey(0), "#FFFFFF"},
      {"grey 1", Grey(1), "#000000"},
      {"grey 0.25", Grey(0.25), "#BFBFBF"},
      {"process", Process(0.2, 0.6, 1, 0), "#CC6600"},
      {"rgb", Rgb(0.2, 0.4, 1), "#3366FF"},
      {"rgb custom colour", CustomColor("signal red", 0), "#FF0000"},
      // A tint moves every component towards white: c + t (1 - c).
      {"rgb custom colour tinted", CustomColor("signal red", 0.5), "#FF8080"},
      {"rgb custom colour fully tinted", CustomColor("signal red", 1), "#FFFFFF"},
      {"process custom colour", CustomColor("ink red", 0), "#FF0000"},
      {"process custom colour tinted", CustomColor("ink red", 0.25), "#FF4040"},
      {"pattern", {{"kind", "pattern"}, {"pattern", "dots"}}, ""},
  };
  Json art = Json::array();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const double left = 50.0 * static_cast<double>(i);
    art.push_back(RectangleOf(left, 100, left + 40, 60, Fill(cases[i].color)));
  }
  Open(WithDefinitions(DocumentOf({LayerOf(art)})));
  SetOptions(ComplexObjectsOff());
  ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
  const zmv::Movie movie = ReadMovie();
  ASSERT_EQ(movie.shapes.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const zmv::ShapeDefinition& shape = movie.shapes[i];
    if (*cases[i].fill == '\0') {
      EXPECT_TRUE(shape.fills.empty());
      continue;
    }
    ASSERT_EQ(shape.fills.size(), 1u);
    EXPECT_EQ(shape.fills[0].kind, zmv::FillKind::Solid);
    EXPECT_EQ(Hex(shape.fills[0].colour), cases[i].fill);
  }
}

TEST_F(ExportTest, StrokeColoursAndWidths) {
  struct Case {
    Json color;
    double width;
    const char* colour;
    std::uint16_t twips;
  };
  const Case cases[] = {
      {CustomColor("ink red", 0.5), 0.5, "#FF8080", 10},
      {Process(0, 0, 0, 1), 0.99, "#000000", 19},
      {Grey(0.5), 0, "#808080", 1},
  };
  Json art = Json::array();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const double left = 50.0 * static_cast<double>(i);
    art.push_back(RectangleOf(left, 100, left + 40, 60, Stroke(cases[i].color, cases[i].width)));
  }
  Open(WithDefinitions(DocumentOf({LayerOf(art)})));
  ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
  const zmv::Movie movie = ReadMovie();
  ASSERT_EQ(movie.shapes.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(movie.shapes[i].lines.size(), 1u);
    EXPECT_EQ(Hex(movie.shapes[i].lines[0].colour), cases[i].colour);
    EXPECT_EQ(movie.shapes[i].lines[0].width, cases[i].twips);
    EXPECT_TRUE(movie.shapes[i].fills.empty());
  }
}

// A 100 x 50 point rectangle at the artboard's top left corner has the shape bounds
// x 0..2000, y 0..1000: the gradient square (32768 twips a side) is scaled onto them, turned
// by the negated angle for linear gradients, and for radial ones scaled uniformly, to the
// gradient's length and moved to its highlight.
TEST_F(ExportTest, GradientFillsMapTheGradientSquareOntoTheShape) {
  struct Case {
    const char* name;
    Json paint;
    zmv::FillKind kind;
    std::int32_t a, b, c, d, tx, ty;
  };
  const Json identity = {1, 0, 0, 1, 0, 0};
  auto gradient = [&](const char* name, double angle, double length, double highlight,
                      std::vector<double> origin) {
    return Json{{"kind", "gradient"}, {"gradient", name}, {"angle", angle}, {"length", length},
                {"highlight", highlight}, {"origin", origin}, {"matrix", identity}};
  };
  const Case cases[] = {
      {"linear 0", gradient("ramp", 0, 100, 0, {0, 975}), zmv::FillKind::LinearGradient,
       4000, 0, 0, 2000, 1000, 500},
      {"linear 90", gradient("ramp", 90, 100, 0, {0, 975}), zmv::FillKind::LinearGradient,
       0, -2000, 4000, 0, 1000, 500},
      // cos 45 and sin 45 as 16.16 numbers, times the bounds scale, rounded.
      {"linear 45", gradient("ramp", 45, 100, 0, {0, 975}), zmv::FillKind::LinearGradient,
       2828, -1414, 2828, 1414, 1000, 500},
      {"radial, length half the width", gradient("glow", 0, 50, 0, {50, 975}),
       zmv::FillKind::RadialGradient, 4000, 0, 0, 4000, 1000, 500},
      {"radial, length the width", gradient("glow", 0, 100, 0, {50, 975}),
       zmv::FillKind::RadialGradient, 8000, 0, 0, 8000, 1000, 500},
      // The highlight lies half the length from the origin at 90 degrees: up by 25 points.
      {"radial with a highlight", gradient("glow", 90, 50, 0.5, {50, 975}),
       zmv::FillKind::RadialGradient, 4000, 0, 0, 4000, 1000, 0},
  };
  SetOptions({Click(kArtboardRadio)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(WithDefinitions(DocumentOf({LayerOf({RectangleOf(0, 1000, 100, 950, Fill(c.paint))})})));
    ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
    const zmv::Movie movie = ReadMovie();
    ASSERT_EQ(movie.shapes.size(), 1u);
    const zmv::ShapeDefinition& shape = movie.shapes[0];
    EXPECT_EQ(shape.bounds.xmin, 0);
    EXPECT_EQ(shape.bounds.xmax, 2000);
    EXPECT_EQ(shape.bounds.ymin, 0);
    EXPECT_EQ(shape.bounds.ymax, 1000);
    ASSERT_EQ(shape.fills.size(), 1u);
    const zmv::FillStyle& fill = shape.fills[0];
    EXPECT_EQ(fill.kind, c.kind);
    const zmv::Matrix& m = fill.matrix;
    EXPECT_EQ((std::vector<std::int32_t>{m.a, m.b, m.c, m.d, m.tx, m.ty}),
              (std::vector<std::int32_t>{c.a, c.b, c.c, c.d, c.tx, c.ty}));
    // Ratios truncate: 50 % is 127. The last stop is the tinted custom colour.
    ASSERT_EQ(fill.stops.size(), 3u);
    EXPECT_EQ(fill.stops[0].ratio, 0);
    EXPECT_EQ(fill.stops[1].ratio, 127);
    EXPECT_EQ(fill.stops[2].ratio, 255);
    EXPECT_EQ(Hex(fill.stops[0].colour), "#FF0000");
    EXPECT_EQ(Hex(fill.stops[1].colour), "#00FF00");
    EXPECT_EQ(Hex(fill.stops[2].colour), "#FF8080");
  }
}

// A host that reports a gradient without stops anyway (the document's stops are taken away
// behind the loader's back): the movie can hold no such gradient, so the fill is dropped
// like other paint it cannot express; the stroke stays, and an open path is still closed
// for the fill it asked for.
TEST_F(ExportTest, AGradientWithoutStopsDropsTheFill) {
  const Json gradient = {{"kind", "gradient"}, {"gradient", "ramp"}, {"length", 100}};
  struct Case {
    const char* name;
    Json path;
    std::size_t lines;
    const char* outline;
  };
  // The pen starts at (0, 0), the top left corner: no move before the first edge.
  const Case cases[] = {
      {"filled rectangle", RectangleOf(0, 1000, 100, 950, Fill(gradient)), 0,
       "L 2000,0 L 2000,1000 L 0,1000 L 0,0"},
      {"filled and stroked rectangle",
       RectangleOf(0, 1000, 100, 950, FillAndStroke(gradient, Grey(1), 1)), 1,
       "L 2000,0 L 2000,1000 L 0,1000 L 0,0"},
      {"filled open path", PathOf({{0, 1000}, {100, 1000}, {100, 950}}, false, Fill(gradient)), 0,
       "L 2000,0 L 2000,1000 L 0,0"},
  };
  SetOptions({Click(kArtboardRadio)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(WithDefinitions(DocumentOf({LayerOf({c.path})})));
    for (const auto& definition : host::HostSession::Instance().CurrentDocument()->Gradients()) {
      definition->stops.clear();
    }
    ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
    const zmv::Movie movie = ReadMovie();
    ASSERT_EQ(movie.shapes.size(), 1u);
    const zmv::ShapeDefinition& shape = movie.shapes[0];
    EXPECT_TRUE(shape.fills.empty());
    EXPECT_EQ(shape.lines.size(), c.lines);
    EXPECT_EQ(Outline(shape), c.outline);
    for (const zmv::Edge& edge : shape.edges) EXPECT_EQ(edge.fill0, 0u);
    EXPECT_EQ(Placements(movie), "1@16383");
  }
}

}  // namespace
}  // namespace zelta::e2e
