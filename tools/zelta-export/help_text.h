#pragma once
// The text of zelta-export --help.
#include <iosfwd>

namespace zelta::cli {

void PrintHelp(std::ostream& out);

}  // namespace zelta::cli
