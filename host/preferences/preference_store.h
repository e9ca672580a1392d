#pragma once
// A store of typed preference values (booleans and 32-bit integers) by section and key,
// either in memory only or backed by a file (format in preference_file_format.h).
//
// A file-backed store reads its file once, when it is made; a missing file is an empty store.
// Every change is written through at once, replacing the whole file atomically
// (host/files/replace_file.h: a symbolic link is followed and stays, a device or a pipe is
// written into and never read), except while writes are held: then changes stay in memory
// and the file is written once when the hold ends (or the store is closed), so a run of
// changes costs one write and a crash in the middle of it leaves the file as it was before
// the run. A file that already holds the values is not written again. A file that cannot be
// read or parsed is reported as a warning and the store starts empty; that file is never
// overwritten: before the first write it is moved aside to "<name>.corrupt" (or the next free
// "<name>.corrupt.N"), with a warning, and when that fails nothing is written.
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
  kHeld,      // in the store; written to the file when the hold ends
  kBadName,   // a section or key the file could not hold; nothing changed
  kNotSaved,  // in the store for this session, but the file could not be written (warned)
};

class PreferenceStore {
 public:
  // In memory only.
  PreferenceStore() = default;
  // Backed by this file. An empty sink writes warnings to stderr.
  PreferenceStore(std::filesystem::path file, WarningSink warnings);
  // Writes what is still held.
  ~PreferenceStore();
  // A store stands for its file: one object per file.
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Reads find nothing of what the file held, as if it were empty, until a key is written
  // again; the file keeps those values (other sections too) when it is next written.
  void HideStoredValues();

  // None when the key is missing, holds the other type or is hidden.
  std::optional<bool> GetBoolean(std::string_view section, std::string_view key) const;
  std::optional<std::int32_t> GetInteger(std::string_view section, std::string_view key) const;

  PutResult PutBoolean(std::string_view section, std::string_view key, bool value);
  PutResult PutInteger(std::string_view section, std::string_view key, std::int32_t value);

  // From now on changes stay in memory until EndHold().
  void HoldWrites() { holding_ = true; }
  // Ends the hold and writes the file once when anything changed during it. False when that
  // write failed: then, as for a failed write-through, a warning says why and the values stay
  // for the rest of the session (the next write takes them along).
  bool EndHold();
  bool HoldingWrites() const { return holding_; }

  const std::optional<std::filesystem::path>& File() const { return file_; }
  // How often the file was replaced since the store was opened (not counting writes left out
  // because the file held the values already).
  std::uint64_t WriteCount() const { return writeCount_; }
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
  bool holding_ = false;
  bool changedWhileHolding_ = false;
  std::uint64_t writeCount_ = 0;
  std::vector<std::string> warnings_;
};

}  // namespace zelta::host
