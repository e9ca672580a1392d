#pragma once
// What one movie file can hold, and the codes with which an export that would exceed it is
// refused instead of writing a corrupt file.
#include <cstdint>

#include "platform/host_types.h"

namespace zelta {

// Character ids are 16 bits; depths run from 16383 down to 1.
inline constexpr std::int32_t kMaxCharacterId = 0xFFFF;
inline constexpr std::int32_t kFirstDepth = 16384;
inline constexpr std::int32_t kLowestDepth = 1;

// Host coordinates, in points, whose sub-point (1/128 point) products with 20 stay inside
// 32 bits and whose twips stay far below the 2^30 the bit-count fields allow.
inline constexpr double kMaxCoordinatePoints = 800000.0;

// More characters or placements than one movie file can number.
inline constexpr platform::HostError kMovieFullError = platform::FourCharCode('F', 'U', 'L', 'L');
// A coordinate that is not finite or beyond kMaxCoordinatePoints.
inline constexpr platform::HostError kCoordinateRangeError =
    platform::FourCharCode('R', 'N', 'G', 'E');

// Bitmap tags hold their width and height in 16 bits.
inline constexpr std::int32_t kMaxBitmapSide = 0xFFFF;
// A raster wider or higher than a bitmap tag can say.
inline constexpr platform::HostError kBitmapSizeError = platform::FourCharCode('S', 'I', 'Z', 'E');

// Takes the next character id and depth for a new object; kMovieFullError when either runs
// out (the counters are then left unchanged).
platform::HostError TakeCharacterAndDepth(std::int32_t& characterId, std::int32_t& depth,
                                          std::int32_t characters);

bool IsCoordinateInRange(double points);

}  // namespace zelta
