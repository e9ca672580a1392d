/*
 * Runs ParseCommandLine on lists of arguments and checks the CommandLine it returns or the message
 * of the UsageError it throws. Accepted lines are compared field by field, covering the command,
 * the host's own options and the choices for the options dialog. Refused lines are held in a table
 * that pairs each with a part of the expected message. The tests share only the Parse helper and
 * no state, so they can run in any order.
 */
#include "tools/zelta-export/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/zelta-export/movie_previews.h"

namespace zelta::cli {
namespace {

// Takes the list by value so that a test can write it in braces. The program's own name is not
// part of it: the first element is already an argument.
CommandLine Parse(std::vector<std::string> arguments) { return ParseCommandLine(arguments); }

TEST(CommandLine, CommandsAndTheirHostOptions) {
  struct Case {
    std::vector<std::string> arguments;
    Command command;
  };
  // An export has no option of its own: a document together with an output file makes one, in
  // either order.
  const Case cases[] = {
      {{"--list-formats"}, Command::kListFormats},
      {{"--show-options", "--prefs", "p.txt"}, Command::kShowOptions},
      {{"--about"}, Command::kAbout},
      {{"--menu-about", "--print-urls"}, Command::kMenuAbout},
      {{"in.json", "-o", "out.zmv"}, Command::kExport},
      {{"-o", "out.zmv", "in.json"}, Command::kExport},
      {{"--output=out.zmv", "--", "in.json"}, Command::kExport},
  };
  for (const Case& c : cases) {
    // The first argument labels a failure, so a case here needs at least one.
    EXPECT_EQ(Parse(c.arguments).command, c.command) << c.arguments[0];
  }
  // Mixes the two spellings of a value, after an equals sign and as the next argument. The double
  // dash ends the options, so a document whose name starts with a dash is not taken for an option.
  const CommandLine full = Parse({"--plugin=/p/Zelta Writer.so", "--prefs", "/tmp/prefs", "--print-urls",
                                  "--output", "out.zmv", "--", "-odd name.json"});
  EXPECT_EQ(full.command, Command::kExport);
  EXPECT_EQ(full.pluginPath, "/p/Zelta Writer.so");
  EXPECT_EQ(full.prefsPath, "/tmp/prefs");
  EXPECT_TRUE(full.printUrls);
  EXPECT_EQ(full.inputPath, "-odd name.json");
  EXPECT_EQ(full.outputPath, "out.zmv");
  // Host options must not count as dialog choices, so none is set here.
  EXPECT_FALSE(full.choices.Any());
  EXPECT_EQ(full.previewPath, "");

  // Where previews cannot be drawn the option is refused rather than ignored.
  if (PreviewsBuiltIn()) {
    // The folder's trailing slash is kept as typed. 2.5 has an exact binary form, so comparing for
    // equality is sound.
    const CommandLine previewed = Parse({"in.json", "-o", "out.zmv", "--preview=shots/", "--preview-scale", "2.5"});
    EXPECT_EQ(previewed.previewPath, "shots/");
    EXPECT_EQ(previewed.previewScale, 2.5);
    // Without --preview-scale the scale is 1.
    EXPECT_EQ(Parse({"in.json", "-o", "out.zmv", "--preview", "a.png"}).previewScale, 1.0);
  } else {
    EXPECT_THROW(Parse({"in.json", "-o", "out.zmv", "--preview", "a.png"}), UsageError);
  }
}

TEST(CommandLine, DialogOptionsSetTheirControlsAndLeaveTheOthersAlone) {
  // One line sets nearly every control, in both spellings and both directions of the on/off
  // options, so a choice stored in the wrong field shows up below.
  const CommandLine parsed =
      Parse({"in.json", "-o", "out.zmv", "--quality", "medium-low", "--dpi=72", "--format-version", "4",
             "--no-meshes", "--patterns", "--no-text", "--charts", "--separate-layers", "--no-protect",
             "--size", "border", "--cancel"});
  const DialogChoices& choices = parsed.choices;
  // Neither --jpeg nor --lossless was given, and --quality alone does not fill in the bitmap
  // choice.
  EXPECT_FALSE(choices.bitmap.has_value());
  // The word typed is turned into the text of the dialog's entry, capitals included.
  EXPECT_EQ(choices.quality, "Medium-Low");
  EXPECT_EQ(choices.dpi, 72);
  EXPECT_EQ(choices.formatVersion, 4);
  EXPECT_EQ(choices.meshes, false);
  EXPECT_EQ(choices.patterns, true);
  // An optional without a value does not equal false, so this tells --no-text apart from a line
  // that does not mention text, as checked further down.
  EXPECT_EQ(choices.text, false);
  EXPECT_EQ(choices.charts, true);
  EXPECT_EQ(choices.separateLayers, true);
  EXPECT_EQ(choices.protect, false);
  EXPECT_EQ(choices.size, MovieSizeChoice::kBorder);
  EXPECT_TRUE(choices.cancel);

  // Needs a line of its own, because --lossless cannot be combined with the --quality used above.
  const CommandLine lossless = Parse({"in.json", "-o", "out.zmv", "--lossless", "--size=artboard"});
  EXPECT_EQ(lossless.choices.bitmap, BitmapChoice::kLossless);
  EXPECT_EQ(lossless.choices.size, MovieSizeChoice::kArtboard);
  EXPECT_FALSE(lossless.choices.text.has_value());

  // Goes through every quality word, since a wrong entry text would only come to light when the
  // dialog is asked to choose it.
  for (const auto& [word, entry] : std::vector<std::pair<std::string, std::string>>{
           {"maximum", "Maximum"}, {"high", "High"}, {"medium-high", "Medium-High"}, {"medium", "Medium"},
           {"medium-low", "Medium-Low"}, {"low", "Low"}, {"none", "None"}}) {
    EXPECT_EQ(Parse({"in.json", "-o", "o.zmv", "--quality", word}).choices.quality, entry);
  }
}

TEST(CommandLine, HelpWinsOverEverythingElse) {
  EXPECT_EQ(Parse({"--help"}).command, Command::kHelp);
  EXPECT_EQ(Parse({"-h"}).command, Command::kHelp);
  // The unknown option stands first and would be refused on its own. Help must therefore win even
  // over an error earlier on the line.
  EXPECT_EQ(Parse({"--bogus", "--help"}).command, Command::kHelp);
}

TEST(CommandLine, UnusableLinesSayWhy) {
  struct Case {
    std::vector<std::string> arguments;
    const char* said;
  };
  // The text is a fragment of the message, enough to tell the reason. A missing value is reported
  // under the spelling typed, as in "-o needs a path", but a repeated -o is reported as --output.
  const Case cases[] = {
      {{}, "nothing to do"},
      {{"--plugin", "x.so"}, "nothing to do"},
      {{"in.json"}, "no output file given"},
      {{"-o", "out.zmv"}, "no input document given"},
      {{"in.json", "-o"}, "-o needs a path"},
      {{"in.json", "--output="}, "--output needs a path"},
      {{"a.json", "b.json", "-o", "x.zmv"}, "unexpected argument 'b.json'"},
      {{"in.json", "-o", "a.zmv", "-o", "b.zmv"}, "--output given twice"},
      {{"--list-formats", "--bogus"}, "unknown option '--bogus'"},
      {{"--list-formats", "-x"}, "unknown option '-x'"},
      {{"--list-formats", "input.json"}, "--list-formats takes no document"},
      {{"--about", "-o", "x.zmv"}, "--about takes no output file"},
      {{"--list-formats", "--plugin"}, "--plugin needs a path"},
      {{"--list-formats", "--plugin="}, "--plugin needs a path"},
      {{"--list-formats", "--plugin", "a", "--plugin", "b"}, "--plugin given twice"},
      {{"--list-formats", "--list-formats"}, "--list-formats given twice"},
      {{"--about", "--menu-about"}, "--about and --menu-about cannot be combined"},
      {{"--show-options", "--lossless"}, "--lossless sets the options of an export"},
      {{"--about", "--cancel"}, "--cancel sets the options of an export"},
      {{"in.json", "-o", "x.zmv", "--jpeg", "--lossless"}, "--jpeg and --lossless exclude each other"},
      {{"in.json", "-o", "x.zmv", "--lossless", "--quality", "low"}, "cannot be combined with --lossless"},
      {{"in.json", "-o", "x.zmv", "--text", "--no-text"}, "--text and --no-text exclude each other"},
      {{"in.json", "-o", "x.zmv", "--protect", "--protect"}, "--protect given twice"},
      {{"in.json", "-o", "x.zmv", "--quality", "best"}, "--quality must be one of maximum|high|"},
      {{"in.json", "-o", "x.zmv", "--quality"}, "--quality needs a value"},
      {{"in.json", "-o", "x.zmv", "--dpi", "96"}, "--dpi must be one of 300|150|72|36, not '96'"},
      {{"in.json", "-o", "x.zmv", "--format-version", "5"}, "--format-version must be one of 2|3|4"},
      {{"in.json", "-o", "x.zmv", "--size", "page"}, "--size must be one of content|artboard|border"},
      {{"in.json", "-o", "x.zmv", "--cancel=yes"}, "--cancel takes no value"},
      {{"in.json", "-o", "x.zmv", "--preview"}, "--preview needs a path"},
      {{"in.json", "-o", "x.zmv", "--preview=a.png", "--preview", "b.png"}, "--preview given twice"},
      {{"--about", "--preview", "a.png"}, "--preview is for exports"},
      {{"--about", "--preview-scale", "2"}, "--preview is for exports"},
      {{"in.json", "-o", "x.zmv", "--preview-scale", "2"}, "--preview-scale needs --preview"},
      {{"in.json", "-o", "x.zmv", "--preview=a.png", "--preview-scale"}, "--preview-scale needs a number"},
      {{"in.json", "-o", "x.zmv", "--preview=a.png", "--preview-scale", "0"}, "must be a positive number, not '0'"},
      {{"in.json", "-o", "x.zmv", "--preview=a.png", "--preview-scale", "-1"}, "must be a positive number"},
      {{"in.json", "-o", "x.zmv", "--preview=a.png", "--preview-scale=2x"}, "must be a positive number"},
      {{"in.json", "-o", "x.zmv", "--preview=a.png", "--preview-scale=inf"}, "must be a positive number"},
  };
  // A line that is accepted adds a failure without ending the test, so the remaining cases still
  // run. An exception of another type is not caught here and ends the test as failed.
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
