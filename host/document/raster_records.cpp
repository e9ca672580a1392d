/*
 * Converts raster art into the records the plug-in side sees, and checks what comes back. Pixel
 * records are always derived from the image, so a returned record is compared with a fresh one
 * instead of being stored. Matrices change only in their translation, which moves between page and
 * reported coordinates through the document.
 */
#include "host/document/raster_records.h"

#include "host/document/art_bounds.h"
#include "host/document/raster_matrix.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

std::int16_t HostColorSpace(RasterColors colors) {
  switch (colors) {
    case RasterColors::kBitmap:
    case RasterColors::kGrey:
    case RasterColors::kGreyAlpha:
      return platform::kRasterGrey;
    case RasterColors::kRgb:
    case RasterColors::kRgba:
      return platform::kRasterRgb;
    // Kinds not listed above all land here, so a new non-process kind needs its own case.
    default:
      return platform::kRasterCmyk;
  }
}

}  // namespace

platform::RasterRecord ToHostRasterRecord(const RasterImage& image) {
  platform::RasterRecord record{};
  record.bounds = {0, 0, image.width, image.height};
  // Computed in 64 bits and rounded up to whole bytes: a bitmap 10 pixels wide has 10 bits, and
  // (10 + 7) / 8 gives 2 bytes.
  const std::int64_t rowBits = std::int64_t{image.width} * BitsPerPixel(image.colors);
  record.byteWidth = static_cast<std::int32_t>((rowBits + 7) / 8);
  record.colorSpace = HostColorSpace(image.colors);
  record.bitsPerPixel = static_cast<std::int16_t>(BitsPerPixel(image.colors));
  return record;
}

bool RecordDescribes(const platform::RasterRecord& record, const RasterImage& image) {
  const platform::RasterRecord held = ToHostRasterRecord(image);
  return record.bounds.left == held.bounds.left && record.bounds.top == held.bounds.top &&
         record.bounds.right == held.bounds.right && record.bounds.bottom == held.bounds.bottom &&
         record.byteWidth == held.byteWidth && record.colorSpace == held.colorSpace &&
         record.bitsPerPixel == held.bitsPerPixel;
}

// The factors a to d pass unchanged because moving the origin shifts positions without scaling or
// turning them.
platform::HostMatrix ToHostRasterMatrix(const Document& document, const platform::HostMatrix& page) {
  const platform::HostPoint translation = document.ToReported({page.tx, page.ty});
  return {page.a, page.b, page.c, page.d, translation.h, translation.v};
}

platform::HostError FromHostRasterMatrix(const Document& document, const platform::HostMatrix& host,
                                         const RasterImage& image, platform::HostMatrix* page) {
  // The conversion to page coordinates can fail, and it must precede the limit check, whose limits
  // are in page coordinates.
  const std::optional<platform::HostPoint> translation = document.ToPage({host.tx, host.ty});
  if (!translation) return platform::kBadParameterError;
  const platform::HostMatrix result{host.a, host.b, host.c, host.d, translation->h, translation->v};
  // The reason text is dropped and becomes an error code; *page stays untouched on failure.
  if (RasterMatrixProblem(result, image.width, image.height)) return platform::kBadParameterError;
  *page = result;
  return platform::kNoError;
}

platform::HostRect RasterBoundingBox(const Document& document, const Art& raster) {
  return ArtBounds(document, raster);
}

}  // namespace zelta::host
