/*
 * Shows a gradient with too many stops as a stack of simpler gradients over the same area.
 * SplitRamp cuts the ramp into pieces, GradientBands gives the bands, each naming its piece by
 * index, and AppendGradientBands adds a filled rectangle for each band in turn. BandHolder decides
 * whether that rectangle goes straight into the container or into a clip group.
 */
#include "host/document/expand_gradient_stops.h"

#include <string>
#include <variant>

#include "host/document/gradient_bands.h"
#include "host/document/gradient_split.h"
#include "platform/error_codes.h"

namespace zelta::host {

// Eight stops are not many, nine are. A null gradient gives false, so a paint that passes here can
// be dereferenced by AppendGradientBands, which does not check the pointer.
bool HasManyStops(const Color& paint) {
  const auto* gradient = std::get_if<GradientPaint>(&paint);
  return gradient != nullptr && gradient->gradient != nullptr &&
         gradient->gradient->stops.size() > kMaxBandStops;
}

namespace {

PathStyle ClippingStyle() {
  PathStyle style;
  style.clip = true;
  return style;
}

// Where a band shows only part of the area, its gradient still paints a rectangle over the
// whole area, cut by a clip group of the band's shape: a format that spans a gradient over
// its shape's bounds then spans every band's gradient over the same bounds, the object's.
platform::HostError BandHolder(Document& document, Art& container, const GradientBand& band,
                               Art** painted) {
  if (band.wholeArea) return document.AppendChild(container, platform::kArtTypePath, painted);
  Art* group = nullptr;
  if (platform::HostError e = document.AppendChild(container, platform::kArtTypeGroup, &group)) return e;
  group->clipped = true;
  Art* clip = nullptr;
  // Appended before the painted path, so that the clip comes first in the group and the paint lies
  // below it.
  if (platform::HostError e = document.AppendChild(*group, platform::kArtTypePath, &clip)) return e;
  if (platform::HostError e = document.ResizePath(*clip, band.shape.segments.size())) return e;
  clip->path = band.shape;
  clip->style = ClippingStyle();
  return document.AppendChild(*group, platform::kArtTypePath, painted);
}

}  // namespace

platform::HostError AppendGradientBands(Document& document, Art& container,
                                        const GradientPaint& paint, const Extent& area) {
  const Gradient& whole = *paint.gradient;
  const std::vector<RampPiece> pieces = SplitRamp(whole.stops, kMaxBandStops);
  const auto bands = GradientBands(paint, whole.type, pieces, area);
  // This refusal comes before the first append, so container is still unchanged.
  if (!bands) return platform::kBadParameterError;
  const PathGeometry rectangle = AreaRectangle(area);
  for (const GradientBand& band : *bands) {
    Art* path = nullptr;
    if (platform::HostError e = BandHolder(document, container, band, &path)) return e;
    if (platform::HostError e = document.ResizePath(*path, rectangle.segments.size())) return e;
    path->path = rectangle;
    // Neighbouring pieces share a stop, hence the stride of seven: pieces of 8 and 3 stops are
    // named "stops 1 to 8" and "stops 8 to 10".
    const std::string name = whole.name + " (stops " + std::to_string(band.piece * (kMaxBandStops - 1) + 1) +
                             " to " +
                             std::to_string(band.piece * (kMaxBandStops - 1) + pieces[band.piece].stops.size()) +
                             ")";
    Gradient* derived = document.AddDerivedGradient(*path, name);
    if (derived == nullptr) return platform::kOutOfMemoryError;
    derived->type = whole.type;
    derived->stops = pieces[band.piece].stops;
    // The copy keeps the rest of the original paint and changes only the gradient it points to.
    GradientPaint bandPaint = paint;
    bandPaint.gradient = derived;
    path->style = PathStyle{};
    path->style.fillPaint = true;
    path->style.fill = bandPaint;
  }
  return platform::kNoError;
}

}  // namespace zelta::host
