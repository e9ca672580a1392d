#pragma once
// What the complex-object pass looks for, in the order it looks: which option asks for it,
// which art type it searches and how the objects found are turned into exportable art.
#include <cstdint>
#include <span>

#include "plugin/options/export_settings.h"

namespace zelta {

enum class ConversionKind : std::int32_t {
  kExpand = 0,          // text and plug-in art into plain paths
  kMeshRaster = 1,      // a gradient mesh into a raster clipped by the mesh's outline
  kPatternExpand = 2,   // pattern paint into plain paths
  kGenericRaster = 3,   // generic art (chart items) into a raster
  kGradientExpand = 4,  // a gradient of more than eight stops into plain paths
};

struct ComplexRequest {
  std::int32_t ExportSettings::*option;
  std::int16_t artType;
  ConversionKind kind;
};

std::span<const ComplexRequest> ComplexRequests();

bool IsRequested(const ComplexRequest& request, const ExportSettings& settings);

// The name of the searched type in progress messages: "path", "text", "plug-in based",
// "gradient mesh", or "generic" for any other type.
const char* ProgressName(std::int16_t artType);

}  // namespace zelta
