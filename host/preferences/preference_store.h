#pragma once
// A store of typed preference values (booleans and 32-bit integers) by section and key,
// either in memory only or backed by a file (format in preference_file_format.h).
//
// A file-backed store reads its file once, when it is made; a missing file is an empty store.
// Every change is written through at once, replacing the whole file atomically
// (host/files/replace_file.h: a symbolic link is followed and stays, a device or a pipe is
// written into and never read). A file that cannot be read or parsed is reported as a
// warning and the store starts empty; that file is never overwritten: before the first
// write it is moved aside to "<name>.corrupt" (or the next free "<name>.corrupt.N"), with a
// warning, and when that fails nothing is written.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/preferences/preference_file_format.h"

namespace zelta::host {

using WarningSink = std::function<void(std::string_view warning)>;

enum class PutResult {
  kSaved,     // in the store and, when file-backed, in the file
  kBadName,   // a section or key the file could not hold; nothing changed
  kNotSaved,  // in the store for this session, but the file could not be written (warned)
};

class PreferenceStore {
 public:
  // In memory only.
  PreferenceStore() = default;
  // Backed by this file. An empty sink writes warnings to stderr.
  PreferenceStore(std::filesystem::path file, WarningSink warnings);

  // Reads find nothing of what the file held, as if it were empty, until a key is written
  // again; the file keeps those values (other sections too) when it is next written.
  void HideStoredValues();

  // None when the key is missing, holds the other type or is hidden.
  std::optional<bool> GetBoolean(std::string_view section, std::string_view key) const;
  std::optional<std::int32_t> GetInteger(std::string_view section, std::string_view key) const;

  PutResult PutBoolean(std::string_view section, std::string_view key, bool value);
  PutResult PutInteger(std::string_view section, std::string_view key, std::int32_t value);

  const std::optional<std::filesystem::path>& File() const { return file_; }
  const PreferenceValues& Values() const { return values_; }
  // Every warning given, in order.
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  void Load();
  PutResult Put(std::string_view section, std::string_view key, PreferenceValue value);
  bool Save();
  void Warn(std::string warning);

  std::optional<std::filesystem::path> file_;
  WarningSink sink_;
  PreferenceValues values_;
  std::set<PreferenceKey> hidden_;  // read as missing until written (HideStoredValues)
  bool unusableFile_ = false;  // the file on disk must be moved aside before writing
  std::vector<std::string> warnings_;
};

}  // namespace zelta::host
