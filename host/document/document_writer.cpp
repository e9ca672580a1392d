/*
 * Streams a document out as JSON text in one pass, with no JSON tree built in between. All helpers
 * share one writer, so the order of calls is the order of the text, and every Begin needs its
 * matching End. Helpers named Write emit a single value, while those named Put add members,
 * sometimes none, to the object that is currently open. Many members are left out when they hold
 * their default, which keeps the text short; the tests for that compare floats exactly, so even a
 * tiny deviation is written. Art recurses through its children, and both layers and pattern tiles
 * enter that recursion.
 */
#include "host/document/document_writer.h"

#include <string_view>

#include "host/document/json_text_writer.h"
#include "host/document/kind_names.h"
#include "host/document/mesh_geometry.h"
#include "host/document/raster_json.h"

namespace zelta::host {
namespace {

using Writer = JsonTextWriter;

// A point is a two-element array, horizontal first: h 10 and v 20 give [10,20].
void WritePoint(Writer& out, platform::HostPoint point) {
  out.BeginArray();
  out.Number(point.h);
  out.Number(point.v);
  out.EndArray();
}

void PutPoint(Writer& out, std::string_view key, platform::HostPoint point) {
  out.Key(key);
  WritePoint(out, point);
}

void PutNumber(Writer& out, std::string_view key, float value) {
  out.Key(key);
  out.Number(value);
}

void PutString(Writer& out, std::string_view key, std::string_view value) {
  out.Key(key);
  out.String(value);
}

void PutTrue(Writer& out, std::string_view key) {
  out.Key(key);
  out.Boolean(true);
}

bool SamePoint(platform::HostPoint a, platform::HostPoint b) { return a.h == b.h && a.v == b.v; }

void PutMatrix(Writer& out, std::string_view key, const platform::HostMatrix& m) {
  out.Key(key);
  out.BeginArray();
  for (const float value : {m.a, m.b, m.c, m.d, m.tx, m.ty}) out.Number(value);
  out.EndArray();
}

bool IsIdentity(const platform::HostMatrix& m) {
  return m.a == 1.0f && m.b == 0.0f && m.c == 0.0f && m.d == 1.0f && m.tx == 0.0f && m.ty == 0.0f;
}

// The key is written even without a definition, so a paint that refers to nothing shows up as null
// instead of lacking the member. Definitions are referred to by name only; their contents are
// written in the document's own lists.
template <typename Definition>
void PutNameOrNull(Writer& out, std::string_view key, const Definition* definition) {
  out.Key(key);
  if (definition != nullptr) out.String(definition->name);
  else out.Null();
}

void PutFourColor(Writer& out, const platform::FourColor& four) {
  PutNumber(out, "cyan", four.cyan);
  PutNumber(out, "magenta", four.magenta);
  PutNumber(out, "yellow", four.yellow);
  PutNumber(out, "black", four.black);
}

void PutThreeColor(Writer& out, const platform::ThreeColor& rgb) {
  PutNumber(out, "red", rgb.red);
  PutNumber(out, "green", rgb.green);
  PutNumber(out, "blue", rgb.blue);
}

void WriteColor(Writer& out, const Color& color) {
  out.BeginObject();
  PutString(out, "kind", ColorKindName(KindOf(color)));
  // The variant's index doubles as the colour kind, so the order of the alternatives in Color has
  // to agree with the platform constants. If they drift apart, std::get throws
  // std::bad_variant_access. The default branch takes the remaining case, three-component colour.
  switch (color.index()) {
    case platform::kColorGrey:
      PutNumber(out, "grey", std::get<platform::GreyColor>(color).grey);
      break;
    case platform::kColorFourColor:
      PutFourColor(out, std::get<platform::FourColor>(color));
      break;
    case platform::kColorPattern: {
      const PatternPaint& paint = std::get<PatternPaint>(color);
      PutNameOrNull(out, "pattern", paint.pattern);
      // Only a pattern's matrix is dropped when it is the identity; a gradient's matrix is written
      // in any case.
      if (!IsIdentity(paint.matrix)) PutMatrix(out, "matrix", paint.matrix);
      break;
    }
    case platform::kColorCustom: {
      const CustomColorPaint& paint = std::get<CustomColorPaint>(color);
      PutNameOrNull(out, "customColor", paint.color);
      PutNumber(out, "tint", paint.tint);
      break;
    }
    case platform::kColorGradient: {
      const GradientPaint& paint = std::get<GradientPaint>(color);
      PutNameOrNull(out, "gradient", paint.gradient);
      PutPoint(out, "origin", paint.origin);
      PutNumber(out, "angle", paint.angle);
      PutNumber(out, "length", paint.length);
      PutMatrix(out, "matrix", paint.matrix);
      PutNumber(out, "highlight", paint.highlightFactor);
      break;
    }
    default:
      PutThreeColor(out, std::get<platform::ThreeColor>(color));
      break;
  }
  out.EndObject();
}

void PutColor(Writer& out, std::string_view key, const Color& color) {
  out.Key(key);
  WriteColor(out, color);
}

// The default is grey 0 held as a grey colour. A three-component colour with all zeros is a
// different alternative and therefore counts as not default.
bool IsDefaultColor(const Color& color) {
  return color.index() == platform::kColorGrey &&
         std::get<platform::GreyColor>(color).grey == 0.0f;
}

// A painted fill is written even in the default colour. An unpainted one is written only if its
// colour is not the default, so that the colour survives while the paint is switched off.
bool WritesFill(const PathStyle& style) { return style.fillPaint || !IsDefaultColor(style.fill); }

// An unpainted stroke still gets written when its colour, width or dash count departs from the
// default: width 2 with no paint gives "painted": false together with the colour and the width.
bool WritesStroke(const PathStyle& style) {
  return style.strokePaint || !IsDefaultColor(style.stroke) || style.strokeWidth != 1.0f ||
         style.dashCount != 0;
}

// Whether the style writes as an empty object: it is the default one.
bool IsDefaultStyle(const PathStyle& style) {
  return !WritesFill(style) && !WritesStroke(style) && !style.clip;
}

void WriteStyle(Writer& out, const PathStyle& style) {
  out.BeginObject();
  if (WritesFill(style)) {
    out.Key("fill");
    out.BeginObject();
    // Inside a written fill or stroke, a missing "painted" means true, so only false is spelled
    // out.
    if (!style.fillPaint) {
      out.Key("painted");
      out.Boolean(false);
    }
    PutColor(out, "color", style.fill);
    out.EndObject();
  }
  if (WritesStroke(style)) {
    out.Key("stroke");
    out.BeginObject();
    if (!style.strokePaint) {
      out.Key("painted");
      out.Boolean(false);
    }
    PutColor(out, "color", style.stroke);
    PutNumber(out, "width", style.strokeWidth);
    if (style.dashCount != 0) {
      out.Key("dashCount");
      out.Integer(style.dashCount);
    }
    out.EndObject();
  }
  if (style.clip) PutTrue(out, "clip");
  out.EndObject();
}

// The short form, a bare point, stands for a smooth segment with both handles on the anchor. A
// segment at (10,20) becomes [10,20], but with corner set it becomes an object with "anchor" and
// "corner", since the array has no place for the flag.
void WriteSegment(Writer& out, const Segment& segment) {
  if (!segment.corner && SamePoint(segment.in, segment.anchor) &&
      SamePoint(segment.out, segment.anchor)) {
    WritePoint(out, segment.anchor);
    return;
  }
  out.BeginObject();
  PutPoint(out, "anchor", segment.anchor);
  if (!SamePoint(segment.in, segment.anchor)) PutPoint(out, "in", segment.in);
  if (!SamePoint(segment.out, segment.anchor)) PutPoint(out, "out", segment.out);
  if (segment.corner) PutTrue(out, "corner");
  out.EndObject();
}

void PutSegments(Writer& out, std::string_view key, const std::vector<Segment>& segments) {
  out.Key(key);
  out.BeginArray();
  for (const Segment& segment : segments) WriteSegment(out, segment);
  out.EndArray();
}

// Declared early because WriteArt and PutArtList call each other.
void PutArtList(Writer& out, const Art* first);

void PutGlyphs(Writer& out, const std::vector<GlyphContours>& glyphs) {
  out.Key("glyphs");
  out.BeginArray();
  // Three levels of arrays: glyphs, their contours, the contours' segments. A glyph without
  // contours still writes [], so the later glyphs keep their positions.
  for (const GlyphContours& glyph : glyphs) {
    out.BeginArray();
    for (const std::vector<Segment>& contour : glyph) {
      out.BeginArray();
      for (const Segment& segment : contour) WriteSegment(out, segment);
      out.EndArray();
    }
    out.EndArray();
  }
  out.EndArray();
}

// A run's style is left out when it writes as the default text paint does.
void PutRuns(Writer& out, const std::vector<TextRun>& runs) {
  // The default is written once and each run's style is compared with it as text, so two styles
  // count as equal exactly when they would be written alike. Both scratch writers need the same
  // layout, or equal styles would differ in white space.
  Writer defaultPaint(JsonLayout::kCompact);
  WriteStyle(defaultPaint, DefaultTextPaint());
  Writer paint(JsonLayout::kCompact);
  out.Key("runs");
  out.BeginArray();
  for (const TextRun& run : runs) {
    out.BeginObject();
    PutString(out, "characters", run.characters);
    PutString(out, "fontFamily", run.fontFamily);
    if (!run.fontStyle.empty()) PutString(out, "fontStyle", run.fontStyle);
    if (run.fontSize != 12.0f) PutNumber(out, "fontSize", run.fontSize);
    // The scratch writer is reused for each run; without clearing it, the text of earlier runs
    // would stay in front and the comparison would fail.
    paint.Clear();
    WriteStyle(paint, run.paint);
    if (paint.Text() != defaultPaint.Text()) {
      out.Key("style");
      WriteStyle(out, run.paint);
    }
    if (!run.glyphs.empty()) PutGlyphs(out, run.glyphs);
    out.EndObject();
  }
  out.EndArray();
}

// A translation is written as the position of the text's origin.
void PutText(Writer& out, const TextContent& text) {
  const platform::HostMatrix& m = text.matrix;
  // The matrix 1,0,0,1,30,40 becomes "position": [30,40], and the identity writes nothing. Any
  // scale, rotation or skew needs all six numbers.
  if (m.a == 1.0f && m.b == 0.0f && m.c == 0.0f && m.d == 1.0f) {
    if (m.tx != 0.0f || m.ty != 0.0f) PutPoint(out, "position", {m.tx, m.ty});
  } else {
    PutMatrix(out, "matrix", m);
  }
  if (!text.runs.empty()) PutRuns(out, text.runs);
}

// Tangents are written where they differ from a straight edge's.
bool WritesTangent(const MeshGrid& grid, std::int32_t i, std::int32_t j, int direction) {
  const MeshVertex& vertex = MeshVertexAt(grid, i, j);
  // The neighbour test has to come first: at the grid's border there is no edge in that direction,
  // hence no straight tangent to compare with, and the stored tangent is not written.
  return MeshNeighbour(grid, i, j, direction) &&
         !SamePoint(vertex.tangents[static_cast<std::size_t>(direction)],
                    StraightTangent(grid, i, j, direction));
}

void WriteMeshVertex(Writer& out, const MeshGrid& grid, std::int32_t i, std::int32_t j) {
  // The order of the keys is the order of the direction indices into vertex.tangents, so the two
  // must change together.
  constexpr const char* kTangentKeys[kMeshTangentDirections] = {"i+", "i-", "j+", "j-"};
  const MeshVertex& vertex = MeshVertexAt(grid, i, j);
  out.BeginObject();
  PutPoint(out, "point", vertex.point);
  PutColor(out, "color", vertex.color);
  // The "tangents" object is opened at the first tangent worth writing, so a vertex with only
  // straight edges has no empty object.
  bool tangentsOpen = false;
  for (int direction = 0; direction < kMeshTangentDirections; ++direction) {
    if (!WritesTangent(grid, i, j, direction)) continue;
    if (!tangentsOpen) {
      out.Key("tangents");
      out.BeginObject();
      tangentsOpen = true;
    }
    PutPoint(out, kTangentKeys[direction], vertex.tangents[static_cast<std::size_t>(direction)]);
  }
  if (tangentsOpen) out.EndObject();
  out.EndObject();
}

void PutMesh(Writer& out, const MeshGrid& grid) {
  if (grid.vertices.empty()) return;
  out.Key("columns");
  out.Integer(grid.columns);
  out.Key("rows");
  out.Integer(grid.rows);
  out.Key("vertices");
  out.BeginArray();
  // Vertices lie on the grid lines, hence the inclusive bounds: 2 columns and 1 row give 3 times
  // 2, that is 6 vertices. They go row by row with i running fastest, and since they carry no
  // indices, their place in the array is what identifies them.
  for (std::int32_t j = 0; j <= grid.rows; ++j)
    for (std::int32_t i = 0; i <= grid.columns; ++i) WriteMeshVertex(out, grid, i, j);
  out.EndArray();
}

// Flags appear only when set, and geometry only for the art type that owns it, so data left in the
// fields of another type never reaches the text.
void WriteArt(Writer& out, const Art& art) {
  out.BeginObject();
  PutString(out, "kind", ArtKindName(art.type));
  if (!art.name.empty()) PutString(out, "name", art.name);
  if ((art.attributes & platform::kArtSelected) != 0) PutTrue(out, "selected");
  if ((art.attributes & platform::kArtLocked) != 0) PutTrue(out, "locked");
  if ((art.attributes & platform::kArtHidden) != 0) PutTrue(out, "hidden");
  if (art.type == platform::kArtTypeGroup && art.clipped) PutTrue(out, "clipped");
  if (art.type == platform::kArtTypeRaster) PutRasterArt(art, out);
  if (art.type == platform::kArtTypeText) PutText(out, art.text);
  if (art.type == platform::kArtTypePluginArt && !art.pluginName.empty())
    PutString(out, "pluginName", art.pluginName);
  if (art.type == platform::kArtTypeMesh) PutMesh(out, art.mesh);
  if (IsPathType(art.type)) {
    if (art.path.closed) PutTrue(out, "closed");
    if (art.path.guide) PutTrue(out, "guide");
    PutSegments(out, "segments", art.path.segments);
    if (!IsDefaultStyle(art.style)) {
      out.Key("style");
      WriteStyle(out, art.style);
    }
  }
  // Children are written for whatever type has them, not just for groups.
  if (art.firstChild != nullptr) PutArtList(out, art.firstChild);
  out.EndObject();
}

// Nesting is limited, so the recursion is shallow.
void PutArtList(Writer& out, const Art* first) {
  out.Key("art");
  out.BeginArray();
  // The array follows the sibling links, so its order is the stacking order held in the tree.
  for (const Art* art = first; art != nullptr; art = art->next) WriteArt(out, *art);
  out.EndArray();
}

void WriteGradient(Writer& out, const Gradient& gradient) {
  out.BeginObject();
  PutString(out, "name", gradient.name);
  PutString(out, "type", GradientTypeName(gradient.type));
  out.Key("stops");
  out.BeginArray();
  for (const GradientStop& stop : gradient.stops) {
    out.BeginObject();
    PutNumber(out, "ramp", stop.rampPoint);
    PutNumber(out, "midpoint", stop.midPoint);
    PutColor(out, "color", stop.color);
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
}

void WritePattern(Writer& out, const PatternDefinition& pattern) {
  out.BeginObject();
  PutString(out, "name", pattern.name);
  if (pattern.tileWidth != 0.0f) PutNumber(out, "tileWidth", pattern.tileWidth);
  if (pattern.tileHeight != 0.0f) PutNumber(out, "tileHeight", pattern.tileHeight);
  // The tile object itself is not written, only its children; a tile without children leaves out
  // "art".
  if (pattern.tile != nullptr && pattern.tile->firstChild != nullptr)
    PutArtList(out, pattern.tile->firstChild);
  out.EndObject();
}

void WriteCustomColor(Writer& out, const CustomColorDefinition& definition) {
  out.BeginObject();
  PutString(out, "name", definition.name);
  // As with colours, the variant's index serves as the kind, so the alternatives must stay in the
  // order of the platform constants.
  PutString(out, "kind", CustomColorKindName(static_cast<std::int32_t>(definition.value.index())));
  if (definition.value.index() == platform::kCustomFourColor)
    PutFourColor(out, std::get<platform::FourColor>(definition.value));
  else
    PutThreeColor(out, std::get<platform::ThreeColor>(definition.value));
  out.EndObject();
}

void PutArtboard(Writer& out, const platform::DocumentSetup& setup) {
  out.Key("artboard");
  out.BeginObject();
  PutNumber(out, "width", setup.width);
  PutNumber(out, "height", setup.height);
  out.Key("showPlacedImages");
  out.Boolean(setup.showPlacedImages != 0);
  out.Key("pageView");
  out.Integer(setup.pageView);
  PutNumber(out, "outputResolution", setup.outputResolution);
  out.EndObject();
}

void WriteLayer(Writer& out, const Layer& layer) {
  out.BeginObject();
  PutString(out, "name", layer.name);
  // Unlike the flags of art, both layer flags are written whether true or false.
  out.Key("visible");
  out.Boolean(layer.visible);
  out.Key("editable");
  out.Boolean(layer.editable);
  if (layer.firstArt != nullptr) PutArtList(out, layer.firstArt);
  out.EndObject();
}

// Room for the text up front, so that it is seldom copied as it grows: about what a path of
// a few curved segments with a fill and a stroke takes. Indentation takes about three times
// that.
std::size_t ExpectedBytes(const Document& document, JsonLayout layout) {
  std::size_t objects = 0;
  std::size_t segments = 0;
  for (const Art* art = document.FirstInDocumentOrder(); art != nullptr;
       art = document.NextInDocumentOrder(*art)) {
    ++objects;
    segments += art->path.segments.size();
  }
  // Ten objects with 50 segments in total give 4096 + 1600 + 3200 = 8896 bytes, or 26688 when
  // indented. Text runs, glyphs and mesh vertices are not counted, so documents rich in those can
  // outgrow the estimate.
  const std::size_t compact = 4096 + objects * 160 + segments * 64;
  return layout == JsonLayout::kCompact ? compact : compact * 3;
}

std::string WrittenDocument(const Document& document, JsonLayout layout) {
  Writer out(layout, ExpectedBytes(document, layout));
  out.BeginObject();
  out.Key("version");
  out.Integer(1);
  PutArtboard(out, document.Setup());
  PutPoint(out, "origin", document.Origin());
  // Empty definition lists are left out altogether, whereas "layers" is written even when it has
  // no entries.
  if (!document.Patterns().empty()) {
    out.Key("patterns");
    out.BeginArray();
    for (const auto& pattern : document.Patterns()) WritePattern(out, *pattern);
    out.EndArray();
  }
  if (!document.CustomColors().empty()) {
    out.Key("customColors");
    out.BeginArray();
    for (const auto& color : document.CustomColors()) WriteCustomColor(out, *color);
    out.EndArray();
  }
  if (!document.Gradients().empty()) {
    out.Key("gradients");
    out.BeginArray();
    for (const auto& gradient : document.Gradients()) WriteGradient(out, *gradient);
    out.EndArray();
  }
  out.Key("layers");
  out.BeginArray();
  for (std::int32_t i = 0; i < document.LayerCount(); ++i) WriteLayer(out, *document.LayerAt(i));
  out.EndArray();
  out.EndObject();
  out.EndOfLine();
  return out.TakeText();
}

}  // namespace

std::string DocumentToText(const Document& document) {
  return WrittenDocument(document, JsonLayout::kIndented);
}

// TakeSnapshot parses this form, so whatever is left out of the text also goes unnoticed when
// snapshots are compared.
std::string DocumentToCompactText(const Document& document) {
  return WrittenDocument(document, JsonLayout::kCompact);
}

}  // namespace zelta::host
