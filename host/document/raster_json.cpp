#include "host/document/raster_json.h"

#include <cmath>
#include <utility>

#include "host/document/json_number.h"
#include "host/document/raster_matrix.h"
#include "host/images/image_decoding.h"
#include "host/images/image_limits.h"
#include "host/images/pixel_rows.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using nlohmann::json;

// Bytes of an image file name.
constexpr std::size_t kMaxImageNameBytes = 1024;

// A refusal on its way out: the JSON path and the reason.
struct Problem {
  std::string path;
  std::string reason;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

const json* Member(const json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

std::optional<Problem> CheckKeys(const json& object, const std::string& path,
                                 std::initializer_list<std::string_view> keys) {
  if (!object.is_object()) return Problem{path, "must be an object"};
  for (auto item = object.begin(); item != object.end(); ++item) {
    bool known = false;
    for (std::string_view key : keys) known = known || key == item.key();
    if (!known) return Problem{path, "unknown key " + Quoted(item.key())};
  }
  return std::nullopt;
}

std::filesystem::path PathOfUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

struct ReadPixels {
  RasterImage image;
  std::string file;
};

std::optional<Problem> ReadImageFileKey(const json& value, const std::string& path,
                                        const std::filesystem::path& folder,
                                        std::uint64_t pixelsLeft, ReadPixels& read) {
  if (!value.is_string()) return Problem{path, "must be a string"};
  const std::string name = value.get<std::string>();
  if (name.empty()) return Problem{path, "must not be empty"};
  if (name.size() > kMaxImageNameBytes)
    return Problem{path, "longer than " + std::to_string(kMaxImageNameBytes) + " bytes"};
  if (name.find('\0') != std::string::npos) return Problem{path, "must not hold a NUL character"};
  DecodedImage decoded = ReadImageFile(folder / PathOfUtf8(name), pixelsLeft);
  if (!decoded.error.empty()) return Problem{path, Quoted(name) + ": " + decoded.error};
  read.image = std::move(decoded.image);
  read.file = name;
  return std::nullopt;
}

std::optional<Problem> ReadInlinePixels(const json& value, const std::string& path,
                                        std::uint64_t pixelsLeft, ReadPixels& read) {
  if (std::optional<Problem> problem = CheckKeys(value, path, {"colors", "width", "rows"}))
    return problem;
  const json* colors = Member(value, "colors");
  const json* width = Member(value, "width");
  const json* rows = Member(value, "rows");
  for (const auto& [member, key] : {std::pair{colors, "colors"}, {width, "width"}, {rows, "rows"}})
    if (member == nullptr) return Problem{path, "missing key " + Quoted(key)};

  if (!colors->is_string()) return Problem{path + ".colors", "must be a string"};
  const std::optional<RasterColors> kind = RasterColorsNamed(colors->get<std::string>());
  if (!kind) return Problem{path + ".colors", "unknown pixel colours " + Quoted(colors->get<std::string>())};
  if (!width->is_number_integer() || (width->is_number_unsigned() && width->get<std::uint64_t>() > kMaxImageSide) ||
      width->get<std::int64_t>() < 0 || width->get<std::int64_t>() > kMaxImageSide)
    return Problem{path + ".width", "must be an integer within 0 to " + std::to_string(kMaxImageSide)};
  if (!rows->is_array()) return Problem{path + ".rows", "must be an array"};
  const std::int64_t pixelWidth = width->get<std::int64_t>();
  if (rows->size() > static_cast<std::size_t>(kMaxImageSide))
    return Problem{path + ".rows", "more than " + std::to_string(kMaxImageSide) + " rows"};
  if (const std::optional<std::string> size =
          ImageSizeProblem(pixelWidth, static_cast<std::int64_t>(rows->size()), pixelsLeft))
    return Problem{path, *size};

  RasterImage image;
  image.colors = *kind;
  image.width = static_cast<std::int32_t>(pixelWidth);
  image.height = static_cast<std::int32_t>(rows->size());
  image.samples.assign(image.RowSize() * rows->size(), 0);
  for (std::size_t y = 0; y < rows->size(); ++y) {
    const std::string rowPath = path + ".rows[" + std::to_string(y) + "]";
    const json& row = (*rows)[y];
    if (!row.is_string()) return Problem{rowPath, "must be a string"};
    const std::string problem = ParseHexRow(row.get_ref<const std::string&>(), image.colors, image.width,
                                            image.samples.data() + y * image.RowSize());
    if (!problem.empty()) return Problem{rowPath, problem};
  }
  read.image = std::move(image);
  return std::nullopt;
}

std::optional<Problem> ReadMatrix(const json& value, const std::string& path, const RasterImage& image,
                                  platform::HostMatrix& matrix) {
  if (!value.is_array() || value.size() != 6) return Problem{path, "must be an array [a, b, c, d, tx, ty]"};
  float numbers[6];
  for (std::size_t i = 0; i < 6; ++i) {
    if (!value[i].is_number()) return Problem{path + "[" + std::to_string(i) + "]", "must be a number"};
    const double number = value[i].get<double>();
    // Beyond every limit below; keeps the float conversion defined.
    if (!std::isfinite(number) || std::fabs(number) > 1e30)
      return Problem{path + "[" + std::to_string(i) + "]", "out of range"};
    numbers[i] = static_cast<float>(number);
  }
  const platform::HostMatrix read{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]};
  if (const std::optional<std::string> problem = RasterMatrixProblem(read, image.width, image.height))
    return Problem{path, *problem};
  matrix = read;
  return std::nullopt;
}

std::optional<Problem> ReadRaster(const json& art, const std::string& artPath,
                                  const std::filesystem::path& folder, Document& document,
                                  Art& raster) {
  const json* file = Member(art, "image");
  const json* pixels = Member(art, "pixels");
  if (file != nullptr && pixels != nullptr)
    return Problem{artPath, "raster art takes \"image\" or \"pixels\", not both"};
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
  if (const json* value = Member(art, "matrix")) {
    if (std::optional<Problem> problem = ReadMatrix(*value, artPath + ".matrix", read.image, matrix))
      return problem;
  } else if (const std::optional<std::string> problem =
                 RasterMatrixProblem(matrix, read.image.width, read.image.height)) {
    return Problem{artPath, *problem};
  }
  if (file != nullptr || pixels != nullptr) {
    if (document.SetRasterImage(raster, std::make_shared<const RasterImage>(std::move(read.image)),
                                std::move(read.file)) != platform::kNoError)
      return Problem{artPath, "more than " + std::to_string(kMaxDocumentPixels) + " pixels in the document"};
  }
  raster.raster.matrix = matrix;
  return std::nullopt;
}

bool IsDefaultMatrix(const platform::HostMatrix& m) {
  const platform::HostMatrix& d = kDefaultRasterMatrix;
  return m.a == d.a && m.b == d.b && m.c == d.c && m.d == d.d && m.tx == d.tx && m.ty == d.ty;
}

bool IsWithoutPixels(const RasterImage& image) {
  return image.colors == RasterColors::kRgb && image.width == 0 && image.height == 0;
}

}  // namespace

std::optional<std::string> ReadRasterArt(const json& art, const std::string& artPath,
                                         const std::filesystem::path& folder, Document& document,
                                         Art& raster) {
  const std::optional<Problem> problem = ReadRaster(art, artPath, folder, document, raster);
  if (!problem) return std::nullopt;
  return problem->path + ": " + problem->reason;
}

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
    for (std::int32_t y = 0; y < image.height; ++y) rows.push_back(HexRow(image.Row(y), image.colors, image.width));
    pixels["rows"] = std::move(rows);
    out["pixels"] = std::move(pixels);
  }
  if (!IsDefaultMatrix(content.matrix)) {
    const platform::HostMatrix& m = content.matrix;
    out["matrix"] = nlohmann::ordered_json::array({JsonNumber(m.a), JsonNumber(m.b), JsonNumber(m.c),
                                                   JsonNumber(m.d), JsonNumber(m.tx), JsonNumber(m.ty)});
  }
}

}  // namespace zelta::host
