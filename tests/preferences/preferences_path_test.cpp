// Where the preferences live when no file is named.
#include "host/preferences/preferences_path.h"

#include <gtest/gtest.h>

namespace zelta::host {
namespace {

using std::filesystem::path;

// An absolute config home wins, even with no home known. A missing, empty or relative one falls
// back to .config under home, so relative/cfg with /home/u gives
// /home/u/.config/zelta-writer/preferences. With no usable home either, there is no path at all.
TEST(PreferencesPath, XdgConfigHomeThenHome) {
  const struct {
    std::optional<path> configHome;
    std::optional<path> home;
    std::optional<path> expected;
  } cases[] = {
      {path("/cfg"), path("/home/u"), path("/cfg/zelta-writer/preferences")},
      {std::nullopt, path("/home/u"), path("/home/u/.config/zelta-writer/preferences")},
      {path(""), path("/home/u"), path("/home/u/.config/zelta-writer/preferences")},
      {path("relative/cfg"), path("/home/u"), path("/home/u/.config/zelta-writer/preferences")},
      {path("/cfg"), std::nullopt, path("/cfg/zelta-writer/preferences")},
      {std::nullopt, std::nullopt, std::nullopt},
      {std::nullopt, path(""), std::nullopt},
  };
  for (const auto& c : cases) {
#ifdef _WIN32
    // "/cfg" is not absolute on Windows; the rule itself is tested natively.
    if (c.configHome && !c.configHome->empty() && !c.configHome->is_absolute()) continue;
#endif
    EXPECT_EQ(PreferencesPathFromXdg(c.configHome, c.home), c.expected);
  }
}

// An empty folder counts as a missing one. Appending to it would otherwise give a relative path,
// which would depend on the current directory.
TEST(PreferencesPath, AppDataOnWindows) {
  EXPECT_EQ(PreferencesPathFromAppData(path("C:/Users/u/AppData/Roaming")),
            path("C:/Users/u/AppData/Roaming") / "zelta-writer" / "preferences");
  EXPECT_EQ(PreferencesPathFromAppData(std::nullopt), std::nullopt);
  EXPECT_EQ(PreferencesPathFromAppData(path("")), std::nullopt);
}

}  // namespace
}  // namespace zelta::host
