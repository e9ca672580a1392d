#pragma once
// Whether the program's standard error is a terminal, where a progress bar can redraw its
// line; when it is a file or a pipe, progress is not shown at all.
namespace zelta::cli {

bool StandardErrorIsTerminal();

}  // namespace zelta::cli
