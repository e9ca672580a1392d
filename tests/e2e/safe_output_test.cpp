// What an export leaves at its target. A successful export replaces a regular file (through
// links, which stay) with the whole movie and writes a device in place; an export that fails
// or is cancelled leaves every target, and every layer file's name, exactly as it was. No
// temporary file stays behind either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/export_fixture.h"
#include "tools/zmv-dump/movie_reader.h"

#if !defined(_WIN32)
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#endif

namespace zelta::e2e {
namespace {

namespace fs = std::filesystem;

constexpr platform::HostError kWrite = platform::FourCharCode('W', 'R', 'I', 'T');
constexpr platform::HostError kFull = platform::FourCharCode('F', 'U', 'L', 'L');
constexpr platform::HostError kRange = platform::FourCharCode('R', 'N', 'G', 'E');
constexpr std::int32_t kCancel = 2;
constexpr std::int32_t kSeparateFilesCheck = 1010;
constexpr const char* kOldMovie = "an earlier movie";
constexpr std::string_view kInsufficientMemory =
    "Exporting as a Zelta ZMV file cannot complete because of insufficient memory being available.";

// More objects than a movie has depths for.
constexpr int kMoreThanAMovieHolds = 16384;

Json Square(double left) { return RectangleOf(left, 100, left + 50, 50, Fill(Rgb(1, 0, 0))); }

Json ManySquares(int count) {
  Json art = Json::array();
  for (int i = 0; i < count; ++i) art.push_back(Square(i % 500));
  return art;
}

// Its stroke reaches beyond the coordinates a movie can hold.
Json OutOfRange() { return RectangleOf(799000, 10, 799900, 0, Stroke(Grey(1), 1000)); }

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Everything in a folder, recursively: regular files with their bytes, folders, links with
// where they point. Two equal pictures mean nothing was added, removed or changed.
std::map<std::string, std::string> Picture(const fs::path& folder) {
  std::map<std::string, std::string> picture;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).generic_string();
    if (entry.is_symlink()) {
      picture[name] = "link to " + fs::read_symlink(entry.path()).generic_string();
    } else if (entry.is_directory()) {
      picture[name] = "folder";
    } else {
      picture[name] = "file: " + ReadAll(entry.path());
    }
  }
  return picture;
}

// The standard library does not see every device as existing.
bool CanOpen(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file != nullptr) std::fclose(file);
  return file != nullptr;
}

// Fails the test unless the file is one whole movie that the reader takes without an error,
// with this many shapes.
void ExpectCompleteMovie(const fs::path& path, std::size_t shapes) {
  const std::string bytes = ReadAll(path);
  const zmv::ParseResult parsed = zmv::ParseMovie(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  for (const zmv::Diagnostic& diagnostic : parsed.diagnostics) {
    EXPECT_NE(diagnostic.severity(), zmv::Severity::Error) << path << ": " << zmv::DescribeDiagnostic(diagnostic);
  }
  EXPECT_EQ(parsed.movie.shapes.size(), shapes) << path;
}

#if !defined(_WIN32)
// A disk that fills up after a few bytes: the process may not write files longer than that,
// and a write beyond fails instead of stopping the program.
class FullDisk {
 public:
  FullDisk() {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = 32;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, savedSignal_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit saved_{};
  void (*savedSignal_)(int) = SIG_DFL;
};
#endif

enum class Target { Missing, Movie, Folder, ReadOnlyFolder, Link, NullDevice, FullDevice, FullDisk };
enum class Outcome { Success, MovieFull, OutOfRange, Cancel };

const char* Name(Target target) {
  switch (target) {
    case Target::Missing: return "missing file";
    case Target::Movie: return "existing movie";
    case Target::Folder: return "folder";
    case Target::ReadOnlyFolder: return "file in a read-only folder";
    case Target::Link: return "link to a movie";
    case Target::NullDevice: return "null device";
    case Target::FullDevice: return "full device";
    case Target::FullDisk: return "movie on a full disk";
  }
  return "?";
}

const char* Name(Outcome outcome) {
  switch (outcome) {
    case Outcome::Success: return "success";
    case Outcome::MovieFull: return "FULL";
    case Outcome::OutOfRange: return "RNGE";
    case Outcome::Cancel: return "cancel";
  }
  return "?";
}

// Where one case exports to.
struct Place {
  std::string path;  // handed to the plug-in
  fs::path movie;    // the regular file that holds the movie after a success; empty for none
  bool writeFails = false;
  std::string skipped;  // why this system cannot offer the target, if it cannot
};

Place At(std::string path, fs::path movie, bool writeFails = false) {
  Place place;
  place.path = std::move(path);
  place.movie = std::move(movie);
  place.writeFails = writeFails;
  return place;
}

class SafeOutputTest : public ExportTest {
 protected:
  // Makes the target of this kind in folder.
  Place MakeTarget(Target target, const fs::path& folder) {
    Place place;
    const fs::path movie = folder / "movie.zmv";
    switch (target) {
      case Target::Missing:
        place = At(movie.string(), movie);
        break;
      case Target::Movie:
      case Target::FullDisk:
        WriteAll(movie, kOldMovie);
        place = At(movie.string(), movie, target == Target::FullDisk);
#if defined(_WIN32)
        if (target == Target::FullDisk) place.skipped = "no way to limit a file's size here";
#endif
        break;
      case Target::Folder:
        fs::create_directory(movie);
        place = At(movie.string(), {}, true);
        break;
      case Target::ReadOnlyFolder:
        place = ReadOnlyFolder(folder);
        break;
      case Target::Link: {
        WriteAll(movie, kOldMovie);
        place = At((folder / "link.zmv").string(), movie);
        std::error_code error;
        fs::create_symlink("movie.zmv", folder / "link.zmv", error);
        if (error) place.skipped = "no symbolic link can be made here: " + error.message();
        break;
      }
      case Target::NullDevice:
#if defined(_WIN32)
        place = At("NUL", {});
#else
        place = At("/dev/null", {});
#endif
        break;
      case Target::FullDevice:
#if defined(_WIN32)
        // Wine shows the system's devices on drive Z:.
        place = At("Z:\\dev\\full", {}, true);
#else
        place = At("/dev/full", {}, true);
#endif
        if (!CanOpen(place.path)) place.skipped = "no full device here";
        break;
    }
    return place;
  }

  // The document whose export ends this way, and the dialog's answer.
  void PrepareOutcome(Outcome outcome) {
    const Json art = outcome == Outcome::MovieFull    ? ManySquares(kMoreThanAMovieHolds)
                     : outcome == Outcome::OutOfRange ? Json::array({Square(0), OutOfRange()})
                                                      : Json::array({Square(0)});
    Open(DocumentOf({LayerOf(art)}));
    SetOptions(outcome == Outcome::Cancel ? std::vector<host::UserAction>{host::Click(kCancel)}
                                          : std::vector<host::UserAction>{});
  }

  platform::HostError ExportCase(Target target, const std::string& path) {
#if !defined(_WIN32)
    if (target == Target::FullDisk) {
      const FullDisk full;
      return ExportTo(path);
    }
#endif
    (void)target;
    return ExportTo(path);
  }

 private:
  Place ReadOnlyFolder(const fs::path& folder) {
#if defined(_WIN32)
    (void)folder;
    Place place;
    place.skipped = "a read-only folder takes new files here";
    return place;
#else
    // Permissions do not stop root; /proc takes no new file from anyone.
    if (::geteuid() == 0) return At("/proc/zelta-safe-output-test.zmv", {}, true);
    const fs::path locked = folder / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    return At((locked / "movie.zmv").string(), {}, true);
#endif
  }
};

TEST_F(SafeOutputTest, EveryTargetKeepsItsContentUnlessTheExportSucceeds) {
  const std::vector<Target> everyTarget = {Target::Missing,    Target::Movie,      Target::Folder,
                                           Target::ReadOnlyFolder, Target::Link,   Target::NullDevice,
                                           Target::FullDevice, Target::FullDisk};
  // Overflowing a movie takes a large document: it runs against the targets that hold files.
  const std::vector<Target> fileTargets = {Target::Missing, Target::Movie, Target::Link};
  const struct {
    Outcome outcome;
    const std::vector<Target>& targets;
  } runs[] = {{Outcome::Success, everyTarget},
              {Outcome::OutOfRange, everyTarget},
              {Outcome::Cancel, everyTarget},
              {Outcome::MovieFull, fileTargets}};
  int number = 0;
  for (const auto& run : runs) {
    PrepareOutcome(run.outcome);
    for (const Target target : run.targets) {
      SCOPED_TRACE(std::string(Name(target)) + ", " + Name(run.outcome));
      const fs::path folder = Scratch() / ("case-" + std::to_string(number++));
      fs::create_directory(folder);
      const Place place = MakeTarget(target, folder);
      if (!place.skipped.empty()) {
        std::cout << "left out: " << Name(target) << ": " << place.skipped << "\n";
        continue;
      }
      const auto before = Picture(folder);
      errorOutput_.clear();

      const platform::HostError result = ExportCase(target, place.path);
      platform::HostError expected = platform::kNoError;
      if (run.outcome == Outcome::MovieFull) expected = kFull;
      if (run.outcome == Outcome::OutOfRange) expected = kRange;
      if (run.outcome == Outcome::Success && place.writeFails) expected = kWrite;
      EXPECT_EQ(result, expected) << errorOutput_;

      auto after = Picture(folder);
      if (result == platform::kNoError && run.outcome == Outcome::Success && !place.movie.empty()) {
        ExpectCompleteMovie(place.movie, 1);
        // The movie is the one change: a new file, or new content under the old name.
        const std::string name = place.movie.lexically_relative(folder).generic_string();
        ASSERT_EQ(after.count(name), 1u);
        after.erase(name);
        auto expectedPicture = before;
        expectedPicture.erase(name);
        EXPECT_EQ(after, expectedPicture);
      } else {
        EXPECT_EQ(after, before);
      }
      if (target == Target::ReadOnlyFolder) {
        EXPECT_FALSE(fs::exists(place.path));
      }
#if !defined(_WIN32)
      if (target == Target::NullDevice || target == Target::FullDevice) {
        EXPECT_TRUE(fs::is_character_file(place.path));
      }
#endif
    }
  }
}

// In separate-files mode the layer files are replaced together, once all are complete.
TEST_F(SafeOutputTest, LayerFilesAreReplacedTogetherOrNotAtAll) {
  const std::vector<std::string> files = {"movie_lyr1.zmv", "movie_lyr2.zmv", "movie_lyr3.zmv"};
  struct Case {
    const char* name;
    Json lastLayer;
    bool lastNameIsAFolder;
    platform::HostError result;
  };
  const Case cases[] = {
      {"all written", Json::array({Square(0)}), false, platform::kNoError},
      {"the last layer's name is a folder", Json::array({Square(0)}), true, kWrite},
      {"the last layer is out of range", Json::array({OutOfRange()}), false, kRange},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = Scratch() / ("case-" + std::to_string(number++));
    fs::create_directory(folder);
    for (const std::string& file : files) WriteAll(folder / file, kOldMovie);
    if (c.lastNameIsAFolder) {
      fs::remove(folder / files[0]);
      fs::create_directory(folder / files[0]);
    }
    const auto before = Picture(folder);

    Open(DocumentOf({LayerOf(Json::array({Square(0)})), LayerOf(Json::array({Square(100)})), LayerOf(c.lastLayer)}));
    SetOptions({host::SetCheck(kSeparateFilesCheck, true)});
    EXPECT_EQ(ExportTo((folder / "movie.zmv").string()), c.result) << errorOutput_;
    if (c.result == platform::kNoError) {
      for (const std::string& file : files) ExpectCompleteMovie(folder / file, 1);
      EXPECT_EQ(Picture(folder).size(), files.size());
    } else {
      EXPECT_EQ(Picture(folder), before);
    }
  }
}

// The plug-in with shape builders that run out, as they would with the heap exhausted.
class ScarceBuildersTest : public ExportTest {
 protected:
  std::string ModulePath() const override { return ModuleBesideTests(ZELTA_SCARCE_BUILDERS_PLUGIN_FILE); }

  // How many builders are still handed out; negative: any number.
  void LimitBuilders(std::int32_t count) {
    using LimitFunction = void (*)(std::int32_t);
    const host::GenericFunction limit = Plugin().FindFunction("ZeltaTestLimitShapeBuilders");
    ASSERT_NE(limit, nullptr);
    reinterpret_cast<LimitFunction>(limit)(count);
  }
};

// A shape that cannot be built would leave its definition open: the export fails with !MEM,
// shown in the error dialog, and every file stays as it was.
TEST_F(ScarceBuildersTest, AShapeWithoutABuilderFailsTheExportAndLeavesTheFilesAsTheyWere) {
  const struct {
    const char* name;
    bool separateFiles;
    std::int32_t builders;
    platform::HostError result;
  } cases[] = {
      {"builders to spare", false, -1, platform::kNoError},
      {"none for the first shape", false, 0, platform::kOutOfMemoryError},
      {"none for the second shape", false, 1, platform::kOutOfMemoryError},
      {"none for the second layer file", true, 1, platform::kOutOfMemoryError},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = Scratch() / ("case-" + std::to_string(number++));
    fs::create_directory(folder);
    const std::vector<std::string> files =
        c.separateFiles ? std::vector<std::string>{"movie_lyr1.zmv", "movie_lyr2.zmv"}
                        : std::vector<std::string>{"movie.zmv"};
    for (const std::string& file : files) WriteAll(folder / file, kOldMovie);
    const auto before = Picture(folder);
    errorOutput_.clear();

    Open(DocumentOf({LayerOf(Json::array({Square(0)})), LayerOf(Json::array({Square(100)}))}));
    SetOptions({host::SetCheck(kSeparateFilesCheck, c.separateFiles)});
    LimitBuilders(c.builders);
    EXPECT_EQ(ExportTo((folder / "movie.zmv").string()), c.result);
    if (c.result == platform::kNoError) {
      for (const std::string& file : files) ExpectCompleteMovie(folder / file, c.separateFiles ? 1 : 2);
      EXPECT_EQ(errorOutput_, "");
    } else {
      EXPECT_EQ(Picture(folder), before);
      EXPECT_NE(errorOutput_.find(kInsufficientMemory), std::string::npos) << errorOutput_;
    }
  }
  LimitBuilders(-1);
}

}  // namespace
}  // namespace zelta::e2e
