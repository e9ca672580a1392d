#pragma once
// Objects the movie cannot express, replaced by exportable temporary art for one layer.
#include "platform/error_codes.h"
#include "platform/host_types.h"
#include "plugin/export/temp_art_record.h"
#include "plugin/options/export_settings.h"

namespace zelta {

platform::HostError ProcessComplexObjects(TempArtRecord& record, platform::LayerHandle layer,
                                          const ExportSettings& settings);

}  // namespace zelta
