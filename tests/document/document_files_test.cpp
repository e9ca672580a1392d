// Document files: every example loads and survives a write and a reload unchanged; malformed
// or unsupported documents are refused with a message that says where and what.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <fstream>
#include <string>
#include <vector>

#include "host/document/document_limits.h"
#include "host/document/document_loader.h"
#include "host/document/document_snapshot.h"
#include "host/document/document_writer.h"
#include "tests/document/document_fixture.h"

namespace zelta::host {
namespace {

// Loads documents from files and from text, then checks either what the writer and the snapshots
// give back or what the refusal message says. The round trip tests draw their input from the
// examples folder, which SourceFile finds through an environment variable or else the current
// directory. The other tests build their JSON themselves, through a few helpers that put art into
// one layer. Tables of RefusedCase run through LoadDocumentText, and the same helpers serve texts
// exactly at a limit and one past it, so both sides of those limits are held. The tests share no
// state; the one that writes files removes its folder at the end.
std::vector<std::filesystem::path> ExampleFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(SourceFile("examples")))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  return files;
}

TEST(DocumentFiles, EveryExampleLoadsAndRoundTripsThroughTheWriter) {
  const std::vector<std::filesystem::path> files = ExampleFiles();
  // Over an empty list the loop below would pass without checking a single document, so a minimum
  // number of examples is demanded first.
  ASSERT_GE(files.size(), 5u);
  for (const auto& file : files) {
    // Names the file in every failure inside this turn of the loop. The ASSERT checks leave the
    // whole test, so the first example that fails to load also ends the run over the rest.
    SCOPED_TRACE(file.string());
    const DocumentLoad first = LoadDocumentFile(file);
    ASSERT_NE(first.document, nullptr) << first.error;
    EXPECT_GT(first.document->LayerCount(), 0);
    const std::string written = DocumentToText(*first.document);
    // Text has no path of its own, so the folder of the example is handed over beside it.
    const DocumentLoad second = LoadDocumentText(written, file.parent_path());
    ASSERT_NE(second.document, nullptr) << second.error;
    EXPECT_EQ(DescribeDifferences(TakeSnapshot(*first.document), TakeSnapshot(*second.document)),
              "");
    // Writing the reloaded document must give the same bytes again. This also catches a value that
    // changes its written form on the way, even where the snapshots above agree.
    EXPECT_EQ(DocumentToText(*second.document), written);
  }
}

TEST(DocumentFiles, EveryExampleLoadsBackFromItsCompactText) {
  for (const auto& file : ExampleFiles()) {
    SCOPED_TRACE(file.string());
    const DocumentLoad first = LoadDocumentFile(file);
    ASSERT_NE(first.document, nullptr) << first.error;
    const std::string compact = DocumentToCompactText(*first.document);
    // The first line break found must be the last character, so there is exactly one, at the end.
    // With no line break at all find gives npos and the check fails.
    EXPECT_EQ(compact.find('\n'), compact.size() - 1);  // one line
    const DocumentLoad second = LoadDocumentText(compact, file.parent_path());
    ASSERT_NE(second.document, nullptr) << second.error;
    EXPECT_EQ(DescribeDifferences(TakeSnapshot(*first.document), TakeSnapshot(*second.document)),
              "");
    // Both documents go through the indented writer here, because the compact text itself differs
    // from it in layout and could not be compared.
    EXPECT_EQ(DocumentToText(*second.document), DocumentToText(*first.document));
  }
}

TEST(DocumentFiles, ExamplesTogetherUseEveryArtAndColourKind) {
  // Both sets gather over all the files, so no single example has to use everything.
  std::set<std::int16_t> artTypes;
  std::set<std::size_t> colorKinds;
  for (const auto& file : ExampleFiles()) {
    const DocumentLoad load = LoadDocumentFile(file);
    ASSERT_NE(load.document, nullptr) << load.error;
    const Document& document = *load.document;
    for (const Art* art = document.FirstInDocumentOrder(); art != nullptr;
         art = document.NextInDocumentOrder(*art)) {
      artTypes.insert(art->type);
      if (IsPathType(art->type)) {
        // The fill variant holds some alternative even when nothing is painted with it. Only
        // painted colours count, otherwise a default colour would stand in for a kind that no
        // example really uses.
        if (art->style.fillPaint) colorKinds.insert(art->style.fill.index());
        if (art->style.strokePaint) colorKinds.insert(art->style.stroke.index());
      }
    }
  }
  // These totals are exact: a new kind of art or colour that an example starts to use raises the
  // number here as well.
  EXPECT_EQ(artTypes.size(), 12u);
  EXPECT_EQ(colorKinds.size(), 6u);
}

TEST(DocumentFiles, WriterKeepsFloatsShortAndExact) {
  const DocumentLoad load = LoadDocumentText(R"({"version": 1, "origin": [0.1, -2.5e-3],
      "layers": [{"art": [{"kind": "path", "segments": [[123.456, 0.3]]}]}]})");
  ASSERT_NE(load.document, nullptr) << load.error;
  const std::string text = DocumentToText(*load.document);
  // The comma is part of the search. A float widened to double before printing would come out as
  // 0.10000000149011612, which contains "0.1" but not "0.1,".
  EXPECT_NE(text.find("0.1,"), std::string::npos) << text;
  EXPECT_NE(text.find("-0.0025"), std::string::npos) << text;
  EXPECT_NE(text.find("123.456"), std::string::npos) << text;
  // Compared with the float literal: the double 0.1 is a different number and would not equal the
  // stored float.
  EXPECT_EQ(load.document->Origin().h, 0.1f);
}

TEST(DocumentFiles, FileMessagesNameTheFile) {
  // The seed gtest holds for the run is part of the folder name, which keeps separate runs from
  // easily meeting in one folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zelta-document-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "broken.json";
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before it is loaded. In its second line the bracket stands in column 12 and the stray
  // brace in column 13, the place the message must give.
  std::ofstream(file) << "{\"version\": 1,\n \"layers\": [}";
  const DocumentLoad load = LoadDocumentFile(file);
  EXPECT_EQ(load.document, nullptr);
  EXPECT_NE(load.error.find("broken.json: line 2, column 13: syntax error"), std::string::npos) << load.error;
  const DocumentLoad missing = LoadDocumentFile(folder / "missing.json");
  EXPECT_NE(missing.error.find("missing.json: cannot be opened"), std::string::npos);
  // The checks above are EXPECTs, so this line is reached even when one of them fails.
  std::filesystem::remove_all(folder);
}

// Joins count copies of piece with nothing between them. The count is unsigned: callers that pass
// "count - 1" need a count of at least 1, since 0 would wrap to a huge number.
std::string Repeat(std::string_view piece, std::size_t count) {
  std::string text;
  text.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// The argument is the inside of the art array, one object or several separated by commas. It lands
// in the first layer, which is why the expected messages start with layers[0].art.
std::string WithArt(std::string_view art) {
  return R"({"version": 1, "layers": [{"name": "L", "art": [)" + std::string(art) + "]}]}";
}

// Opens levels - 1 groups, puts a childless group in the middle and closes as many again.
// NestedGroups(3) gives two groups with an art array around one without. It needs levels of at
// least 1.
std::string NestedGroups(int levels) {
  return WithArt(Repeat(R"({"kind": "group", "art": [)", levels - 1) + R"({"kind": "group"})" +
                 Repeat("]}", levels - 1));
}

// The first group stands alone and each further one brings its own leading comma, so ManyGroups(3)
// is one group followed by two repeats.
std::string ManyGroups(std::size_t count) {
  std::string art = R"({"kind": "group"})";
  art += Repeat(R"(,{"kind": "group"})", count - 1);
  return WithArt(art);
}

std::string PathWithSegments(std::size_t count) {
  std::string segments = "[0, 0]" + Repeat(", [1, 1]", count - 1);
  return WithArt(R"({"kind": "path", "segments": [)" + segments + "]}");
}

// One row of a refusal table: the label for the trace, the document text, and the message.
// Depending on the test, expected is a part of the message or the whole of it.
struct RefusedCase {
  const char* what;
  std::string text;
  const char* expected;
};

TEST(DocumentFiles, RefusedDocumentsSayWhereAndWhat) {
  // The fragment ends in "],". Cases that need a second gradient cut these two characters off,
  // append another entry and close the array themselves.
  const std::string gradient =
      R"("gradients": [{"name": "G", "stops": [{"ramp": 0, "color": {"kind": "grey", "grey": 0}}]}],)";
  // Positions and indices can be counted from the texts. The overflowing 1e999 fills columns 27 to
  // 31 and is reported at its last character; the unterminated text has 13 characters and fails at
  // column 14. Index 100000 is the 100001st object. The deep art case has 65 levels of groups but
  // only 4 + 64 * 2 + 1 = 133 nested brackets, below the 160 of the bracket limit, so it does
  // reach the art check.
  const std::vector<RefusedCase> cases = {
      {"empty file", "", "the document is empty"},
      {"only white space", " \n\t ", "the document is empty"},
      {"syntax", "{\n  \"version\": 1,\n  \"layers\": [}\n", "line 3, column 14: syntax error"},
      {"unterminated", "{\"version\": 1", "line 1, column 14: syntax error"},
      {"NaN is no JSON", R"({"version": 1, "origin": [NaN, 0], "layers": []})",
       "line 1, column 27: syntax error while parsing value - invalid literal"},
      {"number beyond double", R"({"version": 1, "origin": [1e999, 0], "layers": []})",
       "line 1, column 31: number overflow parsing '1e999'"},
      {"huge coordinate", R"({"version": 1, "origin": [1e300, 0], "layers": []})",
       "origin[0]: out of range: 1e+300 is not within -800000 to 800000"},
      {"coordinate just beyond the limit", WithArt(R"({"kind": "path", "segments": [[0, -800000.5]]})"),
       "layers[0].art[0].segments[0][1]: out of range"},
      {"deep brackets", Repeat("[", 100000), "line 1, column 161: nested deeper than 160 levels"},
      {"deep art", NestedGroups(kMaxArtNesting + 1), "art nested deeper than 64 levels"},
      {"too many objects", ManyGroups(kMaxArtObjects + 1),
       "layers[0].art[100000]: more than 100000 art objects in the document"},
      {"too many segments", PathWithSegments(kMaxSegmentsPerPath + 1),
       "layers[0].art[0].segments: more than 32767 segments in a path"},
      {"not an object", "[]", "document: must be an object"},
      {"missing version", R"({"layers": []})", "document: missing key \"version\""},
      {"later version", R"({"version": 2, "layers": []})", "version: unsupported version 2"},
      {"unknown key", R"({"version": 1, "layers": [], "layer": []})", "document: unknown key \"layer\""},
      {"duplicate key", WithArt(R"({"kind": "path", "closed": true, "closed": false})"),
       "layers[0].art[0]: duplicate key \"closed\""},
      {"unknown art kind", WithArt(R"({"kind": "circle"})"),
       "layers[0].art[0].kind: unknown art kind \"circle\""},
      {"unknown colour kind",
       WithArt(R"({"kind": "path", "style": {"fill": {"color": {"kind": "cmyk"}}}})"),
       "layers[0].art[0].style.fill.color.kind: unknown colour kind \"cmyk\""},
      {"missing gradient",
       WithArt(R"({"kind": "path", "style": {"fill": {"color": {"kind": "gradient", "gradient": "Sky"}}}})"),
       "layers[0].art[0].style.fill.color.gradient: no gradient is named \"Sky\""},
      {"missing custom colour",
       WithArt(R"({"kind": "path", "style": {"stroke": {"color": {"kind": "custom", "customColor": "Ink"}}}})"),
       "style.stroke.color.customColor: no custom colour is named \"Ink\""},
      {"wrong type", WithArt(R"({"kind": "path", "closed": "yes"})"),
       "layers[0].art[0].closed: must be true or false"},
      {"point of three numbers", WithArt(R"({"kind": "path", "segments": [[1, 2, 3]]})"),
       "segments[0]: must be an array [x, y]"},
      {"tint above one",
       R"({"version": 1, "customColors": [{"name": "C", "kind": "rgb", "red": 1, "green": 0, "blue": 0}],)"
       R"("layers": [{"art": [{"kind": "path", "style": {"fill": {"color": {"kind": "custom", "customColor": "C", "tint": 1.5}}}}]}]})",
       "fill.color.tint: out of range: 1.5 is not within 0 to 1"},
      {"negative stroke width",
       WithArt(R"({"kind": "path", "style": {"stroke": {"color": {"kind": "grey", "grey": 1}, "width": -1}}})"),
       "style.stroke.width: out of range"},
      {"gradient stop painted with a gradient",
       R"({"version": 1, "gradients": [{"name": "G", "stops": [{"ramp": 0, "color": {"kind": "gradient", "gradient": null}}]}], "layers": []})",
       "gradients[0].stops[0].color.kind: a gradient stop cannot hold a gradient colour"},
      {"two gradients of one name",
       "{\"version\": 1, " + gradient.substr(0, gradient.size() - 2) + R"(, {"name": "G", "stops": []}], "layers": []})",
       "gradients[1].name: a second gradient named \"G\""},
      {"compound path holding a group",
       WithArt(R"({"kind": "compoundPath", "art": [{"kind": "group"}]})"),
       "layers[0].art[0].art[0].kind: a compound path holds paths only, not \"group\""},
      {"content of placed art", WithArt(R"({"kind": "placed", "image": "a.png"})"),
       "layers[0].art[0]: \"image\" of placed art is not supported yet"},
      {"artboard of zero width", R"({"version": 1, "artboard": {"width": 0, "height": 10}, "layers": []})",
       "artboard.width: out of range"},
      {"gradient without stops",
       "{\"version\": 1, " + gradient.substr(0, gradient.size() - 2) + R"(, {"name": "H", "stops": []}], "layers": []})",
       "gradients[1].stops: a gradient needs at least one stop"},
  };
  for (const RefusedCase& refused : cases) {
    SCOPED_TRACE(refused.what);
    const DocumentLoad load = LoadDocumentText(refused.text);
    EXPECT_EQ(load.document, nullptr);
    // Only a part has to match, so a row may leave out the front of a long path, such as
    // "segments[0]: must be an array [x, y]".
    EXPECT_NE(load.error.find(refused.expected), std::string::npos) << load.error;
  }
}

// Numbers keep the kinds JSON gives them: a whole number written with a fraction or an
// exponent is no integer, and one beyond 64 bits neither; of several unknown keys the first
// in byte order is named, wherever the text has it.
TEST(DocumentFiles, RefusalsFollowTheNumberKindsAndTheKeyOrder) {
  // Takes the number as text, because its spelling is what these cases are about: 1.0 and 1 would
  // be the same C++ value.
  const auto withPageView = [](std::string_view pageView) {
    return R"({"version": 1, "artboard": {"width": 10, "height": 10, "pageView": )" +
           std::string(pageView) + R"(}, "layers": []})";
  };
  // 18446744073709551615 is 2^64 - 1, still an integer, so it fails by range only; one more no
  // longer counts as an integer. The same holds one below -2^63. "Beta" is named although it comes
  // last in the text, since capitals sort before small letters in byte order. The escape in the
  // raw string reaches the loader as written, and the message shows the decoded word.
  const std::vector<RefusedCase> cases = {
      {"fraction", withPageView("1.0"), "artboard.pageView: must be an integer"},
      {"exponent", withPageView("1e2"), "artboard.pageView: must be an integer"},
      {"beyond 64 bits", withPageView("18446744073709551616"), "artboard.pageView: must be an integer"},
      {"below 64 bits", withPageView("-9223372036854775809"), "artboard.pageView: must be an integer"},
      {"largest unsigned", withPageView("18446744073709551615"),
       "artboard.pageView: out of range: 18446744073709551615 is not within 0 to 32767"},
      {"negative", withPageView("-5"), "artboard.pageView: out of range: -5 is not within 0 to 32767"},
      {"unknown keys", R"({"zeta": 1, "version": 1, "layers": [], "alpha": 2, "Beta": 3})",
       "document: unknown key \"Beta\""},
      {"not supported keys", WithArt(R"({"kind": "textRun", "runs": [], "characters": 2})"),
       "layers[0].art[0]: \"characters\" of textRun art is not supported yet"},
      {"escaped kind", WithArt(R"({"kind": "\u0063ircle"})"),
       "layers[0].art[0].kind: unknown art kind \"circle\""},
  };
  for (const RefusedCase& refused : cases) {
    SCOPED_TRACE(refused.what);
    const DocumentLoad load = LoadDocumentText(refused.text);
    EXPECT_EQ(load.document, nullptr);
    // Here the whole message must match, so added words or a longer path fail too.
    EXPECT_EQ(load.error, refused.expected);
  }
  // Minus zero written without a fraction still counts as an integer and lies within 0 to 32767.
  const DocumentLoad zero = LoadDocumentText(withPageView("-0"));
  ASSERT_NE(zero.document, nullptr) << zero.error;
  EXPECT_EQ(zero.document->Setup().pageView, 0);
}

TEST(DocumentFiles, LimitsThemselvesAreAccepted) {
  // The counterparts of the refused sizes: the same helpers with exactly the limit instead of one
  // more. The coordinates -800000 and 800000 show that both ends of the range belong to it.
  for (const std::string& text : {NestedGroups(kMaxArtNesting), ManyGroups(kMaxArtObjects),
                                  PathWithSegments(kMaxSegmentsPerPath),
                                  WithArt(R"({"kind": "path", "segments": [[-800000, 800000]]})")}) {
    const DocumentLoad load = LoadDocumentText(text);
    EXPECT_NE(load.document, nullptr) << load.error;
  }
}

}  // namespace
}  // namespace zelta::host
