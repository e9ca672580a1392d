// Two writers replace one movie again and again, each with a movie of its own, while a reader
// keeps reading it: whenever the reader finds the file, it holds one of the two movies whole,
// which the independent reader takes without an error, and no temporary file stays behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "plugin/writer/file_replacement.h"
#include "plugin/writer/movie_writer.h"
#include "tools/zmv-dump/movie_reader.h"

namespace zelta {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int kRounds = 20;

// Larger than the writer's 128 KiB window, so that a movie reaches its file in several writes.
constexpr std::int32_t kShapesPerMovie = 5000;

void WriteMovie(MovieWriter& writer, std::uint8_t red) {
  writer.WriteHeader(4, 15, MovieRect{0, 20000, 0, 20000});
  writer.WriteBackground(Rgba{255, 255, 255, 255}, false);
  StyleTable styles;
  styles.fillCount = 1;
  styles.fills[0].kind = SolidFill;
  styles.fills[0].colour = Rgba{red, 0, 0, 255};
  for (std::int32_t id = 1; id <= kShapesPerMovie; ++id) {
    const std::int32_t x = id * 2;
    writer.WriteShapeMarker();
    writer.BeginShapeDefinition(id, MovieRect{x, x + 100, 0, 100}, styles);
    writer.BeginShapeRecords(1, 0, true);
    const IntPoint corners[] = {{x, 0}, {x + 100, 0}, {x + 100, 100}, {x, 0}};
    for (int side = 0; side < 3; ++side) {
      const IntPoint& from = corners[side];
      const IntPoint& to = corners[side + 1];
      const QuadCurve edge{from, IntPoint{(from.x + to.x) / 2, (from.y + to.y) / 2}, to, 1};
      writer.AddEdge(&edge, 0, 1, 0, side == 2);
    }
    writer.EndSubPath(true);
    writer.Place(id, 16384 - id, 0, nullptr);
  }
  writer.EndFrame();
  writer.WriteEnd();
  writer.Finish();
  writer.Close();
}

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Problems(const Bytes& bytes) {
  std::string problems;
  const zmv::ParseResult parsed = zmv::ParseMovie(bytes);
  for (const zmv::Diagnostic& diagnostic : parsed.diagnostics) {
    if (diagnostic.severity() == zmv::Severity::Error) problems += zmv::DescribeDiagnostic(diagnostic) + "\n";
  }
  if (parsed.movie.shapes.size() != static_cast<std::size_t>(kShapesPerMovie)) problems += "shapes missing\n";
  return problems;
}

TEST(ReplacementRaceTest, ReadersOnlyEverSeeOneWholeMovie) {
  const fs::path folder = fs::temp_directory_path() / ("zelta_race_" + std::to_string(std::random_device{}()));
  ASSERT_TRUE(fs::create_directory(folder));
  const std::string target = (folder / "movie.zmv").string();

  std::atomic<int> writing{2};
  std::atomic<int> commits{0};
  auto replaceOver = [&](std::uint8_t red) {
    for (int round = 0; round < kRounds; ++round) {
      FileReplacement replacement;
      std::unique_ptr<FileSink> sink;
      if (PrepareReplacement(target.c_str(), replacement, sink) != PrepareResult::Ready) {
        ADD_FAILURE() << "cannot prepare " << target;
        break;
      }
      MovieWriter writer;
      if (writer.OpenSink(std::move(sink)) != 0) ADD_FAILURE() << "cannot open the temporary file";
      WriteMovie(writer, red);
      if (writer.OutputStatus() != FileStatus::Ok) ADD_FAILURE() << "the temporary file failed";
      // Windows refuses to replace a file that another program holds open, as the reader
      // here does: the old movie then stays, which is what a failed export leaves.
      if (CommitReplacement(replacement)) ++commits;
    }
    --writing;
  };

  std::vector<Bytes> seen;
  std::string problems;
  std::thread first(replaceOver, std::uint8_t{0x10});
  std::thread second(replaceOver, std::uint8_t{0x20});
  while (writing > 0) {
    if (!fs::exists(target)) continue;
    Bytes bytes = ReadFile(target);
    // A read that lost the race to open the file finds nothing; any bytes are a whole movie.
    if (bytes.empty() || std::find(seen.begin(), seen.end(), bytes) != seen.end()) continue;
    problems += Problems(bytes);
    seen.push_back(std::move(bytes));
  }
  first.join();
  second.join();

  EXPECT_EQ(problems, "");
  EXPECT_LE(seen.size(), 2u) << "only the two movies ever appear";
  EXPECT_GT(commits, 0);
#if !defined(_WIN32)
  EXPECT_EQ(commits, 2 * kRounds);
#endif
  EXPECT_EQ(Problems(ReadFile(target)), "");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"movie.zmv"});
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace zelta
