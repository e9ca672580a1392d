// PNG files through libpng. Its errors jump back to a setjmp in the two phase functions,
// which hold nothing with a destructor; its warnings (ancillary chunks it drops) are not
// reasons to refuse a file.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "host/images/image_decoding.h"
#include "host/images/image_limits.h"

namespace zelta::host {
namespace {

// Ancillary chunks (text, profiles) are kept by libpng in memory while it reads them.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;

struct PngJob {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
  char message[200] = {};
};

void ErrorFunction(png_structp png, png_const_charp message) {
  auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
  std::strncpy(job->message, message, sizeof job->message - 1);
  png_longjmp(png, 1);
}

void WarningFunction(png_structp, png_const_charp) {}

void ReadFunction(png_structp png, png_bytep data, png_size_t length) {
  auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
  if (length > job->bytes.size() - job->position) png_error(png, "the file ends too early");
  std::memcpy(data, job->bytes.data() + job->position, length);
  job->position += length;
}

// Phase 1: the header, up to the image data.
bool ReadHeader(PngJob& job) {
  if (setjmp(png_jmpbuf(job.png)) != 0) return false;
  png_set_read_fn(job.png, &job, ReadFunction);
  png_set_chunk_malloc_max(job.png, kMaxChunkBytes);
  png_read_info(job.png, job.info);
  return true;
}

bool UpdateInfo(PngJob& job) {
  if (setjmp(png_jmpbuf(job.png)) != 0) return false;
  png_read_update_info(job.png, job.info);
  return true;
}

// Phase 2: every row (every pass of an interlaced file), then the chunks after the image.
bool ReadRows(PngJob& job, png_bytep* rows) {
  if (setjmp(png_jmpbuf(job.png)) != 0) return false;
  png_read_image(job.png, rows);
  png_read_end(job.png, nullptr);
  return true;
}

// The colour kind the file's pixels become, with the transformations that make them so;
// none with the reason for a kind this host does not hold.
std::optional<RasterColors> ChooseColors(PngJob& job, std::string& reason) {
  const png_byte colorType = png_get_color_type(job.png, job.info);
  const png_byte bitDepth = png_get_bit_depth(job.png, job.info);
  if (bitDepth > 8) {
    reason = "unsupported bit depth " + std::to_string(bitDepth);
    return std::nullopt;
  }
  const bool transparentColor = png_get_valid(job.png, job.info, PNG_INFO_tRNS) != 0;
  if (transparentColor) png_set_tRNS_to_alpha(job.png);
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
      png_set_expand_gray_1_2_4_to_8(job.png);
      if (transparentColor) return RasterColors::kGreyAlpha;
      return bitDepth == 1 ? RasterColors::kBitmap : RasterColors::kGrey;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return RasterColors::kGreyAlpha;
    case PNG_COLOR_TYPE_PALETTE:
      png_set_palette_to_rgb(job.png);
      return transparentColor ? RasterColors::kRgba : RasterColors::kRgb;
    case PNG_COLOR_TYPE_RGB:
      return transparentColor ? RasterColors::kRgba : RasterColors::kRgb;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return RasterColors::kRgba;
    default:
      reason = "unsupported colour type " + std::to_string(colorType);
      return std::nullopt;
  }
}

DecodedImage Refusal(PngJob& job, std::string reason) {
  png_destroy_read_struct(&job.png, &job.info, nullptr);
  DecodedImage result;
  result.error = std::move(reason);
  return result;
}

}  // namespace

bool CanDecodePng() { return true; }

DecodedImage DecodePng(std::span<const std::uint8_t> bytes, std::uint64_t documentPixelsLeft) {
  PngJob job;
  job.bytes = bytes;
  job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, ErrorFunction, WarningFunction);
  if (job.png == nullptr) return Refusal(job, "not enough memory to read the image");
  job.info = png_create_info_struct(job.png);
  if (job.info == nullptr) return Refusal(job, "not enough memory to read the image");
  if (!ReadHeader(job)) return Refusal(job, job.message);

  RasterImage image;
  std::string reason;
  const std::optional<RasterColors> colors = ChooseColors(job, reason);
  if (!colors) return Refusal(job, reason);
  image.colors = *colors;
  const png_uint_32 width = png_get_image_width(job.png, job.info);
  const png_uint_32 height = png_get_image_height(job.png, job.info);
  if (const std::optional<std::string> problem = ImageSizeProblem(width, height, documentPixelsLeft))
    return Refusal(job, *problem);
  png_set_interlace_handling(job.png);
  if (!UpdateInfo(job)) return Refusal(job, job.message);
  image.width = static_cast<std::int32_t>(width);
  image.height = static_cast<std::int32_t>(height);
  if (png_get_rowbytes(job.png, job.info) != image.RowSize())
    return Refusal(job, "the image's rows do not come out as " +
                            std::string(RasterColorsName(image.colors)) + " pixels");

  image.samples.assign(image.RowSize() * static_cast<std::size_t>(image.height), 0);
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = image.samples.data() + y * image.RowSize();
  if (!ReadRows(job, rows.data())) return Refusal(job, job.message);
  png_destroy_read_struct(&job.png, &job.info, nullptr);
  DecodedImage result;
  result.image = std::move(image);
  return result;
}

}  // namespace zelta::host
