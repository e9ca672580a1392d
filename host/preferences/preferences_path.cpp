/*
 * Works out the default path of the preferences file from environment values.
 * DefaultPreferencesPath reads the variables for the platform and hands them to a function that
 * depends only on its arguments, so each rule can be run with any values. The code here neither
 * looks for the file nor creates its folders.
 */
#include "host/preferences/preferences_path.h"

#include <cstdlib>

namespace zelta::host {
namespace {

constexpr const char* kFolderName = "zelta-writer";
constexpr const char* kFileName = "preferences";

// Treats unset and empty alike. Joining onto an empty path would give a relative one,
// zelta-writer/preferences, which depends on the working directory.
bool IsGiven(const std::optional<std::filesystem::path>& value) {
  return value.has_value() && !value->empty();
}

#ifdef _WIN32
std::optional<std::filesystem::path> Environment(const wchar_t* name) {
  // The wide form keeps characters that the narrow code page could not represent.
  const wchar_t* value = _wgetenv(name);
  if (value == nullptr) return std::nullopt;
  return std::filesystem::path(value);
}
#else
std::optional<std::filesystem::path> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::filesystem::path(value);
}
#endif

}  // namespace

std::optional<std::filesystem::path> PreferencesPathFromXdg(
    const std::optional<std::filesystem::path>& configHome,
    const std::optional<std::filesystem::path>& home) {
  if (IsGiven(configHome) && configHome->is_absolute()) {
    return *configHome / kFolderName / kFileName;
  }
  if (IsGiven(home)) return *home / ".config" / kFolderName / kFileName;
  return std::nullopt;
}

std::optional<std::filesystem::path> PreferencesPathFromAppData(
    const std::optional<std::filesystem::path>& appData) {
  if (!IsGiven(appData)) return std::nullopt;
  return *appData / kFolderName / kFileName;
}

std::optional<std::filesystem::path> DefaultPreferencesPath() {
#ifdef _WIN32
  return PreferencesPathFromAppData(Environment(L"APPDATA"));
#else
  return PreferencesPathFromXdg(Environment("XDG_CONFIG_HOME"), Environment("HOME"));
#endif
}

}  // namespace zelta::host
