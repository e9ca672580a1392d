// AI Color Conversion Suite: sample colours between grey, RGB and CMYK by the formulas of
// host/document/color_conversion.h. Needs no document. Grey and CMYK to RGB take the short
// way: raster art asks for them once a pixel.
#include <optional>

#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/document/color_conversion.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kColorConversionSuiteName;

// inGamut may be null; it is set to 0 when a source value lay outside 0..1.
HostError ZELTA_CALL ConvertSampleColor(std::int32_t sourceSpace, const float* source,
                                        std::int32_t destinationSpace, float* destination,
                                        platform::HostBool* inGamut) noexcept {
  if (HostError e = EnterHostCall(kSuite, "ConvertSampleColor")) return e;
  if (source == nullptr || destination == nullptr) return platform::kBadParameterError;
  bool rgbInGamut = true;
  if (destinationSpace == platform::kColorSpaceRgb &&
      ConvertToRgb(sourceSpace, source, destination, &rgbInGamut)) {
    if (inGamut != nullptr) *inGamut = rgbInGamut ? 1 : 0;
    return platform::kNoError;
  }
  const std::optional<ConvertedColor> converted =
      ConvertColor(sourceSpace, source, destinationSpace);
  if (!converted) return platform::kBadParameterError;
  for (int i = 0; i < ColorSpaceComponentCount(destinationSpace); ++i)
    destination[i] = converted->values[static_cast<std::size_t>(i)];
  if (inGamut != nullptr) *inGamut = converted->inGamut ? 1 : 0;
  return platform::kNoError;
}

constexpr platform::ColorConversionSuite kTable{ConvertSampleColor};

}  // namespace

const platform::ColorConversionSuite& ColorConversionSuiteTable() { return kTable; }

}  // namespace zelta::host
