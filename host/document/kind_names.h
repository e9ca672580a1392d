#pragma once
// The names of art kinds, colour kinds, custom colour kinds and gradient types in document
// files. Every host art type has a name, also those whose content the files cannot hold yet.
#include <cstdint>
#include <optional>
#include <string_view>

namespace zelta::host {

std::string_view ArtKindName(std::int16_t type);  // empty for an unknown type
std::optional<std::int16_t> ArtKindNamed(std::string_view name);

std::string_view ColorKindName(std::int32_t kind);
std::optional<std::int32_t> ColorKindNamed(std::string_view name);

std::string_view CustomColorKindName(std::int32_t kind);
std::optional<std::int32_t> CustomColorKindNamed(std::string_view name);

std::string_view GradientTypeName(std::int16_t type);
std::optional<std::int16_t> GradientTypeNamed(std::string_view name);

}  // namespace zelta::host
