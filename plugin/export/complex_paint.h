#pragma once
// Paint the movie cannot show as it is: patterns, and gradients of more than eight stops.
#include "platform/host_types.h"

namespace zelta {

// A path whose fill or stroke is painted with a pattern.
bool IsPatternPainted(platform::ArtHandle art);
// A path whose fill, or else stroke, is a gradient of more than eight stops. A failed stop
// query of the fill leaves the stroke unasked.
bool HasManyStopGradient(platform::ArtHandle art);

}  // namespace zelta
