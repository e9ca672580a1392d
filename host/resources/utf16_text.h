// UTF-16 (as resources store their texts) to UTF-8. Unpaired surrogates become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace zelta::host {

std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace zelta::host
