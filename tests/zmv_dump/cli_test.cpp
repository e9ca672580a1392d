// The zmv-dump program's exit status and output, run as a child process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "tests/zmv_dump/movie_bytes.h"

namespace zelta::zmv {
namespace {

using namespace testing;

// Each test gets a directory of its own that holds the movies it writes and the captured output of
// the program, so Write, Run and Read work on the same few files. A test writes a movie, runs the
// program on it and then reads "out" or "err" back.
class ZmvDumpProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    // The random suffix keeps tests that run at the same time out of each other's files.
    directory_ = std::filesystem::temp_directory_path() /
                 ("zmv-dump-cli-" + std::to_string(seed()));
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  // The stream is flushed and closed on return, so the child process finds the complete file.
  std::filesystem::path Write(const char* name, const Bytes& bytes) {
    const std::filesystem::path path = directory_ / name;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  // Runs zmv-dump with the arguments; stdout and stderr land in files.
  int Run(const std::string& arguments) {
    // The arguments go to the shell as they are, so callers must quote paths themselves. The
    // redirections truncate both files, so Read must be called before the next Run replaces what
    // it would return.
    const std::string command = std::string("\"") + ZMV_DUMP_PATH + "\" " + arguments + " >\"" +
                                (directory_ / "out").string() + "\" 2>\"" +
                                (directory_ / "err").string() + "\"";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code itself. A shell that did not exit
    // normally gives -1, which matches none of the codes the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Copies the bytes unformatted, so line ends count in comparisons. A file that cannot be opened
  // reads as an empty string.
  std::string Read(const char* name) {
    std::ifstream file(directory_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  std::filesystem::path directory_;
};

TEST_F(ZmvDumpProgram, SoundMovieExitsZeroWithJson) {
  const std::filesystem::path movie = Write("square.zmv", SquareMovie());
  // An assertion, because parsing the output of a failed run would only throw and hide what "err"
  // says.
  ASSERT_EQ(Run("--json \"" + movie.string() + "\""), 0) << Read("err");
  const nlohmann::json json = nlohmann::json::parse(Read("out"));
  EXPECT_TRUE(json["valid"].get<bool>());
  EXPECT_EQ(json["shapes"][0]["id"], 1);
  EXPECT_EQ(json["shapes"][0]["edgeCount"], 4);
  EXPECT_TRUE(Read("err").empty());

  ASSERT_EQ(Run("\"" + movie.string() + "\""), 0);
  EXPECT_NE(Read("out").find("TagShapeDefinition"), std::string::npos);
}

TEST_F(ZmvDumpProgram, MalformedMovieExitsOneNamingTheOffset) {
  Bytes cut = SquareMovie();
  cut.resize(cut.size() - 2);  // no end tag
  // Without the new length the header would still say 64 bytes for a file of 62, a second error
  // beside the missing end tag. The offset expected below is 62, the end of the cut file.
  PatchFileLength(cut);
  const std::filesystem::path movie = Write("cut.zmv", cut);
  EXPECT_EQ(Run("\"" + movie.string() + "\""), 1);
  const std::string errors = Read("err");
  EXPECT_NE(errors.find("offset " + std::to_string(cut.size())), std::string::npos) << errors;
  EXPECT_NE(errors.find("end tag"), std::string::npos) << errors;
}

TEST_F(ZmvDumpProgram, WarningsFailOnlyWhenStrict) {
  // The shape lacks the marker tag before it, which is a warning and not an error.
  const std::filesystem::path movie =
      Write("unmarked.zmv", MovieOf({SquareShapeTag(), SquarePlacementTag()}));
  EXPECT_EQ(Run("\"" + movie.string() + "\""), 0);
  EXPECT_EQ(Run("--strict \"" + movie.string() + "\""), 1);
}

TEST_F(ZmvDumpProgram, UsageAndUnreadableFilesExitTwo) {
  EXPECT_EQ(Run(""), 2);
  EXPECT_EQ(Run("--bogus x.zmv"), 2);
  // Files that cannot be read are named with a reason a user can act on. /proc/self/mem opens
  // but fails at its first byte, for root too.
  struct Case {
    std::string path;
    std::string said;
  };
  const Case cases[] = {
      {(directory_ / "missing.zmv").string(), "No such file or directory"},
      {directory_.string(), "it is a folder"},
      {"/proc/self/mem", "read error: Input/output error"},
  };
  for (const Case& c : cases) {
    if (!std::filesystem::exists(c.path)) continue;
    EXPECT_EQ(Run("\"" + c.path + "\""), 2) << c.path;
    // The whole text is compared, so one extra line on stderr fails the test too.
    EXPECT_EQ(Read("err"), "zmv-dump: cannot read " + c.path + ": " + c.said + "\n");
    EXPECT_EQ(Read("out"), "");
  }
}

}  // namespace
}  // namespace zelta::zmv
