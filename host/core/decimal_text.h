#pragma once
// Number texts as the user types them into the host's fields.
#include <optional>
#include <string_view>

namespace zelta::host {

// An optional leading minus, digits with at most one decimal point (at least one digit),
// blanks around it allowed. Nothing for any other text or a value beyond float's range.
std::optional<float> ParseDecimal(std::string_view text);

}  // namespace zelta::host
