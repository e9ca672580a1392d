#pragma once
// The RGB a host colour shows, through the host's colour conversions. Grey is the host's
// ink value (0 white, 1 black); a custom colour is its definition (process definitions
// brought to RGB first) lightened by its tint towards white (0 keeps the colour, 1 gives
// white). Patterns, gradients and custom colours without a definition have no single RGB.
#include <array>
#include <optional>

#include "host/document/paint.h"

namespace zelta::host {

using Rgb = std::array<double, 3>;

std::optional<Rgb> SolidRgb(const Color& color);

}  // namespace zelta::host
