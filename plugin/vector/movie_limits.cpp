/*
 * Checks object numbering and coordinates against a movie's limits.
 */
#include "plugin/vector/movie_limits.h"

#include <cmath>

#include "platform/error_codes.h"

namespace zelta {

platform::HostError TakeCharacterAndDepth(std::int32_t& characterId, std::int32_t& depth,
                                          std::int32_t characters) {
  // Both limits are tested before either counter moves. For one character, id 65534 still passes
  // and 65535 fails; depth 2 is the last one accepted.
  if (characterId > kMaxCharacterId - characters || depth - 1 < kLowestDepth) return kMovieFullError;
  characterId += characters;
  depth -= 1;
  return platform::kNoError;
}

bool IsCoordinateInRange(double points) {
  return std::isfinite(points) && std::fabs(points) <= kMaxCoordinatePoints;
}

}  // namespace zelta
