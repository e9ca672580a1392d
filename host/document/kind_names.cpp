/*
 * Translates between the host's numeric kind codes and the names used in document files. An
 * entry's position in its table is its code, so NameOf is a bounds-checked lookup and CodeOf a
 * search for the position. The public functions below pair these two helpers with one table each,
 * so reordering a table changes both directions at once.
 */
#include "host/document/kind_names.h"

#include <array>
#include <cstddef>

namespace zelta::host {
namespace {

// Index = the host's code.
constexpr std::array<std::string_view, 12> kArtKinds = {
    "generic", "group", "path",   "compoundPath", "text",      "textPath",
    "textRun", "placed", "mysteryPath", "raster", "pluginArt", "mesh"};
// The order must match the alternatives of Color in paint.h, whose index is the kind:
// GradientPaint has index 4, hence "gradient" at 4.
constexpr std::array<std::string_view, 6> kColorKinds = {"grey",   "process",  "pattern",
                                                         "custom", "gradient", "rgb"};
constexpr std::array<std::string_view, 2> kCustomColorKinds = {"process", "rgb"};
constexpr std::array<std::string_view, 2> kGradientTypes = {"linear", "radial"};

template <std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, std::int32_t code) {
  // A code outside the table yields an empty view instead of an error, so callers must test for
  // it.
  if (code < 0 || static_cast<std::size_t>(code) >= N) return {};
  return names[static_cast<std::size_t>(code)];
}

template <std::size_t N>
std::optional<std::int32_t> CodeOf(const std::array<std::string_view, N>& names,
                                   std::string_view name) {
  // The comparison is exact, case included: "Grey" finds nothing where "grey" gives 0.
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<std::int32_t>(i);
  return std::nullopt;
}

// Loses nothing, because the codes come from table positions, at most 11 here.
std::optional<std::int16_t> Narrow(std::optional<std::int32_t> code) {
  if (!code) return std::nullopt;
  return static_cast<std::int16_t>(*code);
}

}  // namespace

std::string_view ArtKindName(std::int16_t type) { return NameOf(kArtKinds, type); }
std::optional<std::int16_t> ArtKindNamed(std::string_view name) {
  return Narrow(CodeOf(kArtKinds, name));
}

std::string_view ColorKindName(std::int32_t kind) { return NameOf(kColorKinds, kind); }
std::optional<std::int32_t> ColorKindNamed(std::string_view name) {
  return CodeOf(kColorKinds, name);
}

std::string_view CustomColorKindName(std::int32_t kind) { return NameOf(kCustomColorKinds, kind); }
std::optional<std::int32_t> CustomColorKindNamed(std::string_view name) {
  return CodeOf(kCustomColorKinds, name);
}

std::string_view GradientTypeName(std::int16_t type) { return NameOf(kGradientTypes, type); }
std::optional<std::int16_t> GradientTypeNamed(std::string_view name) {
  return Narrow(CodeOf(kGradientTypes, name));
}

}  // namespace zelta::host
