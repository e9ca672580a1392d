/*
 * Turns a parse result into one JSON document, building it bottom up: small helpers render
 * colours, points, rectangles and matrices, larger ones combine them into fills, shapes, bitmaps,
 * placements and tags, and MovieToJson assembles the whole. The ordered JSON type keeps keys in
 * insertion order, so the order of the statements here is the order in the output. Values that the
 * movie lacks are mostly left out as keys rather than written as null. Nothing is validated here;
 * a movie that failed halfway is written with the parts it has.
 */
#include "tools/zmv-dump/movie_json.h"

#include "tools/zmv-dump/movie_text.h"

namespace zelta::zmv {
namespace {

using Json = nlohmann::ordered_json;

Json ColourJson(const Colour& colour) {
  return Json{{"red", colour.red}, {"green", colour.green}, {"blue", colour.blue},
              {"alpha", colour.alpha}};
}

Json PointJson(const Point& point) { return Json{{"x", point.x}, {"y", point.y}}; }

Json RectangleJson(const Rectangle& rectangle) {
  return Json{{"xmin", rectangle.xmin}, {"xmax", rectangle.xmax}, {"ymin", rectangle.ymin},
              {"ymax", rectangle.ymax}, {"bits", rectangle.bits}, {"offset", rectangle.offset}};
}

// Numbers are written raw, so a scale of 1.0 appears as 65536. hasScale and hasRotate let a reader
// tell a value stored in the file from the default that stands in when the part is absent.
Json MatrixJson(const Matrix& matrix) {
  return Json{{"a", matrix.a},
              {"b", matrix.b},
              {"c", matrix.c},
              {"d", matrix.d},
              {"tx", matrix.tx},
              {"ty", matrix.ty},
              {"hasScale", matrix.hasScale},
              {"scaleBits", matrix.scaleBits},
              {"hasRotate", matrix.hasRotate},
              {"rotateBits", matrix.rotateBits},
              {"translateBits", matrix.translateBits},
              {"offset", matrix.offset},
              {"size", matrix.size}};
}

// offset, kind and kindByte are common to all fills; the switch then adds the keys that apply to
// the kind, so a solid fill has no matrix and a bitmap fill has no colour. kindByte keeps the
// value as written beside the decoded name.
Json FillJson(const FillStyle& fill) {
  Json json{{"offset", fill.offset}, {"kind", FillKindName(fill.kind)}, {"kindByte", fill.kindByte}};
  switch (fill.kind) {
    case FillKind::Solid: json["colour"] = ColourJson(fill.colour); break;
    case FillKind::LinearGradient:
    case FillKind::RadialGradient: {
      json["matrix"] = MatrixJson(fill.matrix);
      Json stops = Json::array();
      for (const GradientStop& stop : fill.stops) {
        stops.push_back(Json{{"ratio", stop.ratio}, {"colour", ColourJson(stop.colour)}});
      }
      json["stops"] = std::move(stops);
      break;
    }
    case FillKind::Bitmap:
      json["bitmapId"] = fill.bitmapId;
      json["variant"] = fill.bitmapVariant;
      json["matrix"] = MatrixJson(fill.matrix);
      break;
  }
  return json;
}

Json StyleChangeJson(const StyleChange& change) {
  Json json{{"type", "style-change"}, {"offset", change.offset}, {"bit", change.bit},
            {"flags", change.flags}};
  if (change.hasMove) {
    json["moveBits"] = change.moveBits;
    json["moveTo"] = PointJson(change.moveTo);
  }
  // Each index is an optional, and the test is for presence, not for a nonzero value: a record
  // that sets fill0 to 0 yields "fill0": 0, while one that leaves fill0 alone has no such key.
  if (change.fill0) json["fill0"] = *change.fill0;
  if (change.fill1) json["fill1"] = *change.fill1;
  if (change.line) json["line"] = *change.line;
  return json;
}

Json EdgeJson(const Edge& edge) {
  Json json{{"type", "edge"},          {"offset", edge.offset},      {"bit", edge.bit},
            {"form", EdgeFormName(edge.form)}, {"bits", edge.deltaBits}, {"from", PointJson(edge.from)}};
  // For straight edges control merely repeats from, so the key is kept for curves.
  if (edge.form == EdgeForm::Curved) json["control"] = PointJson(edge.control);
  json["to"] = PointJson(edge.to);
  json["fill0"] = edge.fill0;
  json["fill1"] = edge.fill1;
  json["line"] = edge.line;
  return json;
}

// Edges and style changes are stored in two lists; the records array merges them back into one
// sequence, using each change's edgeIndex as the edge it comes before.
Json ShapeJson(const ShapeDefinition& shape) {
  Json fills = Json::array();
  for (const FillStyle& fill : shape.fills) fills.push_back(FillJson(fill));
  Json lines = Json::array();
  for (const LineStyle& line : shape.lines) {
    lines.push_back(
        Json{{"offset", line.offset}, {"width", line.width}, {"colour", ColourJson(line.colour)}});
  }
  Json records = Json::array();
  std::size_t change = 0;
  // The loop runs one step past the last edge so that changes with edgeIndex equal to edges.size()
  // are written too. With 2 edges and changes at indices 0, 0 and 2 the output is change, change,
  // edge, edge, change. The changes must be sorted by edgeIndex: one with an index lower than the
  // current edge would stop the inner loop for good and drop itself and all later changes.
  for (std::size_t edge = 0; edge <= shape.edges.size(); ++edge) {
    while (change < shape.styleChanges.size() && shape.styleChanges[change].edgeIndex == edge) {
      records.push_back(StyleChangeJson(shape.styleChanges[change++]));
    }
    if (edge < shape.edges.size()) records.push_back(EdgeJson(shape.edges[edge]));
  }
  return Json{{"offset", shape.offset},          {"id", shape.id},
              {"bounds", RectangleJson(shape.bounds)}, {"fillStyles", std::move(fills)},
              {"lineStyles", std::move(lines)},  {"fillBits", shape.fillBits},
              {"lineBits", shape.lineBits},      {"complete", shape.complete},
              {"edgeCount", shape.edges.size()}, {"records", std::move(records)}};
}

Json BitmapJson(const Bitmap& bitmap, bool includePixels) {
  Json json{{"offset", bitmap.offset},
            {"code", bitmap.code},
            {"id", bitmap.id},
            {"encoding", bitmap.encoding == BitmapEncoding::Lossless ? "lossless" : "jpeg"},
            {"hasAlpha", bitmap.hasAlpha},
            {"width", bitmap.width},
            {"height", bitmap.height}};
  // Format, row and palette keys exist for lossless bitmaps, and the jpeg keys for the other
  // encoding, so a consumer should look at "encoding" first.
  if (bitmap.encoding == BitmapEncoding::Lossless) {
    json["format"] = bitmap.format;
    json["rowBytes"] = bitmap.rowBytes;
    json["paletteCount"] = bitmap.paletteCount;
    Json palette = Json::array();
    for (const Colour& colour : bitmap.palette) palette.push_back(ColourJson(colour));
    json["palette"] = std::move(palette);
  } else {
    json["jpegSize"] = bitmap.jpegSize;
    json["jpegTablesSize"] = bitmap.jpegTablesSize;
    json["jpegImageSize"] = bitmap.jpegImageSize;
    json["jpegComponents"] = bitmap.jpegComponents;
    json["jpegFrameMarker"] = bitmap.jpegFrameMarker;
  }
  // Shared by both encodings: the sizes describe the zlib pixel data of a lossless bitmap or the
  // alpha plane of a JPEG one.
  json["compressedSize"] = bitmap.compressedSize;
  json["inflatedSize"] = bitmap.inflatedSize;
  json["decoded"] = bitmap.decoded;
  // Without decoded pixels the checksum would be a meaningless 0, so the key is absent.
  if (bitmap.decoded) json["pixelChecksum"] = bitmap.pixelChecksum;
  // bitmap.pixels is filled only when the movie was parsed with keepPixels, so includePixels has
  // to go together with that option; main passes the same flag to both.
  if (includePixels && bitmap.decoded) json["pixels"] = PixelsToHex(bitmap.pixels);
  return json;
}

Json PlacementJson(const Placement& placement) {
  Json json{{"offset", placement.offset}, {"code", placement.code}};
  // The simple placement has no flags byte, so a 0 here would suggest one that was read.
  if (placement.code == 26) json["flags"] = placement.flags;
  json["depth"] = placement.depth;
  if (placement.characterId) json["id"] = *placement.characterId;
  if (placement.matrix) json["matrix"] = MatrixJson(*placement.matrix);
  if (placement.clipDepth) json["clipDepth"] = *placement.clipDepth;
  json["frame"] = placement.frame;
  return json;
}

Json TagJson(const Tag& tag) {
  // TagName gives nullptr for unknown codes, and a JSON string cannot be built from a null
  // pointer. The "known" key separates such tags without comparing names.
  const char* name = TagName(tag.code);
  return Json{{"offset", tag.offset},
              {"code", tag.code},
              {"name", name != nullptr ? name : "unknown"},
              {"known", name != nullptr},
              {"form", tag.longForm ? "long" : "short"},
              {"headerSize", tag.headerSize},
              {"length", tag.length}};
}

}  // namespace

// Lists are built as local arrays and then moved into the document, which avoids copying them;
// starting from Json::array() makes an empty list come out as [] instead of null.
nlohmann::ordered_json MovieToJson(const ParseResult& result, bool includePixels) {
  const Movie& movie = result.movie;
  const Header& header = movie.header;
  Json json;
  json["fileSize"] = movie.fileSize;
  // Warnings do not count here, so a movie can be "valid" and still have entries under
  // "diagnostics".
  json["valid"] = !result.HasErrors();
  json["header"] = Json{{"signature", header.signature},
                        {"version", header.version},
                        {"fileLength", header.fileLength},
                        {"frameRect", RectangleJson(header.frameRect)},
                        {"frameRate", header.frameRate / 256.0},
                        {"frameRateRaw", header.frameRate},
                        {"frameCount", header.frameCount},
                        {"size", header.size}};
  Json tags = Json::array();
  for (const Tag& tag : movie.tags) tags.push_back(TagJson(tag));
  json["tags"] = std::move(tags);
  Json backgrounds = Json::array();
  for (const Background& background : movie.backgrounds) {
    backgrounds.push_back(Json{{"offset", background.offset},
                               {"colour", ColourJson(background.colour)},
                               {"hasAlpha", background.hasAlpha}});
  }
  json["backgrounds"] = std::move(backgrounds);
  Json shapes = Json::array();
  for (const ShapeDefinition& shape : movie.shapes) shapes.push_back(ShapeJson(shape));
  json["shapes"] = std::move(shapes);
  Json bitmaps = Json::array();
  for (const Bitmap& bitmap : movie.bitmaps) bitmaps.push_back(BitmapJson(bitmap, includePixels));
  json["bitmaps"] = std::move(bitmaps);
  Json placements = Json::array();
  for (const Placement& placement : movie.placements) placements.push_back(PlacementJson(placement));
  json["placements"] = std::move(placements);
  json["frames"] = movie.frames;
  json["shapeMarkers"] = movie.shapeMarkers;
  json["protectMarkers"] = movie.protectMarkers;
  json["endTag"] = movie.endTagSeen;
  Json diagnostics = Json::array();
  for (const Diagnostic& diagnostic : result.diagnostics) {
    diagnostics.push_back(
        Json{{"severity", diagnostic.severity() == Severity::Error ? "error" : "warning"},
             {"kind", DiagnosticKindName(diagnostic.kind)},
             {"offset", diagnostic.offset},
             {"message", diagnostic.message}});
  }
  json["diagnostics"] = std::move(diagnostics);
  return json;
}

}  // namespace zelta::zmv
