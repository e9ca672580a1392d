// AI Rasterize Suite over the open document: the bounds of an art set, and an art set drawn
// into new raster art by the rasterize service (host/render, installed where Cairo is; without
// it Rasterize answers kCantHappenError). Coordinates are taken and reported relative to the
// ruler origin; a null, unknown or disposed handle answers kBadParameterError.
#include <string>
#include <vector>

#include "host/document/library_services.h"
#include "host/core/suite_tables.h"
#include "host/core/suites/document_call.h"
#include "host/document/art_set_bounds.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kRasterizeSuiteName;

// The set's members that still live.
std::vector<Art*> LiveMembers(const Document& document, const ArtSet& set) {
  std::vector<Art*> live;
  for (Art* member : set.members) {
    if (document.FindArt(member) != nullptr) live.push_back(member);
  }
  return live;
}

// Bounds without geometry are the zero rectangle at the ruler origin, as for single art.
HostError ZELTA_CALL ComputeArtBounds(platform::ArtSetHandle artSet, platform::HostRect* bounds,
                                      platform::HostBool clipped) noexcept {
  if (HostError e = EnterHostCall(kSuite, "ComputeArtBounds")) return e;
  if (bounds == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "ComputeArtBounds", [&](Document& document) {
    const ArtSet* set = document.FindArtSet(artSet);
    if (set == nullptr) return platform::kBadParameterError;
    const std::vector<Art*> live = LiveMembers(document, *set);
    const std::optional<Extent> extent = ArtSetExtent(
        std::vector<const Art*>(live.begin(), live.end()), clipped != 0, TheLibraryServices().textBounds);
    if (!extent) {
      *bounds = {0.0f, 0.0f, 0.0f, 0.0f};
      return platform::kNoError;
    }
    const platform::HostPoint topLeft = document.ToReported(
        {static_cast<float>(extent->minX), static_cast<float>(extent->maxY)});
    const platform::HostPoint bottomRight = document.ToReported(
        {static_cast<float>(extent->maxX), static_cast<float>(extent->minY)});
    *bounds = {topLeft.h, topLeft.v, bottomRight.h, bottomRight.v};
    return platform::kNoError;
  });
}

HostError ZELTA_CALL Rasterize(platform::ArtSetHandle artSet, const platform::RasterizeSettings* settings,
                               const platform::HostRect* bounds, std::int16_t placement,
                               platform::ArtHandle reference, platform::ArtHandle* raster,
                               platform::RasterizeProgressProc progress) noexcept {
  if (HostError e = EnterHostCall(kSuite, "Rasterize")) return e;
  if (raster == nullptr) return platform::kBadParameterError;
  *raster = nullptr;
  return WithDocument(kSuite, "Rasterize", [&](Document& document) {
    const RasterizeService service = TheLibraryServices().rasterize;
    if (service == nullptr) {
      HostSession::Instance().Log(std::string(kSuite) +
                                  ": Rasterize needs the document renderer, which this build has not");
      return platform::kCantHappenError;
    }
    const ArtSet* set = document.FindArtSet(artSet);
    Art* referenceArt = document.FindArt(reference);
    if (set == nullptr || referenceArt == nullptr || settings == nullptr || bounds == nullptr)
      return platform::kBadParameterError;
    const std::optional<platform::HostPoint> topLeft = document.ToPage({bounds->left, bounds->top});
    const std::optional<platform::HostPoint> bottomRight = document.ToPage({bounds->right, bounds->bottom});
    if (!topLeft || !bottomRight) return platform::kBadParameterError;
    RasterizeRequest request;
    request.settings = *settings;
    request.bounds = {topLeft->h, topLeft->v, bottomRight->h, bottomRight->v};
    request.placement = placement;
    request.reference = referenceArt;
    request.progress = progress;
    Art* made = nullptr;
    const HostError result = service(document, LiveMembers(document, *set), request, &made);
    *raster = made;
    return result;
  });
}

constexpr platform::RasterizeSuite kTable{ComputeArtBounds, Rasterize};

}  // namespace

const platform::RasterizeSuite& RasterizeSuiteTable() { return kTable; }

}  // namespace zelta::host
