#pragma once
// Integer geometry shared by the curve code, the shape writer and the converters.
#include <cstdint>

namespace zelta {

// Signed 16.16 fixed point; angles are Fixed degrees.
using Fixed = std::int32_t;

inline constexpr Fixed kFixedOne = 0x10000;
inline constexpr Fixed kFixedHalf = 0x8000;

struct IntPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend constexpr bool operator==(const IntPoint&, const IntPoint&) = default;
};

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty); a..d are Fixed, tx and ty are plain
// integers in destination units (twips).
struct FixedMatrix {
  Fixed a = kFixedOne;
  Fixed b = 0;
  Fixed c = 0;
  Fixed d = kFixedOne;
  std::int32_t tx = 0;
  std::int32_t ty = 0;
  friend constexpr bool operator==(const FixedMatrix&, const FixedMatrix&) = default;
};

// Field order xmin, xmax, ymin, ymax, as the movie's rectangle record stores it.
struct MovieRect {
  std::int32_t xmin = 0;
  std::int32_t xmax = 0;
  std::int32_t ymin = 0;
  std::int32_t ymax = 0;
  friend constexpr bool operator==(const MovieRect&, const MovieRect&) = default;
};
using IntRect = MovieRect;

struct CubicCurve {
  IntPoint p0;
  IntPoint c1;
  IntPoint c2;
  IntPoint p3;
  friend constexpr bool operator==(const CubicCurve&, const CubicCurve&) = default;
};

// The edge record: a straight edge has isLine 1 and its control point at the
// floor-midpoint of its ends.
struct QuadCurve {
  IntPoint p0;
  IntPoint control;
  IntPoint p1;
  std::int32_t isLine = 0;
  friend constexpr bool operator==(const QuadCurve&, const QuadCurve&) = default;
};

}  // namespace zelta
