#pragma once
// Names from a PDF (fonts, separations, layers) are bytes, not always UTF-8; the host's
// documents hold UTF-8 text, and names of limited length.
#include <cstddef>
#include <string>
#include <string_view>

namespace zelta::importer {

// The bytes as UTF-8: well-formed sequences kept, every other byte taken as the Latin-1
// character of its value.
std::string ValidUtf8(std::string_view bytes);

// UTF-8 text cut to at most limit bytes, at a character's boundary.
std::string TruncatedUtf8(std::string text, std::size_t limit);

// A name as the host's document holds it: UTF-8 (as ValidUtf8) of at most the host's name
// length, cut at a character's boundary.
std::string HostName(std::string_view name);

}  // namespace zelta::importer
