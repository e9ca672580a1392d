#pragma once
// A gzip file's content (a compressed SVG, .svgz), inflated in memory up to a limit, so that a
// small file cannot expand into more than the importer reads.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace zelta::importer {

bool IsGzip(std::string_view bytes);

// The content of the first gzip member, or why there is none.
std::variant<std::string, std::string> GzipInflate(std::string_view bytes, std::size_t maxBytes);

}  // namespace zelta::importer
