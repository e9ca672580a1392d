// Text, plug-in art, pattern tiles and paint, gradient meshes and generic art: their files,
// the model's rules for them (private drawings, copies, totals, bounds), and the paint a
// pattern keeps through the path style suite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/suite_tables.h"
#include "host/document/art_bounds.h"
#include "host/document/document_limits.h"
#include "host/document/document_loader.h"
#include "host/document/document_snapshot.h"
#include "host/document/document_writer.h"
#include "host/document/library_services.h"
#include "host/document/mesh_geometry.h"
#include "platform/error_codes.h"
#include "tests/document/document_fixture.h"

namespace zelta::host {
namespace {

using platform::kBadParameterError;
using platform::kNoError;

// The tests rely on the numbers in here. The mesh of 2 x 3 patches has 3 x 4 = 12 vertices, listed
// row by row, so vertex (column, row) has index row * 3 + column: (1, 1) is number 4 and (1, 3) is
// number 10. The paths "dot" and "bar" sit in a tile and in a private drawing, where document
// order and art sets must not find them.
constexpr const char* kComplex = R"({
  "version": 1,
  "origin": [10, 20],
  "patterns": [{"name": "Dots", "tileWidth": 20, "tileHeight": 10, "art": [
    {"kind": "path", "name": "dot", "closed": true, "segments": [[2, 2], [8, 2], [8, 8]],
     "style": {"fill": {"color": {"kind": "gradient", "gradient": "Fade"}}}}]},
    {"name": "Empty"}],
  "gradients": [{"name": "Fade", "stops": [{"ramp": 0, "color": {"kind": "grey", "grey": 0}}]}],
  "layers": [{"name": "all", "art": [
    {"kind": "text", "name": "words", "position": [100, 200], "runs": [
      {"characters": "Hé ", "fontFamily": "DejaVu Sans"},
      {"characters": "there", "fontFamily": "DejaVu Sans", "fontStyle": "Bold", "fontSize": 30,
       "style": {"stroke": {"color": {"kind": "rgb", "red": 1, "green": 0, "blue": 0}, "width": 2}}},
      {"characters": "", "fontFamily": "DejaVu Sans", "style": {}}]},
    {"kind": "text", "name": "turned", "matrix": [0, 1, -1, 0, 5, 6]},
    {"kind": "pluginArt", "name": "brush", "pluginName": "Brush", "art": [
      {"kind": "path", "name": "brush result", "segments": [[0, 0], [40, 30]]}]},
    {"kind": "path", "name": "patterned", "closed": true, "segments": [[0, 0], [50, 0], [50, 50]],
     "style": {"fill": {"color": {"kind": "pattern", "pattern": "Dots", "matrix": [2, 0, 0, 2, 30, 40]}},
               "stroke": {"color": {"kind": "pattern", "pattern": "Empty"}, "width": 3}}},
    {"kind": "mesh", "name": "mesh", "columns": 2, "rows": 3, "vertices": [
      {"point": [0, 0], "color": {"kind": "grey", "grey": 0}},
      {"point": [100, 0], "color": {"kind": "rgb", "red": 1, "green": 0, "blue": 0}},
      {"point": [200, 0], "color": {"kind": "grey", "grey": 1}},
      {"point": [0, 100], "color": {"kind": "grey", "grey": 0}},
      {"point": [100, 100], "color": {"kind": "process", "cyan": 1, "magenta": 0, "yellow": 0, "black": 0}},
      {"point": [200, 100], "color": {"kind": "grey", "grey": 0}},
      {"point": [0, 200], "color": {"kind": "grey", "grey": 0}},
      {"point": [100, 200], "color": {"kind": "grey", "grey": 0}},
      {"point": [200, 200], "color": {"kind": "grey", "grey": 0}},
      {"point": [0, 300], "color": {"kind": "grey", "grey": 0}},
      {"point": [100, 300], "color": {"kind": "grey", "grey": 0},
       "tangents": {"i+": [140, 360], "i-": [60, 360]}},
      {"point": [200, 300], "color": {"kind": "grey", "grey": 0}}]},
    {"kind": "generic", "name": "chart", "art": [
      {"kind": "group", "name": "bars", "art": [
        {"kind": "path", "name": "bar", "closed": true, "segments": [[300, 0], [320, 0], [320, 80], [300, 80]]}]},
      {"kind": "raster", "name": "legend", "matrix": [1, 0, 0, -1, 330, 90],
       "pixels": {"colors": "grey", "width": 2, "rows": ["00 ff"]}}]}
  ]}]})";

class ComplexKindsTest : public OpenDocumentTest {
 protected:
  void SetUp() override {
    OpenDocumentTest::SetUp();
    Open(kComplex);
  }
  // Art of a private drawing is not in the document order, so it is found from its holder.
  static Art* InDrawing(std::string_view name) {
    // The walk goes depth first: down to a child, else on to the next sibling, else up to the
    // parent's sibling. From "bar" it climbs to "bars" and on to "legend", whose parent is the
    // chart, which ends it. It climbs one level at a time without looking further up, which is
    // enough for a drawing nested as shallowly as this one.
    const Art* chart = Named("chart");
    for (Art* art = chart->firstChild; art != nullptr;) {
      if (art->name == name) return art;
      if (art->firstChild != nullptr) art = art->firstChild;
      else if (art->next != nullptr) art = art->next;
      else art = art->parent == chart ? nullptr : art->parent->next;
    }
    return nullptr;
  }
};

// The comparison allows a few units of float rounding, which the tangents need, since thirds such
// as 100 / 3 are not exact.
void ExpectPoint(platform::HostPoint point, float h, float v) {
  EXPECT_FLOAT_EQ(point.h, h);
  EXPECT_FLOAT_EQ(point.v, v);
}

TEST_F(ComplexKindsTest, EachKindLoadsItsPayload) {
  const TextContent& words = Named("words")->text;
  ASSERT_EQ(words.runs.size(), 3u);
  // A "position" is a short form of the matrix: it ends up in tx and ty.
  EXPECT_EQ(words.matrix.tx, 100.0f);
  EXPECT_EQ(words.matrix.ty, 200.0f);
  EXPECT_EQ(words.runs[0].characters, "Hé ");
  // The run gives no fontSize and gets 12.
  EXPECT_EQ(words.runs[0].fontSize, 12.0f);
  EXPECT_TRUE(words.runs[0].fontStyle.empty());
  // Without a style a run is filled black; with one it has only what it says.
  EXPECT_TRUE(words.runs[0].paint.fillPaint);
  // Grey counts ink, so 1 is black and 0 is white.
  EXPECT_EQ(std::get<platform::GreyColor>(words.runs[0].paint.fill).grey, 1.0f);
  // The style of this run names a stroke and nothing else, so the default black fill is gone. The
  // empty style of run 2 likewise leaves that run unpainted.
  EXPECT_FALSE(words.runs[1].paint.fillPaint);
  EXPECT_TRUE(words.runs[1].paint.strokePaint);
  EXPECT_EQ(words.runs[1].paint.strokeWidth, 2.0f);
  EXPECT_EQ(words.runs[1].fontStyle, "Bold");
  EXPECT_FALSE(words.runs[2].paint.fillPaint);
  EXPECT_EQ(Named("turned")->text.matrix.c, -1.0f);
  // The total counts bytes of UTF-8, not characters: 4 + 5 + 0. The run without characters still
  // counts as one of the three runs.
  EXPECT_EQ(Doc().TextByteTotal(), 9u);  // "Hé " is four bytes
  EXPECT_EQ(Doc().TextRunTotal(), 3u);

  EXPECT_EQ(Named("brush")->pluginName, "Brush");
  // Unlike the drawing of a chart, the result art of plug-in art is part of the document order, so
  // Named finds it.
  EXPECT_EQ(Named("brush")->firstChild, Named("brush result"));

  const PatternDefinition& dots = *Doc().Patterns()[0];
  EXPECT_EQ(dots.tileWidth, 20.0f);
  EXPECT_EQ(dots.tileHeight, 10.0f);
  ASSERT_NE(dots.tile, nullptr);
  ASSERT_NE(dots.tile->firstChild, nullptr);
  EXPECT_EQ(dots.tile->firstChild->name, "dot");
  // Tile art belongs to a layer of its own, apart from the document's ordinary layers.
  EXPECT_EQ(dots.tile->layer, &Doc().PatternTileLayer());
  // A pattern without "art" has no tile at all, so code that uses a tile must expect null.
  EXPECT_EQ(Doc().Patterns()[1]->tile, nullptr);
  const PathStyle& patterned = Named("patterned")->style;
  // Paint refers to the definition itself and is compared by address, not by name.
  EXPECT_EQ(std::get<PatternPaint>(patterned.fill).pattern, &dots);
  EXPECT_EQ(std::get<PatternPaint>(patterned.fill).matrix.tx, 30.0f);
  // The stroke gives no matrix and gets the identity, so a is 1.
  EXPECT_EQ(std::get<PatternPaint>(patterned.stroke).matrix.a, 1.0f);

  const MeshGrid& mesh = Named("mesh")->mesh;
  EXPECT_EQ(mesh.columns, 2);
  EXPECT_EQ(mesh.rows, 3);
  ASSERT_EQ(mesh.vertices.size(), 12u);
  EXPECT_EQ(Doc().MeshVertexTotal(), 12u);
  // Omitted tangents lie a third of the way along the straight edge.
  const MeshVertex& middle = MeshVertexAt(mesh, 1, 1);
  // The first index is the direction, 0 for i along the columns and 1 for j along the rows; the
  // second is the side, 0 for plus and 1 for minus. Vertex (1, 1) lies at (100, 100) with its
  // neighbours 100 away, so i+ is at h = 133.3 and i- at h = 66.7.
  ExpectPoint(middle.tangents[MeshTangentIndex(0, 0)], 100 + 100.0f / 3, 100);
  ExpectPoint(middle.tangents[MeshTangentIndex(0, 1)], 100 - 100.0f / 3, 100);
  ExpectPoint(middle.tangents[MeshTangentIndex(1, 0)], 100, 100 + 100.0f / 3);
  ExpectPoint(middle.tangents[MeshTangentIndex(1, 1)], 100, 100 - 100.0f / 3);
  // A tangent given in the file is an absolute point, not an offset from its vertex at (100, 300).
  ExpectPoint(MeshVertexAt(mesh, 1, 3).tangents[MeshTangentIndex(0, 0)], 140, 360);
  // The colour is a variant whose index equals the platform's colour kind, so the order of its
  // alternatives matters.
  EXPECT_EQ(MeshVertexAt(mesh, 1, 1).color.index(), platform::kColorFourColor);

  ASSERT_NE(InDrawing("bar"), nullptr);
  EXPECT_EQ(InDrawing("legend")->type, platform::kArtTypeRaster);
}

// The round trip compares snapshots and also the written text, because a snapshot alone would not
// show whether defaults are left out.
TEST_F(ComplexKindsTest, EveryPayloadRoundTripsThroughTheWriter) {
  const std::string written = DocumentToText(Doc());
  const DocumentLoad again = LoadDocumentText(written);
  ASSERT_NE(again.document, nullptr) << again.error << "\n" << written;
  EXPECT_EQ(DescribeDifferences(TakeSnapshot(Doc()), TakeSnapshot(*again.document)), "");
  EXPECT_EQ(DocumentToText(*again.document), written);
  // Defaults stay out; what differs from them is written.
  EXPECT_EQ(written.find("\"j+\""), std::string::npos);
  EXPECT_NE(written.find("\"i+\""), std::string::npos);
  EXPECT_NE(written.find("\"tileWidth\": 20"), std::string::npos);
  EXPECT_NE(written.find("\"pluginName\": \"Brush\""), std::string::npos);
  EXPECT_NE(written.find("\"bar\""), std::string::npos);  // the private drawing too
  // A change in any payload shows in the snapshot.
  const DocumentSnapshot before = TakeSnapshot(Doc());
  Art* mesh = Named("mesh");
  MeshGrid grid = mesh->mesh;
  // Index 4 is vertex (1, 1), and tangent 0 is its i+.
  grid.vertices[4].tangents[0].h += 1;
  ASSERT_EQ(Doc().SetMesh(*mesh, grid), kNoError);
  // The description names the place that changed, not just the fact of a change, so a snapshot
  // that leaves out the tangents would fail here.
  EXPECT_NE(DescribeDifferences(before, TakeSnapshot(Doc())).find("/vertices/4/tangents"),
            std::string::npos);
}

struct RefusedCase {
  const char* what;
  std::string art;  // the art of layer 0, or a whole document when it starts with "{\"version"
  std::string expected;
};

// Calling rfind with position 0 looks at the start of the string only, so this is a test for a
// prefix. Art is wrapped into a document that defines the pattern "P", so the cases that paint
// with "P" fail for the reason they name and not for an unknown pattern.
std::string Document1(const std::string& art) {
  if (art.rfind("{\"version", 0) == 0) return art;
  return R"({"version": 1, "patterns": [{"name": "P"}], "layers": [{"art": [)" + art + "]}]}";
}

// The number of vertices is a separate argument so that it can disagree with columns and rows: 2
// and 3 with 11 vertices is one short of 12. The extra text goes inside the first vertex object,
// after its colour, and must therefore begin with a comma.
std::string Mesh(int columns, int rows, int vertices, const std::string& extra = "") {
  std::string list;
  for (int n = 0; n < vertices; ++n) {
    if (n > 0) list += ", ";
    list += R"({"point": [0, 0], "color": {"kind": "grey", "grey": 0})";
    list += n == 0 ? extra : "";
    list += "}";
  }
  return R"({"kind": "mesh", "columns": )" + std::to_string(columns) + R"(, "rows": )" +
         std::to_string(rows) + R"(, "vertices": [)" + list + "]}";
}

TEST(ComplexKindFiles, MalformedPayloadsAreRefusedWithPathAndReason) {
  const std::string run = R"("fontFamily": "DejaVu Sans")";
  // One byte under the limit leaves room to go over it or exactly meet it with a second run: two
  // more characters make 65536 bytes, one more makes 65535.
  const std::string longText(kMaxTextBytes - 1, 'x');
  // The expected path shows where loading stops. Too many characters are reported at run 1, where
  // the sum goes over the limit, although run 0 holds nearly all of them. The mesh of 1024 x 1024
  // patches would need 1025 * 1025 = 1050625 vertices and is refused for that, not for its empty
  // list. In the pattern colour case the other vertices are empty objects, but vertex 0 is refused
  // first.
  const std::vector<RefusedCase> cases = {
      {"text with child art", R"({"kind": "text", "art": []})",
       "layers[0].art[0].art: text art holds \"runs\" of characters, not art"},
      {"text with position and matrix", R"({"kind": "text", "position": [0, 0], "matrix": [1, 0, 0, 1, 0, 0]})",
       "layers[0].art[0]: text art has a \"position\" or a \"matrix\", not both"},
      {"run without font", R"({"kind": "text", "runs": [{"characters": "a"}]})",
       "layers[0].art[0].runs[0]: missing key \"fontFamily\""},
      {"run of size 0", R"({"kind": "text", "runs": [{"characters": "a", "fontSize": 0, )" + run + "}]}",
       "layers[0].art[0].runs[0].fontSize: out of range"},
      {"run with a clip flag", R"({"kind": "text", "runs": [{"characters": "a", "style": {"clip": true}, )" + run + "}]}",
       "layers[0].art[0].runs[0].style: unknown key \"clip\""},
      {"characters beyond one text's limit",
       R"({"kind": "text", "runs": [{"characters": ")" + longText + R"(", )" + run +
           R"(}, {"characters": "yz", )" + run + "}]}",
       "layers[0].art[0].runs[1].characters: more than 65535 bytes of characters in one text"},
      {"plug-in name not a string", R"({"kind": "pluginArt", "pluginName": 3})",
       "layers[0].art[0].pluginName: must be a string"},
      {"mesh with a vertex too few", Mesh(2, 3, 11),
       "layers[0].art[0].vertices: a mesh of 2 x 3 patches has 12 vertices, not 11"},
      {"mesh without rows", R"({"kind": "mesh", "columns": 2, "vertices": []})",
       "layers[0].art[0]: missing key \"rows\""},
      {"mesh of no patches", Mesh(0, 1, 2), "layers[0].art[0].columns: out of range"},
      {"mesh beyond the vertex limit", R"({"kind": "mesh", "columns": 1024, "rows": 1024, "vertices": []})",
       "layers[0].art[0]: a mesh of 1024 x 1024 patches has 1050625 vertices; a mesh may have at most 1048576"},
      {"tangent leaving the grid", Mesh(1, 1, 4, R"(, "tangents": {"i-": [0, 0]})"),
       "layers[0].art[0].vertices[0].tangents.i-: vertex (0, 0) has no neighbour in this direction"},
      {"unknown tangent", Mesh(1, 1, 4, R"(, "tangents": {"k+": [0, 0]})"),
       "layers[0].art[0].vertices[0].tangents: unknown key \"k+\""},
      {"pattern colour at a vertex",
       R"({"kind": "mesh", "columns": 1, "rows": 1, "vertices": [{"point": [0, 0], "color": {"kind": "pattern", "pattern": "P"}}, {}, {}, {}]})",
       "layers[0].art[0].vertices[0].color.kind: a mesh vertex cannot hold a pattern colour"},
      {"text in a chart's drawing", R"({"kind": "generic", "art": [{"kind": "group", "art": [{"kind": "text"}]}]})",
       "layers[0].art[0].art[0].art[0].kind: the drawing of generic art holds plain art only"},
      {"tile art painted with a pattern",
       R"({"version": 1, "patterns": [{"name": "P", "tileWidth": 1, "tileHeight": 1, "art": [{"kind": "path", "style": {"fill": {"color": {"kind": "pattern", "pattern": "P"}}}}]}], "layers": []})",
       "patterns[0].art[0].style.fill.color.kind: the tile art of a pattern cannot be painted with a pattern"},
      {"tile art without a tile size", R"({"version": 1, "patterns": [{"name": "P", "art": []}], "layers": []})",
       "patterns[0]: a pattern with tile art needs a tileWidth and a tileHeight above 0"},
      {"pattern matrix too large",
       R"({"kind": "path", "style": {"fill": {"color": {"kind": "pattern", "pattern": "P", "matrix": [1e4, 0, 0, 1, 0, 0]}}}})",
       "layers[0].art[0].style.fill.color.matrix[0]: out of range"},
  };
  for (const RefusedCase& refused : cases) {
    SCOPED_TRACE(refused.what);
    // Loading refuses the document as a whole: there is an error and no partly loaded document.
    const DocumentLoad load = LoadDocumentText(Document1(refused.art));
    EXPECT_EQ(load.document, nullptr);
    EXPECT_NE(load.error.find(refused.expected), std::string::npos) << load.error;
  }
  // The limits themselves are taken.
  const DocumentLoad full = LoadDocumentText(Document1(
      R"({"kind": "text", "runs": [{"characters": ")" + longText + R"(", )" + run +
      R"(}, {"characters": "y", )" + run + "}]}"));
  // Limits are inclusive, and the bytes of all runs are summed: 65534 + 1 = 65535 still loads.
  EXPECT_NE(full.document, nullptr) << full.error;
}

TEST_F(ComplexKindsTest, PrivateDrawingsStayOutOfTheDocumentOrderAndTheArtSuite) {
  std::vector<std::string> names;
  for (const Art* art = Doc().FirstInDocumentOrder(); art != nullptr; art = Doc().NextInDocumentOrder(*art))
    names.push_back(art->name);
  // "brush result" is listed after its holder, while "bar", "bars", "legend" and the tile's "dot"
  // are absent.
  EXPECT_EQ(names, (std::vector<std::string>{"words", "turned", "brush", "brush result", "patterned",
                                             "mesh", "chart"}));
  const platform::ArtSuite& arts = ArtSuiteTable();
  // The handle starts as a value that is not null, so a call that returned success without writing
  // to it would fail the check for null.
  platform::ArtHandle child = reinterpret_cast<platform::ArtHandle>(1);
  ASSERT_EQ(arts.GetArtFirstChild(Named("chart"), &child), kNoError);
  // A plug-in sees a chart as art without children: the call succeeds and gives null, although the
  // drawing exists in firstChild.
  EXPECT_EQ(child, nullptr);
  ASSERT_EQ(arts.GetArtFirstChild(Named("brush"), &child), kNoError);
  EXPECT_EQ(child, Named("brush result"));
  // Nothing is placed into a drawing or next to its art; text holds no art.
  platform::ArtHandle made = nullptr;
  EXPECT_EQ(arts.NewArt(platform::kArtTypePath, platform::kPlaceInsideOnTop, Named("chart"), &made),
            kBadParameterError);
  // The rule covers places beside art in a drawing as well as places inside its containers, so
  // holding a pointer into a drawing opens no way to change it.
  EXPECT_EQ(arts.NewArt(platform::kArtTypePath, platform::kPlaceAbove, InDrawing("bar"), &made),
            kBadParameterError);
  EXPECT_EQ(arts.DuplicateArt(Named("patterned"), platform::kPlaceInsideOnBottom, InDrawing("bars"), &made),
            kBadParameterError);
  EXPECT_EQ(arts.NewArt(platform::kArtTypePath, platform::kPlaceInsideOnTop, Named("words"), &made),
            kBadParameterError);
  // None of the four refused calls wrote a handle.
  EXPECT_EQ(made, nullptr);

  // Art sets find paths everywhere the plug-in can reach, never in a drawing or a tile.
  const platform::ArtSetSuite& sets = ArtSetSuiteTable();
  platform::ArtSetHandle set = nullptr;
  ASSERT_EQ(sets.NewArtSet(&set), kNoError);
  const platform::ArtCriterion paths{platform::kArtTypePath, 0, 0};
  ASSERT_EQ(sets.MatchingArtSet(&paths, 1, set), kNoError);
  std::int32_t count = 0;
  ASSERT_EQ(sets.CountArtSet(set, &count), kNoError);
  EXPECT_EQ(count, 2);  // brush result, patterned
  const platform::ArtCriterion generic{platform::kArtTypeGeneric, 0, 0};
  // The same set is used again. The count falls from 2 to 1, so matching replaces the contents of
  // a set and does not add to them.
  ASSERT_EQ(sets.MatchingArtSet(&generic, 1, set), kNoError);
  ASSERT_EQ(sets.CountArtSet(set, &count), kNoError);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(sets.DisposeArtSet(&set), kNoError);
}

TEST_F(ComplexKindsTest, CopiesCarryEveryPayloadAndCountAgainstTheTotals) {
  const std::size_t objects = Doc().ArtCount();
  const DocumentSnapshot before = TakeSnapshot(Doc());
  const platform::ArtSuite& arts = ArtSuiteTable();
  const Art* bars = InDrawing("bars");
  std::vector<platform::ArtHandle> sources, copies;
  // The order fixes the indexes used below: copies[0] is the text, 1 the plug-in art, 2 the mesh
  // and 3 the chart.
  for (const char* name : {"words", "brush", "mesh", "chart"}) sources.push_back(Named(name));
  for (platform::ArtHandle source : sources) {
    platform::ArtHandle copy = nullptr;
    ASSERT_EQ(arts.DuplicateArt(source, platform::kPlaceAbove, source, &copy), kNoError);
    copies.push_back(copy);
  }
  const Art& chartCopy = *Doc().FindArt(copies[3]);
  ASSERT_NE(chartCopy.firstChild, nullptr);
  // The copy has a drawing of its own. If the two shared one, disposing of the copy would take the
  // original's drawing with it.
  EXPECT_NE(chartCopy.firstChild, bars);
  EXPECT_EQ(chartCopy.firstChild->firstChild->name, "bar");
  EXPECT_EQ(Doc().FindArt(copies[1])->pluginName, "Brush");
  EXPECT_EQ(Doc().FindArt(copies[0])->text.runs.size(), 3u);
  EXPECT_EQ(Doc().FindArt(copies[2])->mesh.vertices.size(), 12u);
  // The text adds 1 object, the brush 2 with its result path, the mesh 1, and the chart 4: itself,
  // "bars", "bar" and "legend". Art in a private drawing counts although the document order skips
  // it.
  EXPECT_EQ(Doc().ArtCount(), objects + 1 + 2 + 1 + 4);
  EXPECT_EQ(Doc().TextByteTotal(), 18u);
  EXPECT_EQ(Doc().MeshVertexTotal(), 24u);
  // Disposal has to give back what each copy added, nested art included; a total left too high
  // would later refuse art that fits.
  for (platform::ArtHandle copy : copies) ASSERT_EQ(arts.DisposeArt(copy), kNoError);
  EXPECT_EQ(Doc().ArtCount(), objects);
  EXPECT_EQ(Doc().TextByteTotal(), 9u);
  EXPECT_EQ(Doc().TextRunTotal(), 3u);
  EXPECT_EQ(Doc().MeshVertexTotal(), 12u);
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(Doc())), "");
}

TEST_F(ComplexKindsTest, MeshesAndTextKeepTheirLimits) {
  Art* mesh = Named("mesh");
  MeshGrid grid = mesh->mesh;
  // With 11 vertices the list no longer matches the grid of 2 x 3 patches, and SetMesh refuses the
  // mismatch.
  grid.vertices.pop_back();
  EXPECT_EQ(Doc().SetMesh(*mesh, grid), kBadParameterError);
  // The kind of art is checked too: a mesh cannot be given to text art.
  EXPECT_EQ(Doc().SetMesh(*Named("words"), MeshGrid{}), kBadParameterError);
  EXPECT_EQ(mesh->mesh.vertices.size(), 12u);
  // A mesh as large as one may be, copied once, fills the document; one more copy does not fit.
  MeshGrid large;
  // Columns and rows count patches, and each direction has one vertex more: 1024 * 1024 = 1048576,
  // exactly the most one mesh may have.
  large.columns = 1023;
  large.rows = 1023;
  large.vertices.resize(1024u * 1024u);
  ASSERT_EQ(Doc().SetMesh(*mesh, std::move(large)), kNoError);
  Art* copy = nullptr;
  ASSERT_EQ(Doc().DuplicateArt(*mesh, platform::kPlaceAbove, *mesh, &copy), kNoError);
  // The two limits answer with different errors. Content that breaks the rules for one piece of
  // art is a bad parameter; a valid mesh that no longer fits into the document's total is out of
  // memory.
  EXPECT_EQ(Doc().DuplicateArt(*mesh, platform::kPlaceAbove, *mesh, &copy), platform::kOutOfMemoryError);
  TextContent text;
  text.runs.resize(kMaxTextRuns + 1);
  EXPECT_EQ(Doc().SetText(*Named("words"), text), kBadParameterError);
  // The refused content has not replaced the three runs.
  EXPECT_EQ(Named("words")->text.runs.size(), 3u);
}

platform::HostRect gTextRect{};
bool FakeTextBounds(const Art& text, platform::HostRect* bounds) {
  // False means that the text draws nothing, which ArtBounds must treat as art without geometry.
  if (text.text.runs.empty()) return false;
  *bounds = gTextRect;
  return true;
}

TEST_F(ComplexKindsTest, BoundsOfMeshesDrawingsResultArtAndText) {
  // The file sets the origin to [10, 20]; moving it to zero lets the expected numbers be read
  // straight from the coordinates in kComplex.
  Doc().SetOrigin({0, 0});
  // The curved tangents of vertex (1, 3) bulge the top edge above the vertices.
  const platform::HostRect mesh = ArtBounds(Doc(), *Named("mesh"));
  EXPECT_FLOAT_EQ(mesh.left, 0);
  EXPECT_FLOAT_EQ(mesh.right, 200);
  EXPECT_FLOAT_EQ(mesh.bottom, 0);
  // The tangents at v = 360 lift the edge, but the curve does not reach them. From (0, 300) to
  // (100, 300) it peaks at t = 2/3, 3 * 1/3 * 4/9 * 60 = 26.7 above the vertices, so about 326.7.
  // The limits 310 and 360 rule out bounds taken from the vertices alone and from the control
  // points.
  EXPECT_GT(mesh.top, 310);
  EXPECT_LT(mesh.top, 360);
  const platform::HostRect chart = ArtBounds(Doc(), *Named("chart"));
  // The bar spans 300 to 320 and 0 to 80. The legend, 2 pixels by 1 placed at (330, 90), spans 330
  // to 332 and 89 to 90. Their union is 300 to 332 and 0 to 90.
  EXPECT_EQ(chart.left, 300);
  EXPECT_EQ(chart.right, 332);
  EXPECT_EQ(chart.top, 90);
  EXPECT_EQ(chart.bottom, 0);
  const platform::HostRect brush = ArtBounds(Doc(), *Named("brush"));
  EXPECT_EQ(brush.right, 40);
  EXPECT_EQ(brush.top, 30);

  // Text has geometry only through the text service, reported like any other art.
  TextBoundsService& service = TheLibraryServices().textBounds;
  // The service is a reference into the shared table, so the assignments below act on the whole
  // process and need this copy to undo them.
  const TextBoundsService saved = service;
  service = nullptr;
  EXPECT_EQ(ArtBounds(Doc(), *Named("words")).right, 0);
  service = FakeTextBounds;
  gTextRect = {100, 230, 180, 195};
  Doc().SetOrigin({10, 20});
  const platform::HostRect words = ArtBounds(Doc(), *Named("words"));
  // ArtBounds subtracts the ruler origin from what the service reports: 100 - 10 = 90 across and
  // 230 - 20 = 210 up. A service that did so itself would shift the text twice.
  EXPECT_EQ(words.left, 90);
  EXPECT_EQ(words.top, 210);
  EXPECT_EQ(words.right, 170);
  EXPECT_EQ(words.bottom, 175);
  EXPECT_EQ(ArtBounds(Doc(), *Named("turned")).right, 0);  // no runs: nothing drawn
  // The checks since the service was replaced are EXPECTs, which carry on after a failure, so this
  // line is reached. An ASSERT failing in between would leave the fake in place for later tests.
  service = saved;
}

TEST_F(ComplexKindsTest, PatternPaintKeepsItsMatrixThroughThePathStyleSuite) {
  const platform::PathStyleSuite& styles = PathStyleSuiteTable();
  const DocumentSnapshot before = TakeSnapshot(Doc());
  platform::PathStyle style{};
  ASSERT_EQ(styles.GetPathStyle(Named("patterned"), &style), kNoError);
  EXPECT_EQ(style.fill.color.kind, platform::kColorPattern);
  EXPECT_EQ(style.fill.color.value.pattern.pattern, Doc().Patterns()[0].get());
  // Setting the style just read must change nothing, and the snapshot shows that the fill keeps
  // its matrix [2, 0, 0, 2, 30, 40].
  ASSERT_EQ(styles.SetPathStyle(Named("patterned"), &style), kNoError);
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(Doc())), "");
  // Another pattern starts untransformed.
  style.fill.color.value.pattern.pattern = Doc().Patterns()[1].get();
  ASSERT_EQ(styles.SetPathStyle(Named("patterned"), &style), kNoError);
  // The old matrix belonged to "Dots". With "Empty" as the fill, tx falls from 30 to 0, so the
  // matrix is kept only while the pattern stays the same.
  EXPECT_EQ(std::get<PatternPaint>(Named("patterned")->style.fill).matrix.tx, 0.0f);
}

}  // namespace
}  // namespace zelta::host
