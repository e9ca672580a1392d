#include "tools/zelta-export/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelta::cli {
namespace {

CommandLine Parse(std::vector<std::string> arguments) { return ParseCommandLine(arguments); }

TEST(CommandLine, ListFormatsWithOrWithoutAPlugin) {
  CommandLine plain = Parse({"--list-formats"});
  EXPECT_EQ(plain.command, Command::kListFormats);
  EXPECT_TRUE(plain.pluginPath.empty());

  for (const auto& arguments :
       std::vector<std::vector<std::string>>{{"--plugin", "/p/Zelta Writer.so", "--list-formats"},
                                             {"--list-formats", "--plugin", "/p/Zelta Writer.so"},
                                             {"--list-formats", "--plugin=/p/Zelta Writer.so"}}) {
    const CommandLine parsed = Parse(arguments);
    EXPECT_EQ(parsed.command, Command::kListFormats);
    EXPECT_EQ(parsed.pluginPath, "/p/Zelta Writer.so");
  }
}

TEST(CommandLine, HelpWinsOverEverythingElse) {
  EXPECT_EQ(Parse({"--help"}).command, Command::kHelp);
  EXPECT_EQ(Parse({"-h"}).command, Command::kHelp);
  EXPECT_EQ(Parse({"--bogus", "--help"}).command, Command::kHelp);
}

TEST(CommandLine, UnusableLinesSayWhy) {
  struct Case {
    std::vector<std::string> arguments;
    const char* said;
  };
  const Case cases[] = {
      {{}, "nothing to do"},
      {{"--plugin", "x.so"}, "nothing to do"},
      {{"--list-formats", "--bogus"}, "unknown option '--bogus'"},
      {{"--list-formats", "-x"}, "unknown option '-x'"},
      {{"--list-formats", "input.ai"}, "unexpected argument 'input.ai'"},
      {{"--list-formats", "--plugin"}, "--plugin needs a path"},
      {{"--list-formats", "--plugin="}, "--plugin needs a path"},
      {{"--list-formats", "--plugin", "a", "--plugin", "b"}, "--plugin given twice"},
      {{"--list-formats", "--list-formats"}, "--list-formats given twice"},
  };
  for (const Case& c : cases) {
    try {
      Parse(c.arguments);
      ADD_FAILURE() << c.said << ": accepted";
    } catch (const UsageError& error) {
      EXPECT_NE(std::string(error.what()).find(c.said), std::string::npos)
          << error.what() << " / " << c.said;
    }
  }
}

}  // namespace
}  // namespace zelta::cli
