#pragma once
// The extent of glyph outlines on the page, for text bounds: every contour's curves, grown by
// half the stroke of a stroked glyph.
#include <optional>
#include <vector>

#include "host/document/cubic_extent.h"
#include "host/document/paint.h"
#include "host/document/segment.h"
#include "platform/host_types.h"

namespace zelta::host {

// Adds one glyph (closed contours, page coordinates) painted with paint to total.
void IncludeGlyph(std::optional<Extent>& total, const std::vector<std::vector<Segment>>& contours,
                  const PathStyle& paint);

// The host's rectangle of total; false when nothing was included.
bool ExtentToBounds(const std::optional<Extent>& total, platform::HostRect* bounds);

}  // namespace zelta::host
