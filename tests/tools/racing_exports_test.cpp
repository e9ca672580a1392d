// Two zelta-export runs export different documents to one movie at the same time, again and
// again, while the test keeps reading the movie: whenever it is there it is one of the two
// movies whole, the name ends up with one of them, and no temporary file stays behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "tools/zmv-dump/movie_reader.h"
#include "tests/tools/command_text.h"

namespace {

using zelta::tools_test::Quoted;
using zelta::tools_test::ReadAll;

namespace fs = std::filesystem;

// Enough shapes that a movie reaches its file in several writes.
constexpr int kSquares = 3500;
// From the second round on the target already exists, so replacing a movie is tried as well as
// creating one.
constexpr int kRounds = 3;

// A document of kSquares squares in one colour.
void WriteDocument(const fs::path& path, double red) {
  std::ofstream out(path);
  out << R"({"version": 1, "artboard": {"width": 1000, "height": 1000}, "origin": [0, 0], "layers": [)"
      << R"({"name": "Squares", "art": [)";
  for (int i = 0; i < kSquares; ++i) {
    // x stays in 0..899, so the right edge reaches at most 949 on an artboard 1000 wide; from
    // square 900 on the positions repeat.
    const int x = i % 900;
    out << (i == 0 ? "" : ",") << R"({"kind": "path", "closed": true, "segments": [)" << "[" << x << ", 100], ["
        << x + 50 << ", 100], [" << x + 50 << ", 50], [" << x << ", 50]], "
        << R"("style": {"fill": {"color": {"kind": "rgb", "red": )" << red
        << R"(, "green": 0, "blue": 0}}}})";
  }
  out << "]}]}\n";
}

// The shell command of one export, its output thrown away.
std::string ExportCommand(const fs::path& document, const fs::path& prefs, const fs::path& output) {
  return Quoted(ZELTA_EXPORT_PROGRAM) + " --plugin " + Quoted(ZELTA_PLUGIN) + " --prefs " + Quoted(prefs.string()) +
         " " + Quoted(document.string()) + " -o " + Quoted(output.string()) + " >/dev/null 2>&1 </dev/null";
}

bool Exported(const std::string& command) {
  // A command ended by a signal has no exit status, so WIFEXITED is asked before the status is
  // compared with 0.
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
}

// Returns an empty string for a movie that parses without errors and has exactly kSquares shapes,
// else a line for each check that failed.
std::string Problems(const std::string& bytes) {
  const zelta::zmv::ParseResult parsed =
      zelta::zmv::ParseMovie(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  std::string problems;
  if (parsed.HasErrors()) problems += "errors in a movie of " + std::to_string(bytes.size()) + " bytes\n";
  if (parsed.movie.shapes.size() != static_cast<std::size_t>(kSquares)) problems += "shapes missing\n";
  return problems;
}

TEST(RacingExportsTest, TheMovieIsAlwaysOneWholeMovie) {
  const fs::path folder =
      fs::temp_directory_path() / ("zelta-export-race-" + std::to_string(std::random_device{}()));
  // create_directory returns false for a folder that already exists, so the test goes on only in a
  // new one.
  ASSERT_TRUE(fs::create_directory(folder));
  // The raced target gets a folder of its own, so the listing at the end shows just what the
  // racing runs leave behind.
  fs::create_directory(folder / "out");
  const fs::path target = folder / "out" / "movie.zmv";
  const std::string names[] = {"a", "b"};
  std::vector<std::string> movies;
  std::string race = "(";
  for (std::size_t i = 0; i < 2; ++i) {
    const fs::path document = folder / (names[i] + ".json");
    WriteDocument(document, i == 0 ? 0.25 : 0.75);
    const fs::path prefs = folder / (names[i] + ".prefs");
    const fs::path alone = folder / (names[i] + ".zmv");
    // Each document is first exported alone to get the bytes to compare with, which relies on a
    // repeated export giving the same bytes. Each also has its own preference file, so the racing
    // runs share only the target.
    ASSERT_TRUE(Exported(ExportCommand(document, prefs, alone)));
    movies.push_back(ReadAll(alone));
    ASSERT_EQ(Problems(movies.back()), "");
    race += ExportCommand(document, prefs, target) + " & ";
  }
  // With two equal movies the comparisons below could not tell which run wrote the target.
  ASSERT_NE(movies[0], movies[1]);
  race += "wait)";

  std::string problems;
  for (int round = 0; round < kRounds; ++round) {
    std::atomic<bool> racing{true};
    std::thread exports([&] {
      if (std::system(race.c_str()) != 0) ADD_FAILURE() << "the exports failed";
      racing = false;
    });
    // Both exports run in the background of one shell, and its wait keeps the flag set until they
    // have ended, so the reads overlap the writing.
    while (racing) {
      const std::string bytes = ReadAll(target);
      if (!bytes.empty() && std::find(movies.begin(), movies.end(), bytes) == movies.end()) {
        problems += Problems(bytes) + "neither movie: " + std::to_string(bytes.size()) + " bytes\n";
      }
    }
    exports.join();
    const std::string last = ReadAll(target);
    EXPECT_TRUE(last == movies[0] || last == movies[1]) << "round " << round;
  }
  EXPECT_EQ(problems, "");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder / "out")) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"movie.zmv"});
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
