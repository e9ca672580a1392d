#pragma once
// The one reading of a scale or size the tools take on their command lines.
#include <optional>
#include <string>

namespace zelta::tools {

// A positive finite number written out in full ("2", "0.5", "1e1"); none for any other text,
// a trailing character or a value beyond double's range.
std::optional<double> ParsePositiveNumber(const std::string& text);

}  // namespace zelta::tools
