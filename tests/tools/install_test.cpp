// `cmake --install` into a fresh folder: the installed zelta-export finds the installed
// plug-in by itself, also after the whole tree has moved.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/command_text.h"

namespace {

using zelta::tools_test::Quoted;
using zelta::tools_test::ReadAll;

// Installs the build into a folder of its own, compares the installed files with the list the
// build options call for, then renames the tree and runs the programs from their new place. SetUp
// makes that folder and TearDown removes it with everything in it. Run keeps the text of the last
// command in output_, so a check on output_ has to come before the next Run. The single test is
// one chain: the listing needs the finished install, and the exports need the renamed tree.
class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("zelta-install-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Exit status; stdout and stderr together in output_.
  int Run(const std::string& command) {
    const std::filesystem::path log = folder_ / "log.txt";
    // The log lies beside the prefix and not inside it, so it does not turn up among the installed
    // files. Each run starts it afresh.
    const int raw = std::system((command + " >" + Quoted(log.string()) + " 2>&1 </dev/null").c_str());
    output_ = ReadAll(log);
    // -1 matches no exit status, so a command that did not end normally fails a comparison with 0.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  std::vector<std::string> InstalledFiles(const std::filesystem::path& prefix) const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix)) {
      if (!entry.is_directory()) files.push_back(entry.path().lexically_relative(prefix).generic_string());
    }
    // Directory iteration has no fixed order; both lists are sorted before they are compared.
    std::sort(files.begin(), files.end());
    return files;
  }

  std::filesystem::path folder_;
  std::string output_;
};

TEST_F(InstallTest, TheInstalledExporterFindsTheInstalledPlugin) {
  const std::filesystem::path prefix = folder_ / "prefix";
  ASSERT_EQ(Run(Quoted(ZELTA_CMAKE_COMMAND) + " --install " + Quoted(ZELTA_BUILD_FOLDER) + " --prefix " +
                Quoted(prefix.string())),
            0)
      << output_;
  const std::string programs = ZELTA_INSTALL_PROGRAMS_DIR;
  std::vector<std::string> expected = {programs + "/zelta-export", programs + "/zmv-dump",
                                       std::string(ZELTA_INSTALL_PLUGIN_DIR) + "/Zelta Writer.so"};
#ifdef ZELTA_INSTALLS_PREVIEW
  expected.push_back(programs + "/zmv-preview");
#endif
#ifdef ZELTA_INSTALLS_RENDER
  expected.push_back(programs + "/zelta-render");
#endif
#ifdef ZELTA_INSTALLS_IMPORTER
  expected.push_back(programs + "/zelta-import");
#endif
  std::sort(expected.begin(), expected.end());
  // Equality works both ways: a file that was not installed fails the test, and so does one the
  // list does not name.
  EXPECT_EQ(InstalledFiles(prefix), expected);

  // The tree can move as a whole; nothing points back into the build.
  const std::filesystem::path moved = folder_ / "moved elsewhere";
  // After the rename the old prefix is gone, so a path fixed at install time would lead nowhere.
  // The blank in the new name also tries paths with spaces.
  std::filesystem::rename(prefix, moved);
  const std::string exporter = Quoted((moved / programs / "zelta-export").string());
  const std::string prefs = " --prefs " + Quoted((folder_ / "prefs").string());
  // No --plugin is given: the exporter has to find the plug-in from its own place.
  ASSERT_EQ(Run(exporter + prefs + " --list-formats"), 0) << output_;
  EXPECT_NE(output_.find("format: \"Zelta Player ZMV\""), std::string::npos) << output_;

  const char* source = std::getenv("ZELTA_SOURCE_DIR");
  const std::string document = std::string(source != nullptr ? source : ".") + "/examples/shapes.json";
  const std::string movie = (folder_ / "shapes.zmv").string();
  ASSERT_EQ(Run(exporter + prefs + " " + Quoted(document) + " -o " + Quoted(movie)), 0) << output_;
  EXPECT_EQ(output_, "wrote " + movie + "\n");
  EXPECT_EQ(Run(Quoted((moved / programs / "zmv-dump").string()) + " " + Quoted(movie)), 0) << output_;
#ifdef ZELTA_INSTALLS_IMPORTER
  // Artwork goes through the installed zelta-import.
  const std::filesystem::path svg = folder_ / "art.svg";
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // exporter reads it.
  std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'><rect width='9' height='9'/></svg>";
  ASSERT_EQ(Run(exporter + prefs + " " + Quoted(svg.string()) + " -o " + Quoted(movie)), 0) << output_;
  EXPECT_EQ(output_, "wrote " + movie + "\n");
#endif
}

}  // namespace
