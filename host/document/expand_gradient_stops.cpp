#include "host/document/expand_gradient_stops.h"

#include <string>
#include <variant>

#include "host/document/gradient_bands.h"
#include "host/document/gradient_split.h"
#include "platform/error_codes.h"

namespace zelta::host {

bool HasManyStops(const Color& paint) {
  const auto* gradient = std::get_if<GradientPaint>(&paint);
  return gradient != nullptr && gradient->gradient != nullptr &&
         gradient->gradient->stops.size() > kMaxBandStops;
}

platform::HostError AppendGradientBands(Document& document, Art& container,
                                        const GradientPaint& paint, const Extent& area) {
  const Gradient& whole = *paint.gradient;
  const std::vector<RampPiece> pieces = SplitRamp(whole.stops, kMaxBandStops);
  const auto bands = GradientBands(paint, whole.type, pieces, area);
  if (!bands) return platform::kBadParameterError;
  for (const GradientBand& band : *bands) {
    Art* path = nullptr;
    if (platform::HostError e = document.AppendChild(container, platform::kArtTypePath, &path)) return e;
    if (platform::HostError e = document.ResizePath(*path, band.shape.segments.size())) return e;
    path->path = band.shape;
    const std::string name = whole.name + " (stops " + std::to_string(band.piece * (kMaxBandStops - 1) + 1) +
                             " to " +
                             std::to_string(band.piece * (kMaxBandStops - 1) + pieces[band.piece].stops.size()) +
                             ")";
    Gradient* derived = document.AddDerivedGradient(*path, name);
    if (derived == nullptr) return platform::kOutOfMemoryError;
    derived->type = whole.type;
    derived->stops = pieces[band.piece].stops;
    GradientPaint bandPaint = paint;
    bandPaint.gradient = derived;
    path->style = PathStyle{};
    path->style.fillPaint = true;
    path->style.fill = bandPaint;
  }
  return platform::kNoError;
}

}  // namespace zelta::host
