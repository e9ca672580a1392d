#pragma once
// One host path into movie shape data.
#include <cstdint>

#include "platform/host_types.h"
#include "plugin/options/export_settings.h"
#include "plugin/writer/movie_writer.h"

namespace zelta {

// Defines and places one shape; the members of a compound path share one shape, defined by
// the first visible member and placed by the last.
platform::HostError PathToShape(platform::ArtHandle art, MovieWriter& writer,
                                const ExportSettings& settings, std::int32_t& characterId,
                                std::int32_t& depth, std::int32_t clipDepth,
                                const platform::HostRect& artBounds, std::int32_t originX,
                                std::int32_t originY);

// One straight edge between two host points (points are truncated to whole points first).
std::int32_t StraightEdge(MovieWriter& writer, std::int32_t lineStyle, std::int32_t fillStyle0,
                          float x0, float y0, float x1, float y1, std::int32_t originX,
                          std::int32_t originY, bool endOfShape);

// Host points to twips in the movie's frame (y down).
MovieRect ShapeBoundsInTwips(const platform::HostRect& bounds, std::int32_t originX,
                             std::int32_t originY);

}  // namespace zelta
