/*
 * Finds an export's output by comparing two looks at the disk. The constructor records size and
 * modification time for each candidate path, and Find looks again and reports the entries that are
 * new or differ. The object therefore has to be built before the export starts and asked after it
 * ends. LayerFilePrefix and LayerFileNumber decide which names in the folder are candidates.
 */
#include "tools/zelta-export/written_files.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "host/core/utf8_path.h"

namespace zelta::cli {
namespace {

constexpr std::string_view kLayerInfix = "_lyr";
constexpr std::string_view kMovieExtension = ".zmv";

// Gives the size and puts the time in *modified, or gives none when the path is no regular file or
// a lookup fails. A file that vanishes between the calls is thus left out instead of raising an
// exception.
std::optional<std::uintmax_t> RegularFileSize(const std::filesystem::path& path,
                                              std::filesystem::file_time_type* modified) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  *modified = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  return size;
}

}  // namespace

std::string LayerFilePrefix(const std::string& targetPath) {
  const std::size_t separator = targetPath.find_last_of("/\\");
  const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
  // The search starts at the file name, so a folder called "x.zmv" is not cut. All that follows
  // the match is dropped: "out/a.zmv.bak" gives "out/a", while the mixed-case "a.Zmv" stays whole.
  std::size_t cut = targetPath.find(".zmv", nameStart);
  if (cut == std::string::npos) cut = targetPath.find(".ZMV", nameStart);
  return cut == std::string::npos ? targetPath : targetPath.substr(0, cut);
}

std::optional<std::uint32_t> LayerFileNumber(const std::string& fileName, const std::string& stem) {
  if (!fileName.starts_with(stem)) return std::nullopt;
  std::string_view rest(fileName);
  rest.remove_prefix(stem.size());
  if (!rest.starts_with(kLayerInfix) || !rest.ends_with(kMovieExtension)) return std::nullopt;
  rest.remove_prefix(kLayerInfix.size());
  rest.remove_suffix(kMovieExtension.size());
  if (rest.empty() || !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::uint32_t number = 0;
  // A number beyond 32 bits fails here, so "a_lyr4294967296.zmv" is no layer file. Leading zeros
  // pass: "007" gives 7.
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
  if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
  return number;
}

// Look reads targetPath_ and prefix_, so before_ must stay declared after both of them in the
// class.
WrittenFiles::WrittenFiles(const std::string& targetPath)
    : targetPath_(targetPath), prefix_(LayerFilePrefix(targetPath)), before_(Look()) {}

WrittenFiles::Stamps WrittenFiles::Look() const {
  Stamps stamps;
  Stamp stamp;
  if (const auto size = RegularFileSize(host::PathFromUtf8(targetPath_), &stamp.modified)) {
    stamp.size = *size;
    stamps[targetPath_] = stamp;
  }
  const std::filesystem::path prefix = host::PathFromUtf8(prefix_);
  const std::string stem = host::PathToUtf8(prefix.filename());
  std::filesystem::path folder = prefix.parent_path();
  // A bare file name has no parent path, and an empty path cannot be listed.
  if (folder.empty()) folder = ".";
  std::error_code error;
  // An error on opening or advancing ends the scan, keeping what was found so far.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = host::PathToUtf8(entry->path().filename());
    if (!LayerFileNumber(name, stem)) continue;
    if (const auto size = RegularFileSize(entry->path(), &stamp.modified)) {
      stamp.size = *size;
      // Named the way the plug-in forms it from the target path.
      stamps[prefix_ + name.substr(stem.size())] = stamp;
    }
  }
  return stamps;
}

std::vector<std::string> WrittenFiles::Find() const {
  std::vector<std::string> written;
  std::vector<std::pair<std::uint32_t, std::string>> layerFiles;
  for (const auto& [path, stamp] : Look()) {
    const auto earlier = before_.find(path);
    if (earlier != before_.end() && earlier->second == stamp) continue;
    if (path == targetPath_) {
      written.insert(written.begin(), path);
      continue;
    }
    const std::string name = host::PathToUtf8(host::PathFromUtf8(path).filename());
    const std::string stem = host::PathToUtf8(host::PathFromUtf8(prefix_).filename());
    layerFiles.emplace_back(LayerFileNumber(name, stem).value_or(0), path);
  }
  // Sorted by number because the map's text order puts "_lyr10" ahead of "_lyr2".
  std::sort(layerFiles.begin(), layerFiles.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [number, path] : layerFiles) written.push_back(path);
  return written;
}

}  // namespace zelta::cli
