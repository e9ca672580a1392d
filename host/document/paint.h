#pragma once
// Paint as the host keeps it: colours of every kind, path styles, gradients, custom colours
// and patterns. Positions (a gradient's origin and its matrix translation) are held in page
// coordinates, like all geometry of the document.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "host/document/handle_objects.h"
#include "platform/paint_types.h"

namespace zelta::host {

struct Art;
struct Gradient;
struct CustomColorDefinition;
struct PatternDefinition;

// A null definition is a paint whose handle is null, which the host can hold. The matrix maps
// pattern space (the tile grid, points, y up, a tile's corner at the origin) onto the page.
struct PatternPaint {
  const PatternDefinition* pattern = nullptr;
  platform::HostMatrix matrix{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
};

struct CustomColorPaint {
  const CustomColorDefinition* color = nullptr;
  float tint = 0.0f;
};

struct GradientPaint {
  const Gradient* gradient = nullptr;
  platform::HostPoint origin{0.0f, 0.0f};
  float angle = 0.0f;
  float length = 0.0f;
  platform::HostMatrix matrix{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
  float highlightFactor = 0.0f;
};

// The alternative's index is the host's colour kind (platform::ColorKind).
using Color = std::variant<platform::GreyColor, platform::FourColor, PatternPaint,
                           CustomColorPaint, GradientPaint, platform::ThreeColor>;

inline std::int32_t KindOf(const Color& color) { return static_cast<std::int32_t>(color.index()); }

// The colour a path has before anything is painted with it: grey 0.
inline Color DefaultColor() { return platform::GreyColor{0.0f}; }

struct PathStyle {
  bool fillPaint = false;
  Color fill = DefaultColor();
  bool strokePaint = false;
  Color stroke = DefaultColor();
  float strokeWidth = 1.0f;
  std::int16_t dashCount = 0;
  bool clip = false;
};

struct GradientStop {
  float midPoint = 50.0f;  // percent
  float rampPoint = 0.0f;  // percent
  Color color = DefaultColor();  // grey, process, custom or RGB
};

struct Gradient : platform::GradientObject {
  std::string name;
  std::int16_t type = platform::kGradientLinear;
  std::vector<GradientStop> stops;
};

// The alternative's index is the host's custom colour kind (platform::CustomColorKind).
using CustomColorValue = std::variant<platform::FourColor, platform::ThreeColor>;

struct CustomColorDefinition : platform::CustomColorObject {
  std::string name;
  CustomColorValue value = platform::FourColor{0.0f, 0.0f, 0.0f, 0.0f};
};

// A pattern: tile art repeated on a grid of tileWidth x tileHeight cells in pattern space.
// The tile is a group owned by the document outside every layer (no layer, no parent), so
// no art walk, art set or Art suite call reaches it; it is null for a pattern without art.
struct PatternDefinition : platform::PatternObject {
  std::string name;
  float tileWidth = 0.0f;
  float tileHeight = 0.0f;
  Art* tile = nullptr;
};

}  // namespace zelta::host
