#pragma once
// Lookup tables behind the sine, the arc tangent and the vector length.
#include <array>
#include <cstdint>

namespace zelta {

// floor(sin(i/4 degrees) × 2^31) in 1.31 format for i = 0..511; entry 360 is 2^31. The
// sine lookup reads entries 0..361 only.
extern const std::array<std::uint32_t, 512> SineTable;

// round(sqrt(1 + (i/64)^2) × 2^20) in 12.20 format for i = 0..64; entry 65 repeats entry 64
// so that interpolation at a ratio of exactly 1.0 needs no special case.
extern const std::array<std::int32_t, 66> HypotTable;

// Newton form of the arc tangent in 7.25 format (1.0 = 2^25): starting from the start value,
// each step multiplies by (x - node) and adds the coefficient. It yields degrees directly.
struct AtanPolynomialStep {
  std::int32_t node;
  std::int32_t coefficient;
};
extern const std::int32_t AtanPolynomialStart;
extern const std::array<AtanPolynomialStep, 10> AtanPolynomialSteps;

}  // namespace zelta
