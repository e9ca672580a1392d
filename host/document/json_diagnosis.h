#pragma once
// Why a JSON text cannot be read, worded as the document messages have always been: the line
// and column of a syntax error or of a number beyond the double range (in the words of the
// nlohmann JSON parser, which finds them), or the JSON path of the object that has a key
// twice. The fast reader (json_reader.h) only says that it refused; refused texts come here.
#include <string>
#include <string_view>

namespace zelta::host {

// Empty when nothing is wrong with the text.
std::string DiagnoseJsonText(std::string_view text);

}  // namespace zelta::host
