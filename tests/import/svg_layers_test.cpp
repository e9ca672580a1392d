// An SVG's top-level groups (Inkscape's layers among them) and the runs of art between them
// become host layers.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <variant>
#include <vector>

#include "host/document/art.h"
#include "host/document/document.h"
#include "importer/gzip_inflate.h"
#include "importer/import_file.h"
#include "importer/svg_layers.h"
#include "platform/error_codes.h"
#include "tests/support/image_files.h"
#include "tests/support/temporary_folder.h"

namespace zelta::importer {
namespace {

// Left open on purpose: each test appends its own elements and the closing svg tag. The inkscape
// prefix is declared here because a namespace-aware parser needs it to resolve attributes such as
// inkscape:label.
const std::string kSvgStart =
    "<svg xmlns='http://www.w3.org/2000/svg' xmlns:inkscape='http://www.inkscape.org/namespaces/inkscape' "
    "xmlns:xlink='http://www.w3.org/1999/xlink' width='100' height='100'>";

// A square filled in a colour that tells the layers apart: red, green or blue at level / 255.
std::string Square(int x, const char* color) {
  // Only x varies, so squares placed 10 apart never overlap: x=10 covers 10 to 15 and the next
  // starts at 20.
  return "<rect x='" + std::to_string(x) + "' y='10' width='5' height='5' fill='" + color + "'/>";
}

// The fills of a layer's paths, topmost first, as "r,g,b" in 8-bit levels; raster art as
// "raster".
void CollectFills(const host::Art* art, std::vector<std::string>& fills) {
  // Walks siblings through next and descends through firstChild, so a group adds no entry of its
  // own, only those of the art inside it. A null pointer, as for an empty layer, adds nothing.
  for (; art != nullptr; art = art->next) {
    if (art->type == platform::kArtTypeRaster) fills.push_back("raster");
    // Clip paths are left out because they bound other art instead of painting a fill. For other
    // paths std::get throws unless the fill is a ThreeColor, so an unexpected kind of paint fails
    // the test.
    if (art->type == platform::kArtTypePath && !art->style.clip) {
      const auto color = std::get<platform::ThreeColor>(art->style.fill);
      // Adding 0.5 rounds to the nearest level. Level 1 is stored as about 0.00392, and a product
      // just under 1 would otherwise be truncated to 0.
      const auto level = [](float value) { return std::to_string(static_cast<int>(value * 255.0f + 0.5f)); };
      fills.push_back(level(color.red) + "," + level(color.green) + "," + level(color.blue));
    }
    CollectFills(art->firstChild, fills);
  }
}

// What a test compares for one layer. The defaulted equality covers name, visibility and fills in
// order, so one EXPECT_EQ on a vector checks the whole layer stack.
struct LayerSeen {
  std::string name;
  bool visible = true;
  std::vector<std::string> fills;
  bool operator==(const LayerSeen&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. A hidden
// layer with two green squares prints as "Notes" hidden { 0,255,0 0,255,0 }.
void PrintTo(const LayerSeen& layer, std::ostream* out) {
  *out << '"' << layer.name << '"' << (layer.visible ? "" : " hidden") << " {";
  for (const std::string& fill : layer.fills) *out << ' ' << fill;
  *out << " }";
}

// The document's layers, topmost first.
std::vector<LayerSeen> Layers(const host::Document& document) {
  std::vector<LayerSeen> layers;
  for (std::int32_t index = 0; index < document.LayerCount(); ++index) {
    const host::Layer& layer = *document.LayerAt(index);
    LayerSeen seen{layer.name, layer.visible, {}};
    // Fills are collected whether or not the layer is visible, which lets the tests check that
    // hidden layers keep their art.
    CollectFills(layer.firstArt, seen.fills);
    layers.push_back(std::move(seen));
  }
  return layers;
}

// Compresses everything in a single deflate call, which works only because the output buffer is
// sized for the worst case beforehand.
std::string Gzipped(const std::string& bytes) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own
  // zlib wrapper.
  EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
  // zlib declares next_in without const by default, though deflate only reads from it, hence the
  // const_cast.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  // The buffer was larger than needed, so it is cut to the bytes written. Otherwise zero padding
  // would follow the gzip trailer.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

class SvgLayers : public host::testing::TemporaryFolderTest {
 protected:
  // Goes through a real file in the test's temporary folder, so the importer sees the name and
  // extension, and relative references in the SVG can find files placed in folder_ earlier.
  ImportResult Import(const std::string& name, const std::string& bytes) {
    WriteText(folder_ / name, bytes);
    return ImportFile(folder_ / name, 1);
  }
};

// Built from kSvgStart during static initialization, so it must stay below it in this file. The
// defs and metadata elements are there to show that they produce no layer.
const std::string kInkscapeDrawing =
    kSvgStart +
    "<defs><linearGradient id='unused'><stop offset='0' stop-color='red'/></linearGradient></defs>"
    "<metadata>made by hand</metadata>"
    "<g inkscape:groupmode='layer' id='layer1' inkscape:label='Background'>" + Square(10, "#ff0000") + "</g>"
    "<g inkscape:groupmode='layer' id='layer2' inkscape:label='Notes' style='opacity:1;display:none'>" +
    Square(20, "#00ff00") + Square(30, "#00ff00") + "</g>"
    "<g inkscape:groupmode='layer' id='layer3' inkscape:label='Ink'>" + Square(40, "#0000ff") + "</g></svg>";

TEST_F(SvgLayers, InkscapeLayersBecomeHostLayersTopmostDrawnLastAndHiddenOnesKeepTheirArt) {
  // The reverse of document order: Background is written first, so it is painted first and ends up
  // at the bottom.
  const std::vector<LayerSeen> expected = {
      {"Ink", true, {"0,0,255"}},
      {"Notes", false, {"0,255,0", "0,255,0"}},
      {"Background", true, {"255,0,0"}},
  };
  // Plain and gzipped forms of the same drawing must give identical layers. Both pairs need the
  // same type, a C string and a std::string, for the list to be deduced.
  for (const auto& [name, bytes] : {std::pair{"drawing.svg", kInkscapeDrawing},
                                    std::pair{"drawing.svgz", Gzipped(kInkscapeDrawing)}}) {
    const ImportResult result = Import(name, bytes);
    ASSERT_NE(result.document, nullptr) << name << ": " << result.error;
    EXPECT_EQ(Layers(*result.document), expected) << name;
  }
}

TEST_F(SvgLayers, GroupsWithoutIdsAndTheRunsOfArtBetweenGroupsAreLayersOfTheirOwn) {
  // Ids that must not be taken for the layers': one like the importer's own, a repeated one
  // and one librsvg would read as a reference to another file.
  const ImportResult result =
      Import("mixed.svg", kSvgStart + "<defs><rect id='zelta-layer-1' width='5' height='5'/></defs>" +
                              Square(10, "#010000") + "<title>loose</title>" + Square(20, "#020000") +
                              "<g><use href='#zelta-layer-1' x='30' y='10' fill='#030000'/></g>"
                              "<g id='twice'>" + Square(40, "#040000") + "</g>"
                              "<g id='twice'>" + Square(50, "#050000") + "</g>"
                              "<circle id='dot' cx='60' cy='60' r='3' fill='#060000'/>"
                              "<g id='a#b'>" + Square(70, "#070000") + "</g>"
                              "<style>rect { stroke: none }</style></svg>");
  ASSERT_NE(result.document, nullptr) << result.error;
  // Numbers in default names count every layer in document order, named ones included: the two
  // loose squares are 1, the group with the use element 2, the two "twice" groups 3 and 4, the
  // circle 5. The title between the squares does not split their run, and the defs and style
  // elements form no layer. A run takes no name from its element's id, so "dot" does not appear.
  const std::vector<LayerSeen> expected = {
      {"a#b", true, {"7,0,0"}},     {"Layer 5", true, {"6,0,0"}}, {"twice", true, {"5,0,0"}},
      {"twice", true, {"4,0,0"}},   {"Layer 2", true, {"3,0,0"}}, {"Layer 1", true, {"2,0,0", "1,0,0"}},
  };
  EXPECT_EQ(Layers(*result.document), expected);
}

TEST_F(SvgLayers, HiddenGroupsInEveryFormAreHiddenLayersWithTheirArt) {
  struct Case {
    std::string attributes;
    bool visible;
  };
  // Covers spacing, letter case and !important in style, and a semicolon inside a quoted font
  // name, which must not end the declaration. The last two cases are visible because style
  // outranks the display attribute and a later declaration overrides an earlier one.
  const std::vector<Case> cases = {
      {"display='none'", false},
      {"style='fill:#ff0000 ; DISPLAY : None !important'", false},
      {"visibility='hidden'", false},
      {"style=\"visibility:collapse;font-family:'a;b'\"", false},
      {"display='none' style='display:inline'", true},
      {"style='display:none;display:block'", true},
  };
  for (const Case& testCase : cases) {
    const ImportResult result =
        Import("hidden.svg", kSvgStart + "<g id='only' " + testCase.attributes + ">" + Square(10, "#ff0000") +
                                 "</g></svg>");
    ASSERT_NE(result.document, nullptr) << testCase.attributes << ": " << result.error;
    const std::vector<LayerSeen> expected = {{"only", testCase.visible, {"255,0,0"}}};
    EXPECT_EQ(Layers(*result.document), expected) << testCase.attributes;
  }
}

TEST_F(SvgLayers, WithoutATopLevelGroupTheDrawingIsOneLayer) {
  // Both bodies paint two squares. In the second, one sits in a group under a link and the other
  // is defined in defs and painted only through the use element.
  const std::vector<std::string> bodies = {
      Square(10, "#ff0000") + Square(20, "#00ff00"),
      // Groups below the top level do not count.
      "<a href='#x'><g>" + Square(10, "#ff0000") + "</g></a><defs><g id='s'>" + Square(0, "#0000ff") +
          "</g></defs><use href='#s' x='20'/>",
  };
  for (const std::string& body : bodies) {
    const ImportResult result = Import("flat.svg", kSvgStart + body + "</svg>");
    ASSERT_NE(result.document, nullptr) << body << ": " << result.error;
    const std::vector<LayerSeen> layers = Layers(*result.document);
    // Stops the test on a wrong count, so layers[0] below is never read from an empty vector.
    ASSERT_EQ(layers.size(), 1u) << body;
    EXPECT_EQ(layers[0].name, "Layer 1");
    EXPECT_EQ(layers[0].fills.size(), 2u) << body;
  }
}

TEST_F(SvgLayers, TheChangedCopyStillFindsImagesBesideTheFile) {
  testing::JpegImage image;
  image.width = 2;
  image.height = 2;
  // Three samples for each of the 2 x 2 pixels make 12.
  image.samples.assign(12, 200);
  testing::WriteFile(folder_ / "photo.jpg", testing::EncodeJpeg(image));
  // The group has no id, so librsvg reads a copy that gives it one.
  const ImportResult result =
      Import("photo.svg", kSvgStart + "<g inkscape:label='Photo'><image href='photo.jpg' width='50' height='50'/></g>" +
                              Square(60, "#ff0000") + "</svg>");
  ASSERT_NE(result.document, nullptr) << result.error;
  // The "raster" entry shows that the relative href still resolved against the SVG's own folder.
  // The square is "Layer 2" because the group already took the first position.
  const std::vector<LayerSeen> expected = {{"Layer 2", true, {"255,0,0"}}, {"Photo", true, {"raster"}}};
  EXPECT_EQ(Layers(*result.document), expected);
}

TEST_F(SvgLayers, LongLabelsAreCutAtACharacterAndTooManyLayersGiveOne) {
  std::string label;
  for (int count = 0; count < 200; ++count) label += "\xC3\xA9";  // é, two bytes
  const ImportResult labelled =
      Import("long.svg", kSvgStart + "<g inkscape:label='" + label + "'>" + Square(10, "#ff0000") + "</g></svg>");
  ASSERT_NE(labelled.document, nullptr) << labelled.error;
  // The label is 400 bytes long. 254 bytes hold 127 whole characters, while an odd length such as
  // 255 would leave half of the next one.
  EXPECT_EQ(labelled.document->LayerAt(0)->name, label.substr(0, 254));

  // More groups than the host has layers: the file is drawn as it stands onto one layer, so
  // a hidden group stays hidden.
  std::string groups = "<g style='display:none'>" + Square(20, "#0000ff") + "</g>";
  // Empty groups count too: one hidden group, these 1000 and the visible one make 1002.
  for (int count = 0; count < 1000; ++count) groups += "<g/>";
  const ImportResult many = Import("many.svg", kSvgStart + groups + "<g>" + Square(10, "#ff0000") + "</g></svg>");
  ASSERT_NE(many.document, nullptr) << many.error;
  // The blue square is absent because on this path hidden art is not drawn, unlike in a layered
  // import, where it is kept on a hidden layer.
  const std::vector<LayerSeen> expected = {{"Layer 1", true, {"255,0,0"}}};
  EXPECT_EQ(Layers(*many.document), expected);
  // Calling front() on an empty vector is undefined, so the test must stop here when there is no
  // warning.
  ASSERT_FALSE(many.warnings.empty());
  EXPECT_EQ(many.warnings.front(),
            "the SVG has 1002 layers (top-level groups and the runs of art between them), more than the host's 1000: "
            "all of it was read onto one layer");
}

// Read without librsvg, which keeps every entity declaration's value to the end of the process.
TEST_F(SvgLayers, EntitiesAreReplacedButExternalOnesNeverRead) {
  // The file really exists, so the absence of its text from the result shows that the entity was
  // not followed, not that there was nothing to read.
  WriteText(folder_ / "secret.txt", "do not read");
  // The root is in the SVG namespace only once ns_svg is replaced, and the circle exists only once
  // dot is, so finding two layers depends on both internal entities being expanded.
  const std::string svg = "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY ns_svg 'http://www.w3.org/2000/svg'>"
                          "<!ENTITY dot \"<circle r='1'/>\"><!ENTITY secret SYSTEM 'file://" +
                          (folder_ / "secret.txt").string() +
                          "'>]><svg xmlns='&ns_svg;' width='10' height='10'><g id='Layer_1'><text>&secret;</text></g>"
                          "&dot;</svg>";
  const SvgLayerPlan plan = PlanSvgLayers(svg);
  ASSERT_EQ(plan.layers.size(), 2u);
  EXPECT_EQ(plan.layers[0].name, "Layer_1");
  EXPECT_EQ(plan.layers[0].id, "Layer_1");
  EXPECT_EQ(plan.layers[1].name, "Layer 2");
  // A changed copy is needed because the circle has no id, while the group keeps its existing one.
  ASSERT_TRUE(plan.altered);
  // The id written into the copy must equal the one in the plan, since that is what ties the layer
  // to its element.
  EXPECT_NE(plan.altered->find("<circle r=\"1\" id=\"" + plan.layers[1].id + "\"/>"), std::string::npos) << *plan.altered;
  EXPECT_EQ(plan.altered->find("do not read"), std::string::npos) << *plan.altered;
}

TEST_F(SvgLayers, DamagedOrOverlongCompressedSvgIsRefused) {
  const std::string compressed = Gzipped(kInkscapeDrawing);
  // The limit is inclusive: exactly the drawing's size succeeds, and one byte less is refused
  // below. Index 0 of the result holds the inflated text, index 1 an error message.
  const auto whole = GzipInflate(compressed, kInkscapeDrawing.size());
  ASSERT_EQ(whole.index(), 0u) << std::get<1>(whole);
  EXPECT_EQ(std::get<0>(whole), kInkscapeDrawing);
  const auto over = GzipInflate(compressed, kInkscapeDrawing.size() - 1);
  ASSERT_EQ(over.index(), 1u);
  EXPECT_EQ(std::get<1>(over), "the compressed SVG holds more than " + std::to_string(kInkscapeDrawing.size() - 1) +
                                   " bytes");

  const ImportResult cut = Import("cut.svgz", compressed.substr(0, compressed.size() / 2));
  EXPECT_EQ(cut.document, nullptr);
  EXPECT_EQ(cut.error, "the compressed SVG ends too early");
  std::string damaged = compressed;
  // A gzip header without optional fields is 10 bytes, so byte 12 lies in the deflate data. XOR
  // with a nonzero value is certain to change it.
  damaged[12] = static_cast<char>(damaged[12] ^ 0x5a);
  const ImportResult broken = Import("broken.svgz", damaged);
  EXPECT_EQ(broken.document, nullptr);
  // Only the common part of the message is checked, as the exact wording may depend on where
  // inflating notices the damage.
  EXPECT_NE(broken.error.find("the compressed SVG"), std::string::npos) << broken.error;
}

}  // namespace
}  // namespace zelta::importer
