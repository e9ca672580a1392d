// AI Raster Suite over the raster art of the open document: its record, its matrix, its
// bounding box and slices of its pixels (host/document/raster_records.h, raster_tile.h).
// Art that is no raster answers kBadParameterError, like a null, unknown or disposed handle.
#include "host/core/suite_tables.h"
#include "host/core/suites/document_call.h"
#include "host/document/raster_records.h"
#include "host/document/raster_tile.h"
#include "platform/art_types.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kRasterSuiteName;

// The body runs with the raster art the handle names.
template <typename Body>
HostError WithRaster(const char* operation, platform::ArtHandle handle, Body&& body) noexcept {
  // The gate answers first: a non-zero code goes back unchanged, and neither the document nor the
  // handle has been looked at by then.
  if (HostError e = EnterHostCall(kSuite, operation)) return e;
  return WithDocument(kSuite, operation, [&](Document& document) {
    Art* art = document.FindArt(handle);
    // The type test has to come before the body, because the bodies read art.raster and
    // dereference its image without a check of their own.
    if (art == nullptr || art->type != platform::kArtTypeRaster) return platform::kBadParameterError;
    return body(document, *art);
  });
}

HostError ZELTA_CALL GetRasterInfo(platform::ArtHandle raster, platform::RasterRecord* info) noexcept {
  return WithRaster("GetRasterInfo", raster, [&](Document&, Art& art) {
    // Output pointers are tested inside the body, so a closed gate or a bad handle is answered
    // before a null argument is.
    if (info == nullptr) return platform::kBadParameterError;
    *info = ToHostRasterRecord(*art.raster.image);
    return platform::kNoError;
  });
}

HostError ZELTA_CALL SetRasterInfo(platform::ArtHandle raster, const platform::RasterRecord* info) noexcept {
  return WithRaster("SetRasterInfo", raster, [&](Document&, Art& art) {
    // This setter stores nothing. A record that RecordDescribes accepts for the present image
    // answers kNoError, with the art unchanged and the document not marked modified; a different
    // one is refused, so a plug-in cannot reshape the pixels this way.
    if (info == nullptr || !RecordDescribes(*info, *art.raster.image)) return platform::kBadParameterError;
    return platform::kNoError;
  });
}

HostError ZELTA_CALL GetRasterMatrix(platform::ArtHandle raster, platform::HostMatrix* matrix) noexcept {
  return WithRaster("GetRasterMatrix", raster, [&](Document& document, Art& art) {
    if (matrix == nullptr) return platform::kBadParameterError;
    *matrix = ToHostRasterMatrix(document, art.raster.matrix);
    return platform::kNoError;
  });
}

HostError ZELTA_CALL SetRasterMatrix(platform::ArtHandle raster, const platform::HostMatrix* matrix) noexcept {
  return WithRaster("SetRasterMatrix", raster, [&](Document& document, Art& art) {
    if (matrix == nullptr) return platform::kBadParameterError;
    // The conversion writes to a local matrix and the art gets it only on success, so a refused
    // matrix leaves both the art and the document's modified mark as they were.
    platform::HostMatrix page{};
    if (HostError e = FromHostRasterMatrix(document, *matrix, *art.raster.image, &page)) return e;
    art.raster.matrix = page;
    // Of the operations here only this one changes the art, so it alone marks the document.
    document.MarkModified();
    return platform::kNoError;
  });
}

HostError ZELTA_CALL GetRasterBoundingBox(platform::ArtHandle raster, platform::HostRect* bounds) noexcept {
  return WithRaster("GetRasterBoundingBox", raster, [&](Document& document, Art& art) {
    if (bounds == nullptr) return platform::kBadParameterError;
    *bounds = RasterBoundingBox(document, art);
    return platform::kNoError;
  });
}

HostError ZELTA_CALL GetRasterTile(platform::ArtHandle raster, const platform::RasterSlice* artSlice,
                                   const platform::RasterTile* workTile,
                                   const platform::RasterSlice* workSlice) noexcept {
  return WithRaster("GetRasterTile", raster, [&](Document&, Art& art) {
    // All three are tested together because the next line turns each pointer into a reference.
    if (artSlice == nullptr || workTile == nullptr || workSlice == nullptr) return platform::kBadParameterError;
    return CopyRasterTile(*art.raster.image, *artSlice, *workTile, *workSlice);
  });
}

// The table is filled by position, so the functions must stand in the order in which
// platform::RasterSuite declares its members.
constexpr platform::RasterSuite kTable{GetRasterInfo,   SetRasterInfo,        GetRasterMatrix,
                                       SetRasterMatrix, GetRasterBoundingBox, GetRasterTile};

}  // namespace

const platform::RasterSuite& RasterSuiteTable() { return kTable; }

}  // namespace zelta::host
