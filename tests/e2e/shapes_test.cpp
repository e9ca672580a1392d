// Paths as shapes: outlines, styles and bounds of rectangles and curves, open and closed,
// filled and stroked; compound paths; what is not exported at all.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/export_fixture.h"

namespace zelta::e2e {
namespace {

using host::Click;

// Preserve Artboard Bounds on a 1000-point artboard: x = 20 X, y = 20000 - 20 Y in twips.
constexpr std::int32_t kArtboardRadio = 1015;

std::string Styles(const zmv::ShapeDefinition& shape) {
  std::string text;
  for (const zmv::FillStyle& fill : shape.fills) text += "fill " + Hex(fill.colour) + "; ";
  for (const zmv::LineStyle& line : shape.lines) {
    text += "line " + std::to_string(line.width) + " " + Hex(line.colour) + "; ";
  }
  return text;
}

// fill0/line of each edge.
std::string EdgeStyles(const zmv::ShapeDefinition& shape) {
  std::string text;
  for (const zmv::Edge& edge : shape.edges) {
    if (!text.empty()) text += ' ';
    text += std::to_string(edge.fill0) + "/" + std::to_string(edge.line);
  }
  return text;
}

std::string Bounds(const zmv::ShapeDefinition& shape) {
  return std::to_string(shape.bounds.xmin) + ".." + std::to_string(shape.bounds.xmax) + " " +
         std::to_string(shape.bounds.ymin) + ".." + std::to_string(shape.bounds.ymax);
}

class ShapesTest : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    SetOptions({Click(kArtboardRadio)});
  }
};

TEST_F(ShapesTest, StraightPathsOpenAndClosedFilledAndStroked) {
  const std::vector<Anchor> corner{{100, 300}, {300, 300}, {300, 200}};
  struct Case {
    const char* name;
    Json path;
    const char* outline;
    const char* styles;
    const char* edgeStyles;
    const char* bounds;
  };
  const Case cases[] = {
      {"filled closed rectangle", RectangleOf(100, 300, 300, 200, Fill(Rgb(1, 0, 0))),
       "M 2000,14000 L 6000,14000 L 6000,16000 L 2000,16000 L 2000,14000", "fill #FF0000; ",
       "1/0 1/0 1/0 1/0", "2000..6000 14000..16000"},
      // The bounds take in half the stroke width.
      {"stroked closed rectangle", RectangleOf(100, 300, 300, 200, Stroke(Rgb(0, 0, 1), 2)),
       "M 2000,14000 L 6000,14000 L 6000,16000 L 2000,16000 L 2000,14000", "line 40 #0000FF; ",
       "0/1 0/1 0/1 0/1", "1980..6020 13980..16020"},
      {"stroked open path", PathOf(corner, false, Stroke(Grey(1), 1)),
       "M 2000,14000 L 6000,14000 L 6000,16000", "line 20 #000000; ", "0/1 0/1",
       "1990..6010 13990..16010"},
      // A fill needs a closed outline: the closing edge is added.
      {"filled open path", PathOf(corner, false, Fill(Grey(0))),
       "M 2000,14000 L 6000,14000 L 6000,16000 L 2000,14000", "fill #FFFFFF; ", "1/0 1/0 1/0",
       "2000..6000 14000..16000"},
      // ... and not stroked, since the user's path has no such edge.
      {"filled and stroked open path", PathOf(corner, false, FillAndStroke(Rgb(0, 1, 0), Rgb(1, 0, 0), 1)),
       "M 2000,14000 L 6000,14000 L 6000,16000 L 2000,14000", "fill #00FF00; line 20 #FF0000; ",
       "1/1 1/1 1/0", "1990..6010 13990..16010"},
      // A hairline is one twip wide, never zero.
      {"two-anchor hairline", PathOf({{100, 100}, {500, 100}}, false, Stroke(Grey(1), 0.04)),
       "M 2000,18000 L 10000,18000", "line 1 #000000; ", "0/1", "2000..10000 18000..18000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(DocumentOf({LayerOf({c.path})}));
    ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
    const zmv::Movie movie = ReadMovie();
    ASSERT_EQ(movie.shapes.size(), 1u);
    const zmv::ShapeDefinition& shape = movie.shapes[0];
    EXPECT_EQ(shape.id, 1);
    EXPECT_EQ(Outline(shape), c.outline);
    EXPECT_EQ(Styles(shape), c.styles);
    EXPECT_EQ(EdgeStyles(shape), c.edgeStyles);
    EXPECT_EQ(Bounds(shape), c.bounds);
    EXPECT_TRUE(shape.complete);
    EXPECT_EQ(Placements(movie), "1@16383");
  }
}

// A circle of four cubic segments: every segment becomes quadratic pieces that run from
// anchor to anchor without a gap, the last one back to the first anchor.
TEST_F(ShapesTest, CurvesBecomeContiguousQuadraticPiecesThroughTheAnchors) {
  const double k = 55.2285;  // handle length of a circle of radius 100 drawn with cubics
  Json circle = {{"kind", "path"},
                 {"closed", true},
                 {"segments",
                  {{{"anchor", {500, 600}}, {"in", {500 - k, 600}}, {"out", {500 + k, 600}}},
                   {{"anchor", {600, 500}}, {"in", {600, 500 + k}}, {"out", {600, 500 - k}}},
                   {{"anchor", {500, 400}}, {"in", {500 + k, 400}}, {"out", {500 - k, 400}}},
                   {{"anchor", {400, 500}}, {"in", {400, 500 - k}}, {"out", {400, 500 + k}}}}},
                 {"style", FillAndStroke(Rgb(0, 0, 1), Grey(1), 1)}};
  Open(DocumentOf({LayerOf({circle})}));
  ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
  const zmv::Movie movie = ReadMovie();
  ASSERT_EQ(movie.shapes.size(), 1u);
  const zmv::ShapeDefinition& shape = movie.shapes[0];

  const std::vector<zmv::Point> anchors{{10000, 8000}, {12000, 10000}, {10000, 12000}, {8000, 10000}};
  ASSERT_GE(shape.edges.size(), 4u);
  EXPECT_LE(shape.edges.size(), 4u * 8u);
  EXPECT_EQ(shape.edges.front().from, anchors[0]);
  EXPECT_EQ(shape.edges.back().to, anchors[0]);
  std::size_t anchorsMet = 0;
  for (std::size_t i = 0; i < shape.edges.size(); ++i) {
    const zmv::Edge& edge = shape.edges[i];
    EXPECT_EQ(edge.form, zmv::EdgeForm::Curved) << "edge " << i;
    if (i > 0) {
      EXPECT_EQ(edge.from, shape.edges[i - 1].to) << "gap before edge " << i;
    }
    for (const zmv::Point* point : {&edge.control, &edge.to}) {
      EXPECT_GE(point->x, shape.bounds.xmin - 20);
      EXPECT_LE(point->x, shape.bounds.xmax + 20);
      EXPECT_GE(point->y, shape.bounds.ymin - 20);
      EXPECT_LE(point->y, shape.bounds.ymax + 20);
    }
    if (anchorsMet < anchors.size() && edge.to == anchors[(anchorsMet + 1) % anchors.size()]) ++anchorsMet;
    EXPECT_EQ(edge.fill0, 1u);
    EXPECT_EQ(edge.line, 1u);
  }
  EXPECT_EQ(anchorsMet, anchors.size()) << Outline(shape);
  // The circle's extent grown by half the one-point stroke.
  EXPECT_EQ(Bounds(shape), "7990..12010 7990..12010");
}

// A shallow curve that bulges 0.4 point from its chord at its middle stays curved: the
// movie's edges follow the cubic, not the chord.
TEST_F(ShapesTest, AShallowCurveIsNotFlattenedToItsChord) {
  Json path = {{"kind", "path"},
               {"closed", false},
               {"segments",
                {{{"anchor", {10, 50}}, {"in", {10, 50}}, {"out", {16.6667, 50.8667}}},
                 {{"anchor", {30, 51}}, {"in", {23.3333, 51.2}}, {"out", {30, 51}}}}},
               {"style", Stroke(Grey(1), 1)}};
  Open(DocumentOf({LayerOf({path})}));
  ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
  const zmv::Movie movie = ReadMovie();
  ASSERT_EQ(movie.shapes.size(), 1u);
  const zmv::ShapeDefinition& shape = movie.shapes[0];
  ASSERT_EQ(shape.edges.size(), 1u) << Outline(shape);
  const zmv::Edge& edge = shape.edges[0];
  EXPECT_EQ(edge.form, zmv::EdgeForm::Curved) << Outline(shape);
  // The cubic's middle, (20, 50.9) points, is (400, 18982) in twips, 8 twips off the chord;
  // the quadratic's middle, a quarter of p0 + 2 control + p1, lies next to it.
  EXPECT_NEAR((edge.from.x + 2 * edge.control.x + edge.to.x) / 4.0, 400, 3) << Outline(shape);
  EXPECT_NEAR((edge.from.y + 2 * edge.control.y + edge.to.y) / 4.0, 18982, 1) << Outline(shape);
}

TEST_F(ShapesTest, CompoundPathMembersMakeOneShapeUnlessAHiddenMemberSplitsIt) {
  const Json red = Fill(Rgb(1, 0, 0));
  const Json outer = RectangleOf(100, 500, 500, 100, red);
  const Json middle = RectangleOf(200, 400, 400, 200, red);
  const Json inner = RectangleOf(250, 350, 350, 250, red);
  const Json lone = PathOf({{300, 300}}, false, red);
  struct Case {
    const char* name;
    Json members;
    std::vector<std::string> outlines;
    const char* placements;
  };
  const Case cases[] = {
      {"two visible members",
       {outer, middle},
       {"M 2000,10000 L 10000,10000 L 10000,18000 L 2000,18000 L 2000,10000 "
        "M 4000,12000 L 8000,12000 L 8000,16000 L 4000,16000 L 4000,12000"},
       "1@16383"},
      {"hidden middle member",
       {outer, Hidden(middle), inner},
       {"M 2000,10000 L 10000,10000 L 10000,18000 L 2000,18000 L 2000,10000",
        "M 5000,13000 L 7000,13000 L 7000,15000 L 5000,15000 L 5000,13000"},
       "1@16383 2@16382"},
      // A member that adds no edges is passed over: the shape is still begun and ended.
      {"one-anchor last member",
       {outer, lone},
       {"M 2000,10000 L 10000,10000 L 10000,18000 L 2000,18000 L 2000,10000"},
       "1@16383"},
      {"one-anchor first member",
       {lone, outer},
       {"M 2000,10000 L 10000,10000 L 10000,18000 L 2000,18000 L 2000,10000"},
       "1@16383"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(DocumentOf({LayerOf({CompoundPathOf(c.members)})}));
    ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
    const zmv::Movie movie = ReadMovie();
    ASSERT_EQ(movie.shapes.size(), c.outlines.size());
    for (std::size_t i = 0; i < c.outlines.size(); ++i) {
      EXPECT_EQ(Outline(movie.shapes[i]), c.outlines[i]);
      EXPECT_EQ(movie.shapes[i].fills.size(), 1u);
    }
    // The shape takes the bounds of its first member.
    EXPECT_EQ(Bounds(movie.shapes[0]), "2000..10000 10000..18000");
    EXPECT_EQ(Placements(movie), c.placements);
  }
}

// Members that add no edges (a guide, a lone anchor) leave a compound path's movie byte for
// byte as it is without them, wherever they stand: the square keeps its hole.
TEST_F(ShapesTest, EdgelessCompoundMembersChangeNoByte) {
  const Json red = Fill(Rgb(1, 0, 0));
  const Json outer = RectangleOf(100, 500, 500, 100, red);
  const Json inner = RectangleOf(200, 400, 400, 200, red);
  const Json lone = PathOf({{300, 300}}, false, red);
  Json guide = RectangleOf(250, 350, 350, 250, Stroke(Grey(1), 1));
  guide["guide"] = true;
  const auto movieBytes = [&](const Json& members) {
    Open(DocumentOf({LayerOf({CompoundPathOf(members)})}));
    EXPECT_EQ(Export(), platform::kNoError) << errorOutput_;
    std::ifstream file(Scratch() / "movie.zmv", std::ios::binary);
    return std::vector<char>{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  };

  const std::vector<char> expected = movieBytes({outer, inner});
  const zmv::Movie movie = ReadMovie();
  ASSERT_EQ(movie.shapes.size(), 1u);
  EXPECT_EQ(Placements(movie), "1@16383");

  struct Case {
    const char* name;
    Json members;
  };
  const Case cases[] = {
      {"lone anchor first", {lone, outer, inner}},
      {"lone anchor in the middle", {outer, lone, inner}},
      {"lone anchor last", {outer, inner, lone}},
      {"guide first", {guide, outer, inner}},
      {"guide in the middle", {outer, guide, inner}},
      {"guide last", {outer, inner, guide}},
      {"a guide and a lone anchor in the middle", {outer, guide, lone, inner}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(movieBytes(c.members), expected) << c.name;
  }
}

// Guides, paths of one anchor, hidden art and hidden layers give nothing and use up no
// character id or depth: the one visible rectangle is character 1 at the top depth.
TEST_F(ShapesTest, GuidesLoneAnchorsAndHiddenArtAreLeftOut) {
  const Json red = Fill(Rgb(1, 0, 0));
  Json guide = RectangleOf(0, 1000, 1000, 0, Stroke(Grey(1), 1));
  guide["guide"] = true;
  const Json document = DocumentOf({
      LayerOf({RectangleOf(0, 1000, 50, 950, red)}, "hidden layer", false),
      LayerOf({guide, PathOf({{10, 10}}, false, red), Hidden(RectangleOf(0, 100, 10, 90, red)),
               Hidden(GroupOf({RectangleOf(0, 200, 10, 190, red)})),
               RectangleOf(100, 300, 300, 200, red)},
              "visible layer"),
  });
  Open(document);
  ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
  const zmv::Movie movie = ReadMovie();
  ASSERT_EQ(movie.shapes.size(), 1u);
  EXPECT_EQ(movie.shapes[0].id, 1);
  EXPECT_EQ(Bounds(movie.shapes[0]), "2000..6000 14000..16000");
  EXPECT_EQ(Placements(movie), "1@16383");
}

}  // namespace
}  // namespace zelta::e2e
