/*
 * Builds the whole dump in one string: a size line, the header, a block for each tag, a summary
 * line and then the diagnostics. MovieToText walks movie.tags in order, and AppendTag uses a tag's
 * code to choose the movie vector that tag.itemIndex points into. The Append functions add lines
 * to the shared string, so call order is output order, while the Text functions return fragments
 * without a line end. Nothing here changes the parsed movie.
 */
#include "tools/zmv-dump/movie_text.h"

#include <cstdio>
#include <string>

namespace zelta::zmv {
namespace {

// The values pass through C varargs, so each must match its conversion exactly, which is why
// callers cast to unsigned or long long. Output is cut at 255 characters, so text of open length,
// such as gradient stops or pixels, is joined with += instead.
std::string Format(const char* pattern, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, pattern, values...);
  return text;
}

std::string ColourText(const Colour& colour) {
  // Opaque colours drop the alpha digits: red 255 with alpha 255 gives #FF0000, with alpha 128 it
  // gives #FF000080.
  if (colour.alpha == 255) return Format("#%02X%02X%02X", colour.red, colour.green, colour.blue);
  return Format("#%02X%02X%02X%02X", colour.red, colour.green, colour.blue, colour.alpha);
}

std::string PointText(const Point& point) {
  return Format("(%lld, %lld)", static_cast<long long>(point.x), static_cast<long long>(point.y));
}

// Treats the value as 16.16 fixed point: 65536 prints as 1.00000 and -32768 as -0.50000.
std::string FixedText(std::int32_t value) { return Format("%.5f", value / 65536.0); }

// The n value is the bit width shared by the four coordinates in the file, as in "x 0..200 y
// 0..100 (n=9)".
std::string RectangleText(const Rectangle& rectangle) {
  return "x " + std::to_string(rectangle.xmin) + ".." + std::to_string(rectangle.xmax) + " y " +
         std::to_string(rectangle.ymin) + ".." + std::to_string(rectangle.ymax) + " (n=" +
         std::to_string(rectangle.bits) + ")";
}

// Scale and rotate appear just when the record carried them, so a missing part is not shown as a
// default value. Translate has no presence flag and is printed every time, for example "translate
// (20, -40) (n=7)".
std::string MatrixText(const Matrix& matrix) {
  std::string text;
  if (matrix.hasScale) {
    text += "scale a=" + FixedText(matrix.a) + " d=" + FixedText(matrix.d) + " (n=" +
            std::to_string(matrix.scaleBits) + ") ";
  }
  if (matrix.hasRotate) {
    text += "rotate b=" + FixedText(matrix.b) + " c=" + FixedText(matrix.c) + " (n=" +
            std::to_string(matrix.rotateBits) + ") ";
  }
  text += "translate (" + std::to_string(matrix.tx) + ", " + std::to_string(matrix.ty) +
          ") (n=" + std::to_string(matrix.translateBits) + ")";
  return text;
}

std::string FillText(const FillStyle& fill) {
  switch (fill.kind) {
    case FillKind::Solid: return "solid " + ColourText(fill.colour);
    case FillKind::LinearGradient:
    case FillKind::RadialGradient: {
      std::string text = std::string(FillKindName(fill.kind)) + ", " + MatrixText(fill.matrix) +
                         ", stops";
      // Each stop adds its ratio and colour, so two stops read " 0:#FF0000 255:#0000FF".
      for (const GradientStop& stop : fill.stops) {
        text += Format(" %u:", static_cast<unsigned>(stop.ratio));
        text += ColourText(stop.colour);
      }
      return text;
    }
    case FillKind::Bitmap:
      return Format("bitmap id %u variant %u, ", static_cast<unsigned>(fill.bitmapId),
                    static_cast<unsigned>(fill.bitmapVariant)) +
             MatrixText(fill.matrix);
  }
  // Reached when kind holds a value outside the enumerators handled above; the switch has no
  // default.
  return "unknown";
}

void AppendStyleChange(std::string& out, const StyleChange& change) {
  out += "       style  ";
  if (change.hasMove) {
    out += " move " + PointText(change.moveTo) + " n=" + std::to_string(change.moveBits);
  }
  // These test whether the record set the index, not its value. "fill0=0" means the record chose
  // index 0, while no fill0 at all means the earlier choice stays in force.
  if (change.fill0) out += " fill0=" + std::to_string(*change.fill0);
  if (change.fill1) out += " fill1=" + std::to_string(*change.fill1);
  if (change.line) out += " line=" + std::to_string(*change.line);
  out += "\n";
}

void AppendEdge(std::string& out, const Edge& edge) {
  out += "       edge   " + std::string(EdgeFormName(edge.form)) +
         " n=" + std::to_string(edge.deltaBits) + " " + PointText(edge.from);
  // ReadEdge sets the control point of a straight edge to its start, so printing it there would
  // add nothing.
  if (edge.form == EdgeForm::Curved) out += " ctrl " + PointText(edge.control);
  out += " -> " + PointText(edge.to) + "\n";
}

void AppendShape(std::string& out, const ShapeDefinition& shape) {
  out += "       id " + std::to_string(shape.id) + ", bounds " + RectangleText(shape.bounds) +
         ", fillBits " + std::to_string(shape.fillBits) + ", lineBits " +
         std::to_string(shape.lineBits) + "\n";
  // Styles are numbered from 1 to match the indexes in the shape records, where an index equal to
  // the style count is still valid.
  for (std::size_t i = 0; i < shape.fills.size(); ++i) {
    out += "       fill " + std::to_string(i + 1) + ": " + FillText(shape.fills[i]) + "\n";
  }
  for (std::size_t i = 0; i < shape.lines.size(); ++i) {
    out += "       line " + std::to_string(i + 1) + ": width " +
           std::to_string(shape.lines[i].width) + " " + ColourText(shape.lines[i].colour) + "\n";
  }
  // Merges two lists back into file order. A change's edgeIndex is the number of edges read before
  // it, so with two edges and changes at 0, 0 and 2 the output is change, change, edge, edge,
  // change. This needs styleChanges in rising edgeIndex order, as the decoder appends them.
  std::size_t change = 0;
  // Runs one step past the last edge so that style changes after it are printed too; the check on
  // edge below keeps that step from indexing the list.
  for (std::size_t edge = 0; edge <= shape.edges.size(); ++edge) {
    while (change < shape.styleChanges.size() && shape.styleChanges[change].edgeIndex == edge) {
      AppendStyleChange(out, shape.styleChanges[change++]);
    }
    if (edge < shape.edges.size()) AppendEdge(out, shape.edges[edge]);
  }
  // The decoder sets complete after reading the end record, so false means it stopped earlier and
  // the lists above hold what it had read by then.
  out += shape.complete ? "       end of shape\n" : "       (shape records incomplete)\n";
}

void AppendBitmap(std::string& out, const Bitmap& bitmap, bool includePixels) {
  out += "       id " + std::to_string(bitmap.id) + ", " + std::to_string(bitmap.width) + " x " +
         std::to_string(bitmap.height);
  if (bitmap.encoding == BitmapEncoding::Lossless) {
    out += ", format " + std::to_string(bitmap.format) + ", row bytes " +
           std::to_string(bitmap.rowBytes);
    // A palette count of 0 leaves this part out.
    if (bitmap.paletteCount != 0) out += ", palette " + std::to_string(bitmap.paletteCount);
    out += ", " + std::to_string(bitmap.compressedSize) + " bytes deflated to " +
           std::to_string(bitmap.inflatedSize);
  } else {
    out += ", JPEG " + std::to_string(bitmap.jpegSize) + " bytes (tables " +
           std::to_string(bitmap.jpegTablesSize) + ", image " +
           std::to_string(bitmap.jpegImageSize) + "), " + std::to_string(bitmap.jpegComponents) +
           " components";
    // In the JPEG branch the compressed and inflated sizes describe the separate alpha data, not
    // the image.
    if (bitmap.hasAlpha) {
      out += ", alpha " + std::to_string(bitmap.compressedSize) + " bytes deflated to " +
             std::to_string(bitmap.inflatedSize);
    }
  }
  out += "\n";
  for (std::size_t i = 0; i < bitmap.palette.size(); ++i) {
    out += "       palette " + std::to_string(i) + ": " + ColourText(bitmap.palette[i]) + "\n";
  }
  if (bitmap.decoded) {
    out += Format("       pixel checksum %08X\n", bitmap.pixelChecksum);
    // Prints whatever bitmap.pixels holds. ParseOptions::keepPixels decides whether pixels are
    // kept, so a caller who wants them here has to set that at parse time as well as
    // includePixels.
    if (includePixels) out += "       pixels " + PixelsToHex(bitmap.pixels) + "\n";
  } else {
    out += "       (not decoded)\n";
  }
}

void AppendPlacement(std::string& out, const Placement& placement) {
  out += "       depth " + std::to_string(placement.depth);
  if (placement.characterId) out += ", id " + std::to_string(*placement.characterId);
  if (placement.clipDepth) out += ", clip depth " + std::to_string(*placement.clipDepth);
  // Code 4 placements have no flags byte, so showing one for them would suggest data that was not
  // in the file.
  if (placement.code == 26) out += Format(", flags 0x%02X", placement.flags);
  out += "\n";
  if (placement.matrix) out += "       matrix " + MatrixText(*placement.matrix) + "\n";
}

void AppendTag(std::string& out, const Movie& movie, const Tag& tag, bool includePixels) {
  // TagName can return nullptr, and passing that to %s is undefined, hence the substitute text
  // below.
  const char* name = TagName(tag.code);
  out += Format("@%-6llu tag %u %s, %s form, %llu bytes\n",
                static_cast<unsigned long long>(tag.offset), static_cast<unsigned>(tag.code),
                name != nullptr ? name : "(unknown code)", tag.longForm ? "long" : "short",
                static_cast<unsigned long long>(tag.length));
  // A negative index means the tag has no decoded item. It must be caught before the cast, which
  // would turn -1 into a huge index.
  if (tag.itemIndex < 0) return;
  const auto index = static_cast<std::size_t>(tag.itemIndex);
  // Each case must name the vector that itemIndex was assigned for. Codes 4 and 26 share
  // placements, and the four bitmap codes share bitmaps.
  switch (tag.code) {
    case 9: out += "       colour " + ColourText(movie.backgrounds[index].colour) + "\n"; break;
    case 2: AppendShape(out, movie.shapes[index]); break;
    case 4:
    case 26: AppendPlacement(out, movie.placements[index]); break;
    case 20:
    case 21:
    case 35:
    case 36: AppendBitmap(out, movie.bitmaps[index], includePixels); break;
    default: break;
  }
}

}  // namespace

// Writes the high four bits first, so 0x3C becomes "3C"; an empty vector gives an empty string.
std::string PixelsToHex(const std::vector<std::uint8_t>& pixels) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(pixels.size() * 2);
  for (const std::uint8_t byte : pixels) {
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

std::string MovieToText(const ParseResult& result, bool includePixels) {
  const Movie& movie = result.movie;
  const Header& header = movie.header;
  std::string out = "ZMV movie, " + std::to_string(movie.fileSize) + " bytes\n";
  // A header size of 0 drops the whole header line, so its fields are not printed as if they had
  // been read.
  if (header.size != 0) {
    out += "header: version " + std::to_string(header.version) + ", file length " +
           std::to_string(header.fileLength) + ", frame " + RectangleText(header.frameRect) +
           Format(", frame rate %.2f", header.frameRate / 256.0) + ", frame count " +
           std::to_string(header.frameCount) + "\n";
  }
  for (const Tag& tag : movie.tags) AppendTag(out, movie, tag, includePixels);
  // These count what the movie holds, and movie.frames is kept apart from the header's frameCount,
  // so the two can differ.
  out += "summary: " + std::to_string(movie.frames) + " frames, " +
         std::to_string(movie.shapes.size()) + " shapes, " +
         std::to_string(movie.bitmaps.size()) + " bitmaps, " +
         std::to_string(movie.placements.size()) + " placements, " +
         std::to_string(movie.tags.size()) + " tags\n";
  for (const Diagnostic& diagnostic : result.diagnostics) {
    // Any severity other than Error is labelled as a warning.
    out += std::string(diagnostic.severity() == Severity::Error ? "error" : "warning") + " [" +
           DiagnosticKindName(diagnostic.kind) + "] " + DescribeDiagnostic(diagnostic) + "\n";
  }
  return out;
}

}  // namespace zelta::zmv
