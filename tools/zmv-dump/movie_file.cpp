/*
 * Loads a file into memory through C stdio, turning each failure into a message instead of an
 * exception, apart from running out of memory.
 */
#include "tools/zmv-dump/movie_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace zelta::zmv {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::optional<std::string> ReadMovieFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  std::error_code error;
  // On some systems fopen opens a folder and only the read fails, so folders are caught first. The
  // error_code overload does not throw; a missing path gives false and fopen reports it.
  if (std::filesystem::is_directory(path, error)) return std::string("it is a folder");
  // fopen need not set errno, so a stale value is cleared first.
  errno = 0;
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (file == nullptr) return std::string(std::strerror(errno != 0 ? errno : ENOENT));
  std::uint8_t buffer[1 << 16];
  while (true) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    bytes.insert(bytes.end(), buffer, buffer + got);
    // A short count means end of file or an error, which ferror tells apart below. A file of
    // exactly 65536 bytes takes a second read that returns 0.
    if (got < sizeof buffer) break;
  }
  if (std::ferror(file.get())) {
    return std::string("read error: ") + std::strerror(errno != 0 ? errno : EIO);
  }
  return std::nullopt;
}

}  // namespace zelta::zmv
