// The program as the user runs it: exit status, standard output and standard error.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ProgramRun {
  int status;
  std::string out;
  std::string err;
};

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class ZeltaExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    scratch_ = std::filesystem::temp_directory_path() /
               ("zelta-export-" + std::string(test->name()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(scratch_);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
  }

  ProgramRun Export(const std::vector<std::string>& arguments) const {
    std::string command = Quoted(ZELTA_EXPORT_PROGRAM);
    for (const std::string& argument : arguments) command += " " + Quoted(argument);
    const auto out = scratch_ / "out.txt";
    const auto err = scratch_ / "err.txt";
    command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string()) + " </dev/null";
    const int raw = std::system(command.c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return {status, ReadAll(out), ReadAll(err)};
  }

  std::filesystem::path scratch_;
};

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(ZeltaExportTest, HelpGoesToStandardOutput) {
  const ProgramRun run = Export({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(Contains(run.out, "Usage: zelta-export")) << run.out;
  EXPECT_TRUE(Contains(run.out, "--list-formats"));
  EXPECT_EQ(run.err, "");
}

TEST_F(ZeltaExportTest, UsageErrorsGoToStandardErrorWithAFailingStatus) {
  for (const auto& arguments :
       std::vector<std::vector<std::string>>{{}, {"--bogus"}, {"--list-formats", "--plugin"}}) {
    const ProgramRun run = Export(arguments);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(Contains(run.err, "--help")) << run.err;
  }
  EXPECT_TRUE(Contains(Export({"--bogus"}).err, "unknown option '--bogus'"));
}

TEST_F(ZeltaExportTest, ListFormatsPrintsTheRegistrations) {
  const ProgramRun run = Export({"--plugin", ZELTA_FAKE_PLUGIN, "--list-formats"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "format: \"Zelta Player ZMV\" (name \"File Writer\", extension \"zmv\", options 514)\n"
            "menu item: \"About Vectors on the Web...\" in group \"About\"\n");
}

TEST_F(ZeltaExportTest, PluginsThatCannotBeUsedAreReported) {
  struct Case {
    std::string plugin;
    const char* said;
  };
  const Case cases[] = {
      {(scratch_ / "Missing Writer.so").string(), "no such plug-in file"},
      {ZELTA_BARE_LIBRARY, "resources"},
      {ZELTA_NO_ENTRY_PLUGIN, "\"PluginMain\""},
      {ZELTA_FAILING_PLUGIN, "Startup failed with code 'PARM' (0x5041524D)"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Export({"--list-formats", "--plugin", c.plugin});
    EXPECT_EQ(run.status, 1) << c.plugin;
    EXPECT_EQ(run.out, "") << c.plugin;
    EXPECT_TRUE(Contains(run.err, "zelta-export: error: ")) << run.err;
    EXPECT_TRUE(Contains(run.err, c.said)) << run.err;
    EXPECT_TRUE(Contains(run.err, c.plugin)) << run.err;
  }
}

}  // namespace
