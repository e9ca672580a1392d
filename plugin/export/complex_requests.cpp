/*
 * Holds the fixed table of searches for the complex-object pass and the lookups that go with it:
 * whether the settings switch a search on, and which name its progress messages use.
 */
#include "plugin/export/complex_requests.h"

#include <array>

#include "platform/art_types.h"

namespace zelta {
namespace {

// Paths are listed twice, for patterns and for gradients, because each needs its own conversion.
// exportPatterns switches on both, and the plug-in art search as well.
constexpr std::array<ComplexRequest, 6> kRequests{{
    {&ExportSettings::exportText, platform::kArtTypeText, ConversionKind::kExpand},
    {&ExportSettings::exportPatterns, platform::kArtTypePluginArt, ConversionKind::kExpand},
    {&ExportSettings::exportGradientMeshes, platform::kArtTypeMesh, ConversionKind::kMeshRaster},
    {&ExportSettings::exportPatterns, platform::kArtTypePath, ConversionKind::kPatternExpand},
    {&ExportSettings::exportPatterns, platform::kArtTypePath, ConversionKind::kGradientExpand},
    {&ExportSettings::exportChartItems, platform::kArtTypeGeneric, ConversionKind::kGenericRaster},
}};

}  // namespace

std::span<const ComplexRequest> ComplexRequests() { return kRequests; }

bool IsRequested(const ComplexRequest& request, const ExportSettings& settings) {
  // The option is a pointer to member, so each row reads its own field; any nonzero value switches
  // the search on.
  return settings.*request.option != 0;
}

const char* ProgressName(std::int16_t artType) {
  switch (artType) {
    case platform::kArtTypePath:
      return "path";
    case platform::kArtTypeText:
      return "text";
    case platform::kArtTypePluginArt:
      return "plug-in based";
    case platform::kArtTypeMesh:
      return "gradient mesh";
    default:
      return "generic";
  }
}

}  // namespace zelta
