#pragma once
// Colours, gradients and path styles as the host describes them.
#include <cstdint>

#include "platform/host_types.h"

namespace platform {

enum ColorKind : std::int32_t {
  kColorGrey = 0,
  kColorFourColor = 1,
  kColorPattern = 2,
  kColorCustom = 3,
  kColorGradient = 4,
  kColorThreeColor = 5,  // RGB
};

struct GreyColor {
  float grey;
};

struct FourColor {
  float cyan;
  float magenta;
  float yellow;
  float black;
};

struct ThreeColor {
  float red;
  float green;
  float blue;
};

struct CustomColorPaint {
  CustomColorHandle color;
  float tint;
};

struct PatternPaint {
  PatternHandle pattern;
};

struct GradientPaint {
  GradientHandle gradient;
  HostPoint origin;
  float angle;   // degrees
  float length;  // points
  HostMatrix matrix;
  float highlightFactor;  // a fraction of the length
};

struct HostColor {
  std::int32_t kind;  // ColorKind
  union {
    GreyColor grey;
    FourColor four;
    CustomColorPaint custom;
    PatternPaint pattern;
    GradientPaint gradient;
    ThreeColor rgb;
  } value;
};

struct FillStyle {
  HostColor color;
};

struct StrokeStyle {
  HostColor color;
  float width;
  std::int16_t dashCount;  // the 16-bit field after the width; unused by the plug-in
};

struct PathStyle {
  HostBool fillPaint;
  FillStyle fill;
  HostBool strokePaint;
  StrokeStyle stroke;
  HostBool clip;
};

enum GradientType : std::int16_t {
  kGradientLinear = 0,
  kGradientRadial = 1,
};

struct GradientStop {
  float midPoint;
  float rampPoint;  // percent, 0..100
  HostColor color;
};

enum CustomColorKind : std::int32_t {
  kCustomFourColor = 0,
  kCustomThreeColor = 1,
};

struct CustomColor {
  std::int32_t kind;  // CustomColorKind
  union {
    FourColor four;
    ThreeColor rgb;
  } value;
};

// Colour conversion spaces.
inline constexpr std::int32_t kColorSpaceGrey = 1;
inline constexpr std::int32_t kColorSpaceRgb = 2;
inline constexpr std::int32_t kColorSpaceCmyk = 4;

}  // namespace platform
