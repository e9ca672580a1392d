#pragma once
// Table-driven sine, cosine and arc tangent over fixed-point degrees.
#include <cstdint>

#include "plugin/vector/geometry_types.h"

namespace zelta {

// Sine and cosine of an angle in degrees with angleBits fraction bits (2..20), with
// resultBits (0..30) fraction bits. Out-of-range bit counts are clamped into those ranges.
std::int32_t SinDegrees(std::int32_t angle, int angleBits, int resultBits);
std::int32_t CosDegrees(std::int32_t angle, int angleBits, int resultBits);

// Arc tangent in degrees of t in [0, 1.0] (tBits fraction bits), with resultBits fraction
// bits.
std::int32_t AtanPolynomial(std::int32_t t, int tBits, int resultBits);

// Arc tangent in degrees of any t, in [-90, 90]; arguments beyond 1.0 go through the
// reciprocal. tBits is meant to be 0..30.
std::int32_t AtanDegrees(std::int32_t t, int tBits, int resultBits);

// Angle of the vector (x, y) in degrees, in (-180, 180]; (0, 0) gives +90.
std::int32_t Atan2Degrees(std::int32_t y, std::int32_t x, int inBits, int outBits);

}  // namespace zelta
