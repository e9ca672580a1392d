/*
 * Keeps the preference values in a map that is filled once from the file and written back as a
 * whole. Construction runs Load, which fills the map, leaves it empty, or marks the file as
 * unusable. Both typed puts go through Put, which changes the map first and then either calls Save
 * or, during a hold, only notes the change for EndHold. Save does the writing to disk, and it
 * first moves an unusable file out of the way. Hiding affects only the typed reads, so hidden
 * values still go into the next text written.
 */
#include "host/preferences/preference_store.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "host/files/move_aside.h"
#include "host/files/path_text.h"
#include "host/files/replace_file.h"

namespace zelta::host {
namespace {

// Far beyond any real preference file: anything larger is not one.
constexpr std::uintmax_t kLargestFile = 1u << 20;

PreferenceKey KeyOf(std::string_view section, std::string_view key) {
  return {std::string(section), std::string(key)};
}

// The stored type must match exactly: nothing is converted, so an integer 1 read as a boolean
// gives none, just like a missing key.
template <typename Value>
std::optional<Value> Lookup(const PreferenceValues& values, std::string_view section,
                            std::string_view key) {
  const auto found = values.find(KeyOf(section, key));
  if (found == values.end()) return std::nullopt;
  if (const Value* value = std::get_if<Value>(&found->second)) return *value;
  return std::nullopt;
}

// Writing the text the file already holds would only cost the flushes to the disk. The file
// is read rather than remembered: another program may have changed it since. Only a regular
// file of the right size is opened (opening a pipe put in its place would wait forever).
bool FileHolds(const std::filesystem::path& file, const std::string& text) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return false;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size != text.size()) return false;
  std::ifstream stream(file, std::ios::binary);
  std::string held(text.size(), '\0');
  stream.read(held.data(), static_cast<std::streamsize>(held.size()));
  // A file that shrank after its size was taken makes the read fall short and fail the stream. It
  // then counts as different and is written again.
  return stream && held == text;
}

bool IsDeviceOrPipe(std::filesystem::file_type type) {
  return type == std::filesystem::file_type::character || type == std::filesystem::file_type::block ||
         type == std::filesystem::file_type::fifo || type == std::filesystem::file_type::socket;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, WarningSink warnings)
    : file_(std::move(file)), sink_(std::move(warnings)) {
  // Load may warn, so it runs in the body, when the sink and the warning list are already
  // initialised.
  Load();
}

PreferenceStore::~PreferenceStore() {
  // A host that closes its store in the middle of a call (it shuts down, or switches stores)
  // still keeps the changes made so far.
  try {
    // With nothing held this returns at once. An exception must not leave a destructor, as that
    // would end the process, hence the catch.
    EndHold();
  } catch (...) {
    std::fputs("warning: cannot save preferences: out of memory\n", stderr);
  }
}

bool PreferenceStore::EndHold() {
  holding_ = false;
  if (!changedWhileHolding_) return true;
  // Cleared before the save, so a failed save is not tried again by the destructor. The values
  // stay in the map, and the next put writes them along with its own.
  changedWhileHolding_ = false;
  return Save();
}

void PreferenceStore::Load() {
  const std::string name = PathText(*file_);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(*file_, error);
  // This comes before the error test because a library may also set the error code for a missing
  // path, and a first run should start empty without a warning.
  if (status.type() == std::filesystem::file_type::not_found) return;

  const auto unreadable = [&](const std::string& reason) {
    unusableFile_ = true;
    Warn("cannot read the preferences file " + name + " (" + reason +
         "); starting with no preferences; the file will be moved aside before any are saved");
  };
  if (error) return unreadable(error.message());
  // A device or a pipe is written into, never read (a pipe would wait for a writer) nor
  // moved aside: --prefs /dev/null keeps nothing.
  if (IsDeviceOrPipe(status.type())) return;
  if (status.type() != std::filesystem::file_type::regular) return unreadable("not a file");
  const std::uintmax_t size = std::filesystem::file_size(*file_, error);
  if (error) return unreadable(error.message());
  // The limit itself still passes: 1048576 bytes are read, 1048577 are refused.
  if (size > kLargestFile) return unreadable("larger than any preference file");

  std::ifstream stream(*file_, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(stream)),
                         std::istreambuf_iterator<char>());
  if (stream.bad() || !stream.is_open()) return unreadable("reading failed");

  auto parsed = ParsePreferences(text);
  if (const auto* failure = std::get_if<PreferenceParseError>(&parsed)) {
    unusableFile_ = true;
    Warn("the preferences file " + name + " is corrupt (line " + std::to_string(failure->line) +
         ": " + failure->reason +
         "); starting with no preferences; the file will be moved aside before any are saved");
    return;
  }
  // Reached only when the whole text parsed, so the store never holds part of a file.
  values_ = std::move(std::get<PreferenceValues>(parsed));
}

void PreferenceStore::HideStoredValues() {
  // Only keys present now are hidden. A value put later is readable because Put takes its key out
  // of this set.
  for (const auto& [key, value] : values_) hidden_.insert(key);
}

std::optional<bool> PreferenceStore::GetBoolean(std::string_view section,
                                                std::string_view key) const {
  if (hidden_.contains(KeyOf(section, key))) return std::nullopt;
  return Lookup<bool>(values_, section, key);
}

std::optional<std::int32_t> PreferenceStore::GetInteger(std::string_view section,
                                                        std::string_view key) const {
  if (hidden_.contains(KeyOf(section, key))) return std::nullopt;
  return Lookup<std::int32_t>(values_, section, key);
}

PutResult PreferenceStore::PutBoolean(std::string_view section, std::string_view key, bool value) {
  return Put(section, key, value);
}

PutResult PreferenceStore::PutInteger(std::string_view section, std::string_view key,
                                      std::int32_t value) {
  return Put(section, key, value);
}

PutResult PreferenceStore::Put(std::string_view section, std::string_view key,
                               PreferenceValue value) {
  if (!IsStorableSectionName(section) || !IsStorableKeyName(key)) return PutResult::kBadName;
  // Replaces an earlier value even of the other type, so a key holds either a boolean or an
  // integer. The map changes before any write, which is why a failed save still leaves the new
  // value readable.
  values_[KeyOf(section, key)] = value;
  hidden_.erase(KeyOf(section, key));
  if (holding_) {
    changedWhileHolding_ = true;
    return PutResult::kHeld;
  }
  return Save() ? PutResult::kSaved : PutResult::kNotSaved;
}

bool PreferenceStore::Save() {
  // A store in memory only has nothing to write and counts this as success, so its puts report
  // kSaved.
  if (!file_) return true;
  const std::string name = PathText(*file_);
  if (unusableFile_) {
    std::string why;
    // When the move fails the mark stays set, so every later save tries the move again before it
    // writes anything.
    const auto aside = MoveFileAside(*file_, ".corrupt", &why);
    if (!aside) {
      Warn("cannot move the unusable preferences file " + name + " aside (" + why +
           "); preferences are not saved");
      return false;
    }
    unusableFile_ = false;
    Warn("moved the unusable preferences file " + name + " to " + PathText(*aside));
  }
  // A bare file name has an empty parent path and needs no folder; otherwise missing parent
  // folders are created too.
  const std::filesystem::path folder = file_->parent_path();
  std::error_code error;
  if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
    std::filesystem::create_directories(folder, error);
    if (error) {
      Warn("cannot save preferences to " + name + ": cannot create the folder " + PathText(folder) +
           ": " + error.message());
      return false;
    }
  }
  const std::string text = FormatPreferences(values_);
  // Success without a replacement, so the write count stays as it is.
  if (FileHolds(*file_, text)) return true;
  if (const auto failure = ReplaceFileContent(*file_, text)) {
    Warn("cannot save preferences to " + name + ": " + *failure);
    return false;
  }
  ++writeCount_;
  return true;
}

void PreferenceStore::Warn(std::string warning) {
  if (sink_) {
    sink_(warning);
  } else {
    std::fprintf(stderr, "warning: %s\n", warning.c_str());
  }
  // Moved into the list only after the sink or stderr has used the text, since the move takes its
  // contents away.
  warnings_.push_back(std::move(warning));
}

}  // namespace zelta::host
