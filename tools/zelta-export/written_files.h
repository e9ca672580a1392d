#pragma once
// Which movie files an export wrote. The plug-in writes the target path itself, or one file
// per layer named after it: the target cut at the first ".zmv" (else the first ".ZMV") of
// its file name, or the whole target when its file name has neither, then "_lyr", a number
// and ".zmv". The files that may be written are looked at before the export and again after
// it; those that appeared or changed are the ones written.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zelta::cli {

// The part of the target path the layer files are named after.
std::string LayerFilePrefix(const std::string& targetPath);

// The layer number n when fileName is "<stem>_lyr<n>.zmv" with n decimal digits.
std::optional<std::uint32_t> LayerFileNumber(const std::string& fileName, const std::string& stem);

class WrittenFiles {
 public:
  // Looks at the candidates now. targetPath is UTF-8, as handed to the plug-in.
  explicit WrittenFiles(const std::string& targetPath);

  // The candidates that appeared or changed since construction, UTF-8: the target first,
  // then the layer files in the order the plug-in writes them (highest number first).
  std::vector<std::string> Find() const;

 private:
  struct Stamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    bool operator==(const Stamp&) const = default;
  };
  using Stamps = std::map<std::string, Stamp>;

  Stamps Look() const;

  std::string targetPath_;
  std::string prefix_;
  Stamps before_;
};

}  // namespace zelta::cli
