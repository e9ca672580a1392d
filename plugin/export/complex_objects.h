#pragma once
// Objects the movie cannot express, replaced by exportable temporary art for one layer: each
// is duplicated, the duplicate expanded into plain paths or rasterized, and the source hidden,
// every pair written into the temporary-art record so that the document can be put back.
#include <cstdint>

#include "platform/error_codes.h"
#include "platform/host_types.h"
#include "plugin/export/complex_requests.h"
#include "plugin/export/temp_art_record.h"
#include "plugin/options/export_settings.h"

namespace zelta {

// Whether the layer holds an object that one of the requested conversions would convert.
// A failing host call ends the examination and is not reported.
bool ExamineComplexObjects(TempArtRecord& record, platform::LayerHandle layer,
                           const ExportSettings& settings);
// Converts them, request by request, stopping at the first failure; marks the record used
// when the examination found something.
platform::HostError ProcessComplexObjects(TempArtRecord& record, platform::LayerHandle layer,
                                          const ExportSettings& settings);
// One request: counts what it would convert (processing false; count may be null) or
// converts it (processing true).
platform::HostError ConvertComplexObjects(std::int16_t artType, platform::LayerHandle layer,
                                          TempArtRecord& record, const ExportSettings& settings,
                                          std::int32_t* count, ConversionKind kind, bool processing);

}  // namespace zelta
