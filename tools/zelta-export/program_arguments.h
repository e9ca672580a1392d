#pragma once
// The program's arguments as UTF-8, without the program name. On Windows they are taken
// from the wide command line, since argv holds them in the ANSI code page.
#include <string>
#include <vector>

namespace zelta::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace zelta::cli
