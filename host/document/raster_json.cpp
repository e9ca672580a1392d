/*
 * Reads the pixels and matrix of raster art from JSON into a document and writes them back in the
 * same form. The readers return a Problem, or nullopt on success, and the first one found ends the
 * read. ReadRaster gathers pixels and matrix in locals, pixels first because the matrix is checked
 * against their size, and changes the document only once both have passed. ReadRasterArt turns a
 * Problem into text, and PutRasterArt leaves out what reading restores by default.
 */
#include "host/document/raster_json.h"

#include <cmath>
#include <utility>

#include "host/document/raster_matrix.h"
#include "host/images/image_decoding.h"
#include "host/images/image_limits.h"
#include "host/images/pixel_rows.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {


// Bytes of an image file name.
constexpr std::size_t kMaxImageNameBytes = 1024;

// A refusal on its way out: the JSON path and the reason.
struct Problem {
  std::string path;
  std::string reason;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

const JsonValue* Member(const JsonValue& object, const char* key) { return object.Find(key); }

// Reports the first key outside the list. Absent keys pass, so callers test for those themselves.
std::optional<Problem> CheckKeys(const JsonValue& object, const std::string& path,
                                 std::initializer_list<std::string_view> keys) {
  if (!object.IsObject()) return Problem{path, "must be an object"};
  for (const JsonMember member : object.Members()) {
    bool known = false;
    for (std::string_view key : keys) known = known || key == member.key;
    if (!known) return Problem{path, "unknown key " + Quoted(member.key)};
  }
  return std::nullopt;
}

// Going through u8string makes the path read the bytes as UTF-8, whatever narrow encoding the
// platform uses.
std::filesystem::path PathOfUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// The file name stays empty for inline pixels, which is how PutRasterArt later tells the two
// sources apart.
struct ReadPixels {
  RasterImage image;
  std::string file;
};

std::optional<Problem> ReadImageFileKey(const JsonValue& value, const std::string& path,
                                        const std::filesystem::path& folder,
                                        std::uint64_t pixelsLeft, ReadPixels& read) {
  if (!value.IsString()) return Problem{path, "must be a string"};
  const std::string name(value.StringValue());
  if (name.empty()) return Problem{path, "must not be empty"};
  if (name.size() > kMaxImageNameBytes)
    return Problem{path, "longer than " + std::to_string(kMaxImageNameBytes) + " bytes"};
  // System calls that take C strings would end the name at the NUL and open another file than the
  // one named.
  if (name.find('\0') != std::string::npos) return Problem{path, "must not hold a NUL character"};
  DecodedImage decoded = ReadImageFile(folder / PathOfUtf8(name), pixelsLeft);
  if (!decoded.error.empty()) return Problem{path, Quoted(name) + ": " + decoded.error};
  // Both fields are filled only after decoding has succeeded. The name is kept as written, without
  // the folder, so it can be written back unchanged.
  read.image = std::move(decoded.image);
  read.file = name;
  return std::nullopt;
}

std::optional<Problem> ReadInlinePixels(const JsonValue& value, const std::string& path,
                                        std::uint64_t pixelsLeft, ReadPixels& read) {
  if (std::optional<Problem> problem = CheckKeys(value, path, {"colors", "width", "rows"}))
    return problem;
  const JsonValue* colors = Member(value, "colors");
  const JsonValue* width = Member(value, "width");
  const JsonValue* rows = Member(value, "rows");
  // Must come before the pointers are used below. The first absent key in this order is the one
  // reported.
  for (const auto& [member, key] : {std::pair{colors, "colors"}, {width, "width"}, {rows, "rows"}})
    if (member == nullptr) return Problem{path, "missing key " + Quoted(key)};

  if (!colors->IsString()) return Problem{path + ".colors", "must be a string"};
  const std::optional<RasterColors> kind = RasterColorsNamed(colors->StringValue());
  if (!kind) return Problem{path + ".colors", "unknown pixel colours " + Quoted(colors->StringValue())};
  // An integer may be held unsigned or signed, so each form is compared in its own type; a value
  // too large for the signed type is still refused correctly.
  const bool widthFits =
      width->IsInteger() &&
      (width->IsUnsigned() ? width->UnsignedValue() <= static_cast<std::uint64_t>(kMaxImageSide)
                           : width->SignedValue() >= 0 && width->SignedValue() <= kMaxImageSide);
  if (!widthFits)
    return Problem{path + ".width", "must be an integer within 0 to " + std::to_string(kMaxImageSide)};
  if (!rows->IsArray()) return Problem{path + ".rows", "must be an array"};
  const auto pixelWidth = static_cast<std::int64_t>(width->IsUnsigned() ? width->UnsignedValue()
                                                                        : static_cast<std::uint64_t>(width->SignedValue()));
  // Bounds the row count before it is narrowed to 32 bits for the height.
  if (rows->Size() > static_cast<std::size_t>(kMaxImageSide))
    return Problem{path + ".rows", "more than " + std::to_string(kMaxImageSide) + " rows"};
  // Tested before the samples are allocated, so a wide image with many rows is refused without
  // claiming its memory.
  if (const std::optional<std::string> size =
          ImageSizeProblem(pixelWidth, static_cast<std::int64_t>(rows->Size()), pixelsLeft))
    return Problem{path, *size};

  RasterImage image;
  image.colors = *kind;
  image.width = static_cast<std::int32_t>(pixelWidth);
  image.height = static_cast<std::int32_t>(rows->Size());
  // Sized for the whole image up front, as each row is parsed straight into its place: with 12
  // bytes a row, row 2 starts at byte 24.
  image.samples.assign(image.RowSize() * rows->Size(), 0);
  std::size_t y = 0;
  for (const JsonValue& row : rows->Elements()) {
    // Captures y by reference and runs only on failure, so good rows build no path text.
    const auto rowPath = [&] { return path + ".rows[" + std::to_string(y) + "]"; };
    if (!row.IsString()) return Problem{rowPath(), "must be a string"};
    const std::string problem =
        ParseHexRow(row.StringValue(), image.colors, image.width, image.samples.data() + y * image.RowSize());
    if (!problem.empty()) return Problem{rowPath(), problem};
    ++y;
  }
  read.image = std::move(image);
  return std::nullopt;
}

// Needs the image already read, since the limits depend on its width and height. The output matrix
// is untouched on failure.
std::optional<Problem> ReadMatrix(const JsonValue& value, const std::string& path, const RasterImage& image,
                                  platform::HostMatrix& matrix) {
  if (!value.IsArray() || value.Size() != 6) return Problem{path, "must be an array [a, b, c, d, tx, ty]"};
  float numbers[6];
  std::size_t i = 0;
  for (const JsonValue& element : value.Elements()) {
    if (!element.IsNumber()) return Problem{path + "[" + std::to_string(i) + "]", "must be a number"};
    const double number = element.NumberValue();
    // Beyond every limit below; keeps the float conversion defined.
    if (!std::isfinite(number) || std::fabs(number) > 1e30)
      return Problem{path + "[" + std::to_string(i) + "]", "out of range"};
    // The size test above keeps the index within 0 to 5.
    numbers[i++] = static_cast<float>(number);
  }
  const platform::HostMatrix read{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]};
  if (const std::optional<std::string> problem = RasterMatrixProblem(read, image.width, image.height))
    return Problem{path, *problem};
  matrix = read;
  return std::nullopt;
}

std::optional<Problem> ReadRaster(const JsonValue& art, const std::string& artPath,
                                  const std::filesystem::path& folder, Document& document,
                                  Art& raster) {
  const JsonValue* file = Member(art, "image");
  const JsonValue* pixels = Member(art, "pixels");
  if (file != nullptr && pixels != nullptr)
    return Problem{artPath, "raster art takes \"image\" or \"pixels\", not both"};
  // The subtraction is unsigned, so the document's total must not exceed the limit, or the
  // remainder would wrap to a huge number.
  const std::uint64_t pixelsLeft = kMaxDocumentPixels - document.RasterPixelTotal();
  ReadPixels read;
  if (file != nullptr) {
    if (std::optional<Problem> problem = ReadImageFileKey(*file, artPath + ".image", folder, pixelsLeft, read))
      return problem;
  } else if (pixels != nullptr) {
    if (std::optional<Problem> problem = ReadInlinePixels(*pixels, artPath + ".pixels", pixelsLeft, read))
      return problem;
  }
  platform::HostMatrix matrix = kDefaultRasterMatrix;
  if (const JsonValue* value = Member(art, "matrix")) {
    if (std::optional<Problem> problem = ReadMatrix(*value, artPath + ".matrix", read.image, matrix))
      return problem;
  } else if (const std::optional<std::string> problem =
                 RasterMatrixProblem(matrix, read.image.width, read.image.height)) {
    return Problem{artPath, *problem};
  }
  // With neither key the art keeps the image it has, and only its matrix is set. The image is
  // moved out here, so its size must not be read from this local afterwards.
  if (file != nullptr || pixels != nullptr) {
    if (document.SetRasterImage(raster, std::make_shared<const RasterImage>(std::move(read.image)),
                                std::move(read.file)) != platform::kNoError)
      return Problem{artPath, "more than " + std::to_string(kMaxDocumentPixels) + " pixels in the document"};
  }
  // Set last, so a refused image leaves the old matrix in place.
  raster.raster.matrix = matrix;
  return std::nullopt;
}

// Compares exactly, without a tolerance, so a matrix that differs in the last bit is still written
// out.
bool IsDefaultMatrix(const platform::HostMatrix& m) {
  const platform::HostMatrix& d = kDefaultRasterMatrix;
  return m.a == d.a && m.b == d.b && m.c == d.c && m.d == d.d && m.tx == d.tx && m.ty == d.ty;
}

// Empty images of other colours, or with one side above 0, do not count: RGB with width 5 and no
// rows is still written, which keeps its width.
bool IsWithoutPixels(const RasterImage& image) {
  return image.colors == RasterColors::kRgb && image.width == 0 && image.height == 0;
}

}  // namespace

// A bad third matrix number in art at "a" gives "a.matrix[2]: out of range".
std::optional<std::string> ReadRasterArt(const JsonValue& art, const std::string& artPath,
                                         const std::filesystem::path& folder, Document& document,
                                         Art& raster) {
  const std::optional<Problem> problem = ReadRaster(art, artPath, folder, document, raster);
  if (!problem) return std::nullopt;
  return problem->path + ": " + problem->reason;
}

// Adds keys to an object the caller has already begun, and needs a non-null image. At most one of
// "image" and "pixels" is written, as ReadRaster refuses both together.
void PutRasterArt(const Art& raster, JsonTextWriter& out) {
  const RasterArt& content = raster.raster;
  const RasterImage& image = *content.image;
  if (!content.file.empty()) {
    out.Key("image");
    out.String(content.file);
  } else if (!IsWithoutPixels(image)) {
    out.Key("pixels");
    out.BeginObject();
    out.Key("colors");
    out.String(RasterColorsName(image.colors));
    out.Key("width");
    out.Integer(image.width);
    out.Key("rows");
    out.BeginArray();
    // No height is written; reading takes it from the number of rows.
    for (std::int32_t y = 0; y < image.height; ++y) out.String(HexRow(image.Row(y), image.colors, image.width));
    out.EndArray();
    out.EndObject();
  }
  if (!IsDefaultMatrix(content.matrix)) {
    const platform::HostMatrix& m = content.matrix;
    out.Key("matrix");
    out.BeginArray();
    // The order must match the one in which ReadMatrix fills its matrix.
    for (const float value : {m.a, m.b, m.c, m.d, m.tx, m.ty}) out.Number(value);
    out.EndArray();
  }
}

}  // namespace zelta::host
