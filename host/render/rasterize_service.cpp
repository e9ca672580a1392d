/*
 * Draws a set of art into a new RGB raster, one band of rows at a time. Request, size and matrix
 * are checked before pixels are allocated; then each band reports progress, looks up the art
 * again, renders and copies. The document gets its new object only after the last band and the
 * last progress report, so cancelling leaves nothing to undo. The caller's pointer stays null
 * unless every step succeeds.
 */
#include "host/render/rasterize_service.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "host/document/raster_matrix.h"
#include "host/images/image_limits.h"
#include "host/render/document_renderer.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr std::int32_t kRasterizeRgb = 0;
constexpr double kPointsPerInch = 72.0;

// Page y grows upwards, so top must exceed bottom. The finite checks are needed because an
// infinite side could pass the comparisons.
bool IsArea(const platform::HostRect& bounds) {
  return std::isfinite(bounds.left) && std::isfinite(bounds.right) && std::isfinite(bounds.top) &&
         std::isfinite(bounds.bottom) && bounds.right > bounds.left && bounds.top > bounds.bottom;
}

// The band's premultiplied pixels, opaque over the white backdrop, into RGB rows.
void CopyBand(cairo_surface_t* band, RasterImage& image, std::int32_t firstRow) {
  const unsigned char* data = cairo_image_surface_get_data(band);
  const int stride = cairo_image_surface_get_stride(band);
  const int rows = cairo_image_surface_get_height(band);
  for (int y = 0; y < rows; ++y) {
    const unsigned char* from = data + static_cast<std::ptrdiff_t>(y) * stride;
    // Rows are placed by their position in the whole image: row 3 of the band starting at 256 goes
    // to image row 259.
    std::uint8_t* to = image.samples.data() + (static_cast<std::size_t>(firstRow) + y) * image.RowSize();
    for (std::int32_t x = 0; x < image.width; ++x) {
      std::uint32_t pixel;
      // Cairo stores a pixel as a native-endian 32-bit word with alpha in the top byte, so
      // shifting the word works on either byte order: 0xFF336699 gives 0x33, 0x66, 0x99. Alpha can
      // be dropped because opaque premultiplied values equal the straight ones.
      std::memcpy(&pixel, from + static_cast<std::ptrdiff_t>(x) * 4, 4);
      *to++ = static_cast<std::uint8_t>(pixel >> 16);
      *to++ = static_cast<std::uint8_t>(pixel >> 8);
      *to++ = static_cast<std::uint8_t>(pixel);
    }
  }
}

// The members that still live: the progress callback runs plug-in code, which may dispose art.
std::vector<const Art*> LiveMembers(const Document& document, const std::vector<Art*>& members) {
  // Built anew for each band, so a member disposed between bands is missing from later rows while
  // the rows already copied still show it.
  std::vector<const Art*> live;
  live.reserve(members.size());
  for (Art* member : members) {
    if (document.FindArt(member) != nullptr) live.push_back(member);
  }
  return live;
}

// Without a callback the work cannot be cancelled; with one, a zero answer stops it.
bool GoOn(const RasterizeRequest& request, std::int32_t current, std::int32_t total) {
  return request.progress == nullptr || request.progress(current, total) != 0;
}

}  // namespace

HostError RasterizeArtSet(Document& document, const std::vector<Art*>& members,
                          const RasterizeRequest& request, Art** raster) {
  *raster = nullptr;
  const double dpi = request.settings.resolution;
  if (request.settings.type != kRasterizeRgb || !std::isfinite(dpi) || !(dpi > 0.0) ||
      !IsArea(request.bounds) || request.reference == nullptr) {
    return platform::kBadParameterError;
  }
  const platform::HostRect& bounds = request.bounds;
  const RenderArea area{bounds.left, bounds.top, static_cast<double>(bounds.right) - bounds.left,
                        static_cast<double>(bounds.top) - bounds.bottom};
  // Dividing by 72 turns dots per inch into pixels per point. At 150 dpi, 100 points need 208.3
  // pixels, rounded up to 209, so each pixel then covers 100 / 209 points, slightly less than 72 /
  // 150.
  const ImageSizeResult fitted = ImageSizeFor(area, dpi / kPointsPerInch);
  if (!fitted.size) return platform::kOutOfMemoryError;
  const ImageSize size = *fitted.size;
  // The new image may use only what the document's existing rasters leave of the total pixel
  // limit.
  if (ImageSizeProblem(size.width, size.height, kMaxDocumentPixels - document.RasterPixelTotal()))
    return platform::kOutOfMemoryError;
  // The pixels cover the bounds exactly, top row first.
  const platform::HostMatrix matrix{static_cast<float>(area.width / size.width), 0.0f, 0.0f,
                                    static_cast<float>(-area.height / size.height), bounds.left,
                                    bounds.top};
  if (RasterMatrixProblem(matrix, size.width, size.height)) return platform::kBadParameterError;

  auto image = std::make_shared<RasterImage>();
  image->colors = RasterColors::kRgb;
  image->width = size.width;
  image->height = size.height;
  image->samples.resize(image->RowSize() * static_cast<std::size_t>(size.height));
  // With 600 rows the bands start at 0, 256 and 512, the last holding 88 rows.
  for (std::int32_t first = 0; first < size.height; first += kRasterizeBandRows) {
    if (!GoOn(request, first, size.height)) return platform::kUserCanceledError;
    // The callback may have disposed the reference, so it is looked up after each report and
    // before it is dereferenced for placement.
    if (document.FindArt(request.reference) == nullptr) return platform::kBadParameterError;
    const ImageRows rows{first, std::min(kRasterizeBandRows, size.height - first)};
    const RenderedImage band =
        RenderArtSetRows(LiveMembers(document, members), area, size, rows, Backdrop::kWhite);
    if (band.image == nullptr) return platform::kOutOfMemoryError;
    CopyBand(band.image.get(), *image, first);
  }
  // The final report can still cancel, and it runs the callback once more, hence the repeated
  // lookup below.
  if (!GoOn(request, size.height, size.height)) return platform::kUserCanceledError;
  if (document.FindArt(request.reference) == nullptr) return platform::kBadParameterError;

  Art* created = nullptr;
  if (HostError e = document.NewArt(platform::kArtTypeRaster, request.placement, *request.reference, &created))
    return e;
  if (HostError e = document.SetRasterImage(*created, std::move(image), {})) {
    // Without this, a failure here would leave a raster object without its image in the document.
    document.DisposeArt(*created);
    return e;
  }
  created->raster.matrix = matrix;
  document.MarkModified();
  *raster = created;
  return platform::kNoError;
}

void InstallRasterizeService() { TheLibraryServices().rasterize = RasterizeArtSet; }

}  // namespace zelta::host
