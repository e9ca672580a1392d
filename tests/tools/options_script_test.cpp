#include "tools/zelta-export/options_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/zelta-export/command_line.h"

namespace zelta::cli {
namespace {

std::string Script(std::vector<std::string> options) {
  options.insert(options.begin(), {"in.json", "-o", "out.zmv"});
  std::string text;
  for (const host::UserAction& action : OptionsDialogScript(ParseCommandLine(options).choices)) {
    text += (text.empty() ? "" : ", ") + host::DescribeUserAction(action);
  }
  return text;
}

TEST(OptionsScript, EachOptionBecomesTheUsersActionOnItsControl) {
  struct Case {
    std::vector<std::string> options;
    const char* script;
  };
  const Case cases[] = {
      {{}, ""},
      {{"--lossless"}, "click 1002"},
      {{"--jpeg"}, "click 1001"},
      // The quality popup is enabled only with JPEG selected: the radio button comes first.
      {{"--quality", "none"}, "click 1001, choose 1004 \"None\""},
      {{"--quality", "maximum", "--jpeg"}, "click 1001, choose 1004 \"Maximum\""},
      {{"--dpi", "36"}, "choose 1012 \"36\""},
      {{"--format-version", "2"}, "choose 1003 \"Zelta 2\""},
      // Check boxes are brought to a state, not toggled.
      {{"--no-meshes", "--patterns", "--no-text", "--charts"}, "uncheck 1006, check 1007, uncheck 1008, check 1009"},
      {{"--separate-layers", "--protect"}, "check 1010, check 1011"},
      {{"--no-separate-layers", "--no-protect"}, "uncheck 1010, uncheck 1011"},
      {{"--size", "content"}, "click 1014"},
      {{"--size", "artboard"}, "click 1015"},
      {{"--size", "border"}, "click 1016"},
      // Cancel last, after whatever else the user did.
      {{"--cancel", "--size", "border", "--lossless"}, "click 1002, click 1016, click 2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Script(c.options), c.script);
  }
}

}  // namespace
}  // namespace zelta::cli
