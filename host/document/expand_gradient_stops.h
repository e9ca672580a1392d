#pragma once
// Expansion of a gradient with more stops than a movie gradient holds: bands of gradients of
// at most kMaxBandStops stops each, in the gradient's own frame, stacked so that together they
// show the gradient (gradient_bands.h). Each band's gradient is derived for it
// (Document::AddDerivedGradient) and leaves the document with the band.
#include <cstddef>

#include "host/document/cubic_extent.h"
#include "host/document/document.h"

namespace zelta::host {

inline constexpr std::size_t kMaxBandStops = 8;

// Whether the paint is a gradient with more than kMaxBandStops stops.
bool HasManyStops(const Color& paint);

// Appends the bands covering area at the bottom of container. kBadParameterError for a
// radial gradient whose highlight lies on or beyond its outer circle; the document's codes
// when it runs out of room (what was appended stays, for the caller to dispose).
platform::HostError AppendGradientBands(Document& document, Art& container,
                                        const GradientPaint& paint, const Extent& area);

}  // namespace zelta::host
