/*
 * Reads the style of a path from the host and tells whether its fill or stroke holds paint that
 * needs converting: a pattern, or a gradient above the stop limit. Both queries go through
 * ReadPathStyle and answer false when the art is no path or its style cannot be read. The gradient
 * query asks the host about the fill first and about the stroke only if the fill has few stops.
 */
#include "plugin/export/complex_paint.h"

#include <cstdint>

#include "platform/art_types.h"
#include "platform/paint_types.h"
#include "plugin/shell/host_services.h"

namespace zelta {
namespace {

constexpr std::int16_t kMovieGradientStops = 8;

// The style of a path, when the art is one and its style can be read.
bool ReadPathStyle(platform::ArtHandle art, platform::PathStyle& style) {
  const platform::ArtSuite* arts = ArtSuite();
  const platform::PathStyleSuite* styles = PathStyleSuite();
  if (arts == nullptr || styles == nullptr) return false;
  std::int16_t type = 0;
  if (arts->GetArtType(art, &type) != platform::kNoError || type != platform::kArtTypePath) {
    return false;
  }
  return styles->GetPathStyle(art, &style) == platform::kNoError;
}

enum class StopQuery { kFew, kMany, kFailed };

// An unpainted side, another kind of colour, a null gradient or an absent suite counts as kFew;
// kFailed means the host refused the count. The limit itself still passes: 8 stops give kFew, 9
// give kMany.
StopQuery AskStops(platform::HostBool painted, const platform::HostColor& color) {
  const platform::GradientSuite* gradients = GradientSuite();
  if (painted == 0 || color.kind != platform::kColorGradient ||
      color.value.gradient.gradient == nullptr || gradients == nullptr) {
    return StopQuery::kFew;
  }
  std::int16_t stops = 0;
  if (gradients->GetGradientStopCount(color.value.gradient.gradient, &stops) != platform::kNoError) {
    return StopQuery::kFailed;
  }
  return stops > kMovieGradientStops ? StopQuery::kMany : StopQuery::kFew;
}

}  // namespace

bool IsPatternPainted(platform::ArtHandle art) {
  platform::PathStyle style{};
  if (!ReadPathStyle(art, style)) return false;
  // The paint flag is tested along with the colour kind, so a pattern on a side that is not
  // painted does not count.
  return (style.fillPaint != 0 && style.fill.color.kind == platform::kColorPattern) ||
         (style.strokePaint != 0 && style.stroke.color.kind == platform::kColorPattern);
}

bool HasManyStopGradient(platform::ArtHandle art) {
  platform::PathStyle style{};
  if (!ReadPathStyle(art, style)) return false;
  const StopQuery fill = AskStops(style.fillPaint, style.fill.color);
  if (fill == StopQuery::kMany) return true;
  if (fill == StopQuery::kFailed) return false;
  return AskStops(style.strokePaint, style.stroke.color) == StopQuery::kMany;
}

}  // namespace zelta
