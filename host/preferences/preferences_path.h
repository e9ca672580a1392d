#pragma once
// Where the host keeps its preferences when no file is named:
//   $XDG_CONFIG_HOME/zelta-writer/preferences (only an absolute, non-empty value counts),
//   else $HOME/.config/zelta-writer/preferences;
//   on Windows %APPDATA%\zelta-writer\preferences.
#include <filesystem>
#include <optional>

namespace zelta::host {

// From the values of XDG_CONFIG_HOME and HOME (none or empty when unset). None when neither
// gives a folder.
std::optional<std::filesystem::path> PreferencesPathFromXdg(
    const std::optional<std::filesystem::path>& configHome,
    const std::optional<std::filesystem::path>& home);

// From the value of APPDATA.
std::optional<std::filesystem::path> PreferencesPathFromAppData(
    const std::optional<std::filesystem::path>& appData);

// The rule of this platform over the process's environment.
std::optional<std::filesystem::path> DefaultPreferencesPath();

}  // namespace zelta::host
