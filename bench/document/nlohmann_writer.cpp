// The document writer as it was before it wrote text directly, kept for the writer
// benchmark's comparison only: the whole document is built as an nlohmann::ordered_json tree
// (a heap node per value, a vector of members per object), which is then dumped and
// destroyed. Keys, order and omitted defaults are those of host/document's writer.
#include "bench/document/nlohmann_writer.h"

#include <charconv>
#include <system_error>

#include "host/document/kind_names.h"
#include "host/document/mesh_geometry.h"
#include "host/document/raster_matrix.h"
#include "host/images/pixel_rows.h"

namespace zelta::host::nlohmann_writer {
namespace {

// Widening a float directly would show its binary error: 0.1f would be dumped as
// 0.10000000149011612. Here the float's shortest text, "0.1", is read back as a double, which is
// dumped as 0.1.
double JsonNumber(float value) {
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  if (written.ec != std::errc{}) return static_cast<double>(value);
  double shortest = 0.0;
  if (std::from_chars(text, written.ptr, shortest).ec != std::errc{})
    return static_cast<double>(value);
  // The short form is used only if it narrows to the same float, so no precision is lost. NaN
  // equals nothing, so it takes the plain widening.
  return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

// The comparison is exact, so a matrix that differs in the last bit of one component is still
// written.
bool IsDefaultMatrix(const platform::HostMatrix& m) {
  const platform::HostMatrix& d = kDefaultRasterMatrix;
  return m.a == d.a && m.b == d.b && m.c == d.c && m.d == d.d && m.tx == d.tx && m.ty == d.ty;
}

// The colour kind counts too: an image of 0 by 0 in another kind than kRgb is still written, with
// its kind and an empty list of rows.
bool IsWithoutPixels(const RasterImage& image) {
  return image.colors == RasterColors::kRgb && image.width == 0 && image.height == 0;
}

// The image pointer must be set even if the raster has a file name, since it is dereferenced
// first. The file name wins: with one, no pixels are written.
void PutRasterArt(const Art& raster, nlohmann::ordered_json& out) {
  const RasterArt& content = raster.raster;
  const RasterImage& image = *content.image;
  if (!content.file.empty()) {
    out["image"] = content.file;
  } else if (!IsWithoutPixels(image)) {
    nlohmann::ordered_json pixels = nlohmann::ordered_json::object();
    pixels["colors"] = std::string(RasterColorsName(image.colors));
    pixels["width"] = image.width;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    // There is no key for the height; the number of rows gives it.
    for (std::int32_t y = 0; y < image.height; ++y) rows.push_back(HexRow(image.Row(y), image.colors, image.width));
    // Moving hands the subtree over; a copy would duplicate a node for each row. The same holds
    // for the other moves into a parent below.
    pixels["rows"] = std::move(rows);
    out["pixels"] = std::move(pixels);
  }
  if (!IsDefaultMatrix(content.matrix)) {
    const platform::HostMatrix& m = content.matrix;
    out["matrix"] = nlohmann::ordered_json::array({JsonNumber(m.a), JsonNumber(m.b), JsonNumber(m.c),
                                                   JsonNumber(m.d), JsonNumber(m.tx), JsonNumber(m.ty)});
  }
}


using Json = nlohmann::ordered_json;

Json Number(float value) { return JsonNumber(value); }

Json PointJson(platform::HostPoint point) { return Json::array({Number(point.h), Number(point.v)}); }

bool SamePoint(platform::HostPoint a, platform::HostPoint b) { return a.h == b.h && a.v == b.v; }

Json MatrixJson(const platform::HostMatrix& m) {
  return Json::array({Number(m.a), Number(m.b), Number(m.c), Number(m.d), Number(m.tx), Number(m.ty)});
}

bool IsIdentity(const platform::HostMatrix& m) {
  return m.a == 1.0f && m.b == 0.0f && m.c == 0.0f && m.d == 1.0f && m.tx == 0.0f && m.ty == 0.0f;
}

// Paints refer to definitions by name. A missing definition gives an explicit null, so the key is
// there in both cases.
template <typename Definition>
Json NameOrNull(const Definition* definition) {
  return definition != nullptr ? Json(definition->name) : Json(nullptr);
}

void PutFourColor(Json& out, const platform::FourColor& four) {
  out["cyan"] = Number(four.cyan);
  out["magenta"] = Number(four.magenta);
  out["yellow"] = Number(four.yellow);
  out["black"] = Number(four.black);
}

void PutThreeColor(Json& out, const platform::ThreeColor& rgb) {
  out["red"] = Number(rgb.red);
  out["green"] = Number(rgb.green);
  out["blue"] = Number(rgb.blue);
}

Json ColorJson(const Color& color) {
  Json out = Json::object();
  out["kind"] = std::string(ColorKindName(KindOf(color)));
  // The cases are variant indexes, so the order of Color's alternatives must agree with the
  // platform's colour constants. If the two drift apart, std::get throws std::bad_variant_access.
  switch (color.index()) {
    case platform::kColorGrey:
      out["grey"] = Number(std::get<platform::GreyColor>(color).grey);
      break;
    case platform::kColorFourColor:
      PutFourColor(out, std::get<platform::FourColor>(color));
      break;
    case platform::kColorPattern: {
      const PatternPaint& paint = std::get<PatternPaint>(color);
      out["pattern"] = NameOrNull(paint.pattern);
      // A pattern's matrix is left out when it is the identity, whereas a gradient's matrix is
      // written in every case.
      if (!IsIdentity(paint.matrix)) out["matrix"] = MatrixJson(paint.matrix);
      break;
    }
    case platform::kColorCustom: {
      const CustomColorPaint& paint = std::get<CustomColorPaint>(color);
      out["customColor"] = NameOrNull(paint.color);
      out["tint"] = Number(paint.tint);
      break;
    }
    case platform::kColorGradient: {
      const GradientPaint& paint = std::get<GradientPaint>(color);
      out["gradient"] = NameOrNull(paint.gradient);
      out["origin"] = PointJson(paint.origin);
      out["angle"] = Number(paint.angle);
      out["length"] = Number(paint.length);
      out["matrix"] = MatrixJson(paint.matrix);
      out["highlight"] = Number(paint.highlightFactor);
      break;
    }
    default:
      PutThreeColor(out, std::get<platform::ThreeColor>(color));
      break;
  }
  return out;
}

// Only grey 0 counts as the default. Black given as a FourColor or ThreeColor is a different value
// and is written.
bool IsDefaultColor(const Color& color) {
  return color.index() == platform::kColorGrey &&
         std::get<platform::GreyColor>(color).grey == 0.0f;
}

// Null when the style is the default one.
Json StyleJson(const PathStyle& style) {
  Json out = Json::object();
  // A colour that is set but not painted is kept: it gets "painted": false beside the colour. A
  // painted grey 0 gets only the colour, and an unpainted grey 0 gets no fill at all.
  if (style.fillPaint || !IsDefaultColor(style.fill)) {
    Json fill = Json::object();
    if (!style.fillPaint) fill["painted"] = false;
    fill["color"] = ColorJson(style.fill);
    out["fill"] = std::move(fill);
  }
  // One field off its default brings in the whole stroke. An unpainted stroke of width 2 is
  // written with "painted": false, its grey 0 colour and the width.
  if (style.strokePaint || !IsDefaultColor(style.stroke) || style.strokeWidth != 1.0f ||
      style.dashCount != 0) {
    Json stroke = Json::object();
    if (!style.strokePaint) stroke["painted"] = false;
    stroke["color"] = ColorJson(style.stroke);
    stroke["width"] = Number(style.strokeWidth);
    if (style.dashCount != 0) stroke["dashCount"] = style.dashCount;
    out["stroke"] = std::move(stroke);
  }
  if (style.clip) out["clip"] = true;
  return out.empty() ? Json(nullptr) : out;
}

// A plain point takes the short form [h, v]. An anchor at (10, 20) with its in handle at (5, 20)
// needs the object: "anchor": [10.0, 20.0], "in": [5.0, 20.0], with "out" left out because it lies
// on the anchor.
Json SegmentJson(const Segment& segment) {
  if (!segment.corner && SamePoint(segment.in, segment.anchor) &&
      SamePoint(segment.out, segment.anchor))
    return PointJson(segment.anchor);
  Json out = Json::object();
  out["anchor"] = PointJson(segment.anchor);
  if (!SamePoint(segment.in, segment.anchor)) out["in"] = PointJson(segment.in);
  if (!SamePoint(segment.out, segment.anchor)) out["out"] = PointJson(segment.out);
  if (segment.corner) out["corner"] = true;
  return out;
}

// Declared ahead of ArtJson, since the two call each other to walk the tree of art.
Json ArtListJson(const Art* first);

// Three levels of arrays: glyphs, their contours, and the segments of each contour. A glyph
// without contours stays as an empty array, so later glyphs keep their positions.
Json GlyphsJson(const std::vector<GlyphContours>& glyphs) {
  Json out = Json::array();
  for (const GlyphContours& glyph : glyphs) {
    Json contours = Json::array();
    for (const std::vector<Segment>& contour : glyph) {
      Json segments = Json::array();
      for (const Segment& segment : contour) segments.push_back(SegmentJson(segment));
      contours.push_back(std::move(segments));
    }
    out.push_back(std::move(contours));
  }
  return out;
}

// A translation is written as the position of the text's origin.
void PutText(const TextContent& text, Json& out) {
  const platform::HostMatrix& m = text.matrix;
  // With no scaling or rotation only the offset matters: tx 30 and ty 40 give "position": [30.0,
  // 40.0], and a zero offset gives no key. Any other matrix is written with its six numbers.
  if (m.a == 1.0f && m.b == 0.0f && m.c == 0.0f && m.d == 1.0f) {
    if (m.tx != 0.0f || m.ty != 0.0f) out["position"] = PointJson({m.tx, m.ty});
  } else {
    out["matrix"] = MatrixJson(m);
  }
  if (text.runs.empty()) return;
  // Runs are compared as trees with this one, made once for the whole text. Both come from
  // StyleJson, so their keys have the same order, which matters when ordered objects are compared.
  const Json defaultPaint = StyleJson(DefaultTextPaint());
  Json runs = Json::array();
  for (const TextRun& run : text.runs) {
    Json item = Json::object();
    item["characters"] = run.characters;
    item["fontFamily"] = run.fontFamily;
    if (!run.fontStyle.empty()) item["fontStyle"] = run.fontStyle;
    if (run.fontSize != 12.0f) item["fontSize"] = Number(run.fontSize);
    Json paint = StyleJson(run.paint);
    // For a run, no "style" key stands for the default text paint. A run whose paint is the plain
    // default of PathStyle, for which StyleJson gives null, therefore gets an empty object to tell
    // the two apart.
    if (paint != defaultPaint) item["style"] = paint.is_null() ? Json::object() : std::move(paint);
    if (!run.glyphs.empty()) item["glyphs"] = GlyphsJson(run.glyphs);
    runs.push_back(std::move(item));
  }
  out["runs"] = std::move(runs);
}

// Tangents are written where they differ from a straight edge's.
void PutMesh(const MeshGrid& grid, Json& out) {
  // A grid without vertices adds no keys, not even its columns and rows.
  if (grid.vertices.empty()) return;
  // The index is the direction number passed to MeshNeighbour and StraightTangent, so the order of
  // these keys must follow their numbering.
  constexpr const char* kTangentKeys[kMeshTangentDirections] = {"i+", "i-", "j+", "j-"};
  out["columns"] = grid.columns;
  out["rows"] = grid.rows;
  Json vertices = Json::array();
  // Columns and rows count cells, hence the <= in both loops: 2 columns and 3 rows have 3 * 4 = 12
  // vertices. The vertices carry no indexes, so this order, with i running fastest, is what tells
  // where each belongs.
  for (std::int32_t j = 0; j <= grid.rows; ++j) {
    for (std::int32_t i = 0; i <= grid.columns; ++i) {
      const MeshVertex& vertex = MeshVertexAt(grid, i, j);
      Json item = Json::object();
      item["point"] = PointJson(vertex.point);
      item["color"] = ColorJson(vertex.color);
      Json tangents = Json::object();
      for (int direction = 0; direction < kMeshTangentDirections; ++direction) {
        const platform::HostPoint control = vertex.tangents[static_cast<std::size_t>(direction)];
        // Where a vertex has no neighbour in a direction, as at the border, the stored tangent is
        // skipped whatever its value. The neighbour test comes first, so StraightTangent is asked
        // only about edges that exist.
        if (MeshNeighbour(grid, i, j, direction) &&
            !SamePoint(control, StraightTangent(grid, i, j, direction)))
          tangents[kTangentKeys[direction]] = PointJson(control);
      }
      if (!tangents.empty()) item["tangents"] = std::move(tangents);
      vertices.push_back(std::move(item));
    }
  }
  out["vertices"] = std::move(vertices);
}

// Common keys come first, then those of the art's type, then its children. Flags are written only
// when set, and content that doesn't belong to the type, such as a clipped flag on art that is no
// group, is left out.
Json ArtJson(const Art& art) {
  Json out = Json::object();
  out["kind"] = std::string(ArtKindName(art.type));
  if (!art.name.empty()) out["name"] = art.name;
  if ((art.attributes & platform::kArtSelected) != 0) out["selected"] = true;
  if ((art.attributes & platform::kArtLocked) != 0) out["locked"] = true;
  if ((art.attributes & platform::kArtHidden) != 0) out["hidden"] = true;
  if (art.type == platform::kArtTypeGroup && art.clipped) out["clipped"] = true;
  if (art.type == platform::kArtTypeRaster) PutRasterArt(art, out);
  if (art.type == platform::kArtTypeText) PutText(art.text, out);
  if (art.type == platform::kArtTypePluginArt && !art.pluginName.empty())
    out["pluginName"] = art.pluginName;
  if (art.type == platform::kArtTypeMesh) PutMesh(art.mesh, out);
  if (IsPathType(art.type)) {
    if (art.path.closed) out["closed"] = true;
    if (art.path.guide) out["guide"] = true;
    Json segments = Json::array();
    for (const Segment& segment : art.path.segments) segments.push_back(SegmentJson(segment));
    // Paths write their segments even when there are none, while the style key disappears when
    // StyleJson gives null.
    out["segments"] = std::move(segments);
    Json style = StyleJson(art.style);
    if (!style.is_null()) out["style"] = std::move(style);
  }
  if (art.firstChild != nullptr) out["art"] = ArtListJson(art.firstChild);
  return out;
}

// Nesting is limited, so the recursion is shallow.
Json ArtListJson(const Art* first) {
  // Siblings are followed in a loop, so only nesting uses stack, not the length of a list. The
  // order of the list is the order of the links.
  Json list = Json::array();
  for (const Art* art = first; art != nullptr; art = art->next) list.push_back(ArtJson(*art));
  return list;
}

// No defaults are left out here: each stop has its three keys, and a gradient without stops still
// gets an empty list.
Json GradientJson(const Gradient& gradient) {
  Json out = Json::object();
  out["name"] = gradient.name;
  out["type"] = std::string(GradientTypeName(gradient.type));
  Json stops = Json::array();
  for (const GradientStop& stop : gradient.stops) {
    Json item = Json::object();
    item["ramp"] = Number(stop.rampPoint);
    item["midpoint"] = Number(stop.midPoint);
    item["color"] = ColorJson(stop.color);
    stops.push_back(std::move(item));
  }
  out["stops"] = std::move(stops);
  return out;
}

Json PatternJson(const PatternDefinition& pattern) {
  Json out = Json::object();
  out["name"] = pattern.name;
  if (pattern.tileWidth != 0.0f) out["tileWidth"] = Number(pattern.tileWidth);
  if (pattern.tileHeight != 0.0f) out["tileHeight"] = Number(pattern.tileHeight);
  // The tile itself is not written, only the art in it. A pattern with no tile and one with an
  // empty tile give the same text.
  if (pattern.tile != nullptr && pattern.tile->firstChild != nullptr)
    out["art"] = ArtListJson(pattern.tile->firstChild);
  return out;
}

Json CustomColorJson(const CustomColorDefinition& definition) {
  Json out = Json::object();
  out["name"] = definition.name;
  out["kind"] = std::string(CustomColorKindName(static_cast<std::int32_t>(definition.value.index())));
  // The value's variant index chooses both the kind's name and the components, so it must agree
  // with the platform's custom colour constants. Whatever isn't a FourColor is read as a
  // ThreeColor, and std::get throws if it is neither.
  if (definition.value.index() == platform::kCustomFourColor)
    PutFourColor(out, std::get<platform::FourColor>(definition.value));
  else
    PutThreeColor(out, std::get<platform::ThreeColor>(definition.value));
  return out;
}

}  // namespace

// An ordered_json keeps keys as they are inserted, so the order of the statements here is the
// order in the text. Reordering them makes the dump differ even though the values stay the same.
Json DocumentToJson(const Document& document) {
  Json out = Json::object();
  out["version"] = 1;
  const platform::DocumentSetup& setup = document.Setup();
  Json artboard = Json::object();
  artboard["width"] = Number(setup.width);
  artboard["height"] = Number(setup.height);
  artboard["showPlacedImages"] = setup.showPlacedImages != 0;
  artboard["pageView"] = setup.pageView;
  artboard["outputResolution"] = Number(setup.outputResolution);
  out["artboard"] = std::move(artboard);
  out["origin"] = PointJson(document.Origin());
  // Patterns come before custom colours and gradients, yet the art in a pattern may name either. A
  // name can thus appear in the text before its definition.
  if (!document.Patterns().empty()) {
    Json patterns = Json::array();
    for (const auto& pattern : document.Patterns()) patterns.push_back(PatternJson(*pattern));
    out["patterns"] = std::move(patterns);
  }
  if (!document.CustomColors().empty()) {
    Json colors = Json::array();
    for (const auto& color : document.CustomColors()) colors.push_back(CustomColorJson(*color));
    out["customColors"] = std::move(colors);
  }
  if (!document.Gradients().empty()) {
    Json gradients = Json::array();
    for (const auto& gradient : document.Gradients()) gradients.push_back(GradientJson(*gradient));
    out["gradients"] = std::move(gradients);
  }
  // Unlike the lists of definitions, the layers are written even when there are none. Each layer
  // states visible and editable outright, while its art is left out when empty.
  Json layers = Json::array();
  for (std::int32_t i = 0; i < document.LayerCount(); ++i) {
    const Layer& layer = *document.LayerAt(i);
    Json item = Json::object();
    item["name"] = layer.name;
    item["visible"] = layer.visible;
    item["editable"] = layer.editable;
    if (layer.firstArt != nullptr) item["art"] = ArtListJson(layer.firstArt);
    layers.push_back(std::move(item));
  }
  out["layers"] = std::move(layers);
  return out;
}

}  // namespace zelta::host::nlohmann_writer
