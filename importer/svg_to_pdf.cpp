/*
 * Unpacks a gzipped SVG, plans its layers, loads the planned text into one librsvg handle and
 * draws it through Cairo into a PDF that collects in the result's string. Without planned layers
 * the document becomes one page; otherwise each layer is drawn by its id onto its own page, and
 * the layer list grows in step with the pages. The base file must be set before the SVG is read,
 * and the resolution before its size is asked. The PDF is complete only once the surface is
 * finished.
 */
#include "importer/svg_to_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

#include "host/document/document_limits.h"
#include "importer/gzip_inflate.h"
#include "importer/import_limits.h"
#include "importer/page_primer.h"
#include "importer/svg_layers.h"

namespace zelta::importer {
namespace {

struct GObjectRelease {
  void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPointer = std::unique_ptr<T, GObjectRelease>;

// Pass the address of error to one GLib call at a time: GLib expects it to be null on entry. The
// destructor frees the error on every way out.
struct ErrorHolder {
  GError* error = nullptr;
  ~ErrorHolder() {
    if (error != nullptr) g_error_free(error);
  }
  std::string Message(const char* fallback) const { return error != nullptr ? error->message : fallback; }
};

// Cairo calls this while drawing and again while finishing the surface, so the string behind
// closure must stay in place until then.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The SVG's size in pixels: its width and height, else its viewBox.
bool PixelSize(RsvgHandle* handle, double* width, double* height) {
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, width, height)) return true;
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
  RsvgLength lengthWidth{}, lengthHeight{};
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &lengthWidth, &hasHeight, &lengthHeight, &hasViewBox,
                                       &viewBox);
  // A viewBox of "0 0 200 100" without a usable width and height gives 200 x 100 pixels, so a page
  // of 150 x 75 points.
  if (!hasViewBox) return false;
  *width = viewBox.width;
  *height = viewBox.height;
  return true;
}

}  // namespace

std::variant<SvgPdf, std::string> SvgToPdf(std::string_view svg, const std::filesystem::path& baseFile) {
  using Result = std::variant<SvgPdf, std::string>;
  const auto refused = [](std::string why) { return Result(std::in_place_index<1>, std::move(why)); };

  std::string inflated;
  if (IsGzip(svg)) {
    auto content = GzipInflate(svg, kMaxInputBytes);
    if (content.index() == 1) return refused(std::get<1>(content));
    inflated = std::move(std::get<0>(content));
    // From here svg views inflated, which therefore lives to the end of the function.
    svg = inflated;
  }
  SvgLayerPlan plan = PlanSvgLayers(svg);
  std::vector<std::string> warnings;
  if (plan.layers.size() > host::kMaxLayers) {
    warnings.push_back("the SVG has " + std::to_string(plan.layers.size()) +
                       " layers (top-level groups and the runs of art between them), more than the host's " +
                       std::to_string(host::kMaxLayers) + ": all of it was read onto one layer");
    // This drops the altered copy as well, so the file's own text is drawn by the single-page
    // branch below.
    plan = SvgLayerPlan{};
  }
  const std::string_view source = plan.altered ? std::string_view(*plan.altered) : svg;

  GObjectPointer<RsvgHandle> handle(rsvg_handle_new_with_flags(RSVG_HANDLE_FLAGS_NONE));
  GObjectPointer<GFile> base(g_file_new_for_path(std::filesystem::absolute(baseFile).c_str()));
  rsvg_handle_set_base_gfile(handle.get(), base.get());
  // The stream neither copies nor frees the bytes, so inflated and plan must stay unchanged until
  // the read is over.
  GObjectPointer<GInputStream> input(
      g_memory_input_stream_new_from_data(source.data(), static_cast<gssize>(source.size()), nullptr));
  ErrorHolder readError;
  if (!rsvg_handle_read_stream_sync(handle.get(), input.get(), nullptr, &readError.error)) {
    return refused("the SVG cannot be read (" + readError.Message("no reason given") + ")");
  }
  // Sizes in physical units depend on this: a width of 1in becomes 96 pixels, then 72 points on
  // the page.
  rsvg_handle_set_dpi(handle.get(), 96.0);
  double width = 0.0, height = 0.0;
  if (!PixelSize(handle.get(), &width, &height)) return refused("the SVG has neither a size nor a viewBox");
  if (!(std::isfinite(width) && std::isfinite(height) && width > 0.0 && height > 0.0 && width <= kMaxSvgPixels &&
        height <= kMaxSvgPixels)) {
    return refused("the SVG's size (" + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels) is not within 0 to " + std::to_string(static_cast<long>(kMaxSvgPixels)) + " pixels");
  }

  SvgPdf result;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(AppendBytes, &result.pdf, width * kSvgPointsPerPixel, height * kSvgPointsPerPixel);
  cairo_t* cairo = cairo_create(surface);
  cairo_scale(cairo, kSvgPointsPerPixel, kSvgPointsPerPixel);
  // Every layer gets the same viewport, so art keeps its place from page to page.
  const RsvgRectangle viewport{0.0, 0.0, width, height};
  ErrorHolder renderError;
  bool drawn = true;
  std::string drawing = "the SVG";  // what failed to draw
  if (plan.layers.empty()) {
    PrimePage(cairo, width, height);
    // No cairo_show_page is needed here, as finishing the surface writes out the page still open.
    drawn = rsvg_handle_render_document(handle.get(), cairo, &viewport, &renderError.error) != FALSE;
    result.layers.push_back(LayerInfo{"Layer 1", true});
  }
  for (const SvgLayer& layer : plan.layers) {
    const std::string id = "#" + layer.id;
    PrimePage(cairo, width, height);
    drawn = rsvg_handle_render_layer(handle.get(), cairo, id.c_str(), &viewport, &renderError.error) != FALSE;
    if (!drawn) {
      drawing = "the SVG's layer \"" + layer.name + "\"";
      // Leaving the loop instead of returning lets the raw Cairo objects be released below. It
      // also means renderError is still null at each new call.
      break;
    }
    cairo_show_page(cairo);
    result.layers.push_back(LayerInfo{layer.name, layer.visible});
  }
  // The context's status has to be read before it is destroyed, the surface's after finishing,
  // since that step writes the rest of the PDF and can fail itself.
  const cairo_status_t drawStatus = cairo_status(cairo);
  cairo_destroy(cairo);
  cairo_surface_finish(surface);
  const cairo_status_t surfaceStatus = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (!drawn) return refused(drawing + " cannot be drawn (" + renderError.Message("no reason given") + ")");
  if (drawStatus != CAIRO_STATUS_SUCCESS || surfaceStatus != CAIRO_STATUS_SUCCESS) {
    return refused(std::string("the SVG cannot be drawn into a PDF (") +
                   cairo_status_to_string(drawStatus != CAIRO_STATUS_SUCCESS ? drawStatus : surfaceStatus) + ")");
  }
  result.warnings = std::move(warnings);
  return Result(std::in_place_index<0>, std::move(result));
}

}  // namespace zelta::importer
