/*
 * Searches a PATH-style list for a program, testing candidates in order and returning the first
 * that passes the file check.
 */
#include "host/urls/program_search.h"

#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace zelta::host {
namespace {

bool IsExecutableFile(const std::string& path) {
  std::error_code error;
  // Folders often carry the execute bit too, so access alone would accept them. The error_code
  // overload turns an unreadable path into false instead of an exception.
  if (!std::filesystem::is_regular_file(path, error)) return false;
#ifdef _WIN32
  return true;
#else
  return ::access(path.c_str(), X_OK) == 0;
#endif
}

#ifdef _WIN32
constexpr char kPathSeparator = ';';
#else
constexpr char kPathSeparator = ':';
#endif

}  // namespace

std::optional<std::string> FindProgramOnPath(std::string_view name, std::string_view pathValue) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string_view::npos) {
    std::string path(name);
    if (IsExecutableFile(path)) return path;
    return std::nullopt;
  }
  while (true) {
    const std::size_t separator = pathValue.find(kPathSeparator);
    // With no separator left, substr takes the whole rest. "/usr/bin::/opt" tries /usr/bin, then
    // "." for the empty folder, then /opt.
    const std::string_view folder = pathValue.substr(0, separator);
    std::string candidate = folder.empty() ? std::string(".") : std::string(folder);
    candidate += '/';
    candidate += name;
    if (IsExecutableFile(candidate)) return candidate;
    // Checked after the candidate, so the last folder is tried too.
    if (separator == std::string_view::npos) return std::nullopt;
    pathValue.remove_prefix(separator + 1);
  }
}

}  // namespace zelta::host
