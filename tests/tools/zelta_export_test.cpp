// The program as the user runs it: exit status, standard output and standard error, and
// the files it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/zmv-dump/movie_reader.h"
#include "tests/tools/command_text.h"

namespace {

using zelta::tools_test::Quoted;
using zelta::tools_test::ReadAll;
using zelta::tools_test::Contains;

// Runs zelta-export through the shell and judges it from outside: by exit status, standard output,
// standard error, the movie read back and the preference file. Run starts the program cut off from
// the user's settings, and Export adds the real plug-in and the test's own preference file.
// ReadMovie parses a written movie and reports errors in it. The preference file carries choices
// from one run to the next within a test, so the order of runs matters there. Success and a
// cancelled export give status 0, a failed run 1 and a usage error 2.
struct ProgramRun {
  int status;
  std::string out;
  std::string err;
};

// Without ZELTA_SOURCE_DIR the examples are looked for below the working directory.
std::string Example(const char* name) {
  const char* source = std::getenv("ZELTA_SOURCE_DIR");
  return std::string(source != nullptr ? source : ".") + "/examples/" + name;
}

// GoogleTest makes a new fixture object for each test, so no test sees the files or preferences of
// another.
class ZeltaExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name keeps tests apart that run at once in separate processes, where the object's
    // address could be the same.
    scratch_ = std::filesystem::temp_directory_path() /
               ("zelta-export-" + std::string(test->name()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(scratch_);
    prefs_ = Path("prefs");
  }
  void TearDown() override {
    // With the error code, a folder that cannot be removed does not throw and so does not fail the
    // test.
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
  }

  std::string Path(const std::string& name) const { return (scratch_ / name).string(); }

  // HOME points into the test's folder, so that nothing reaches the user's own preferences.
  // No browser either: BROWSER is empty and PATH finds no xdg-open.
  ProgramRun Run(const std::vector<std::string>& arguments) const {
    // The assignments hold for this command only. With this PATH a bare program name would not be
    // found, so ZELTA_EXPORT_PROGRAM has to hold a path.
    std::string command = "HOME=" + Quoted(scratch_.string()) + " XDG_CONFIG_HOME= BROWSER= PATH=/nonexistent " +
                          Quoted(ZELTA_EXPORT_PROGRAM);
    for (const std::string& argument : arguments) command += " " + Quoted(argument);
    const auto out = scratch_ / "out.txt";
    const auto err = scratch_ / "err.txt";
    command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string()) + " </dev/null";
    const int raw = std::system(command.c_str());
    // -1 stands for a run without an exit status, for example when the shell was ended by a signal
    // or could not be started. It equals none of the statuses the tests expect.
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return {status, ReadAll(out), ReadAll(err)};
  }

  // The real plug-in and the test's preference file.
  ProgramRun Export(std::vector<std::string> arguments) const {
    // The arguments are taken by value, so the insertion changes only this copy. The test's own
    // arguments follow the two fixed options.
    arguments.insert(arguments.begin(), {"--plugin", ZELTA_PLUGIN, "--prefs", prefs_});
    return Run(arguments);
  }

  zelta::zmv::Movie ReadMovie(const std::string& path) const {
    const std::string bytes = ReadAll(path);
    const zelta::zmv::ParseResult parsed =
        zelta::zmv::ParseMovie(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    // ReadAll gives an empty text for a file that is not there, so this check reports a missing
    // movie by its path.
    EXPECT_FALSE(bytes.empty()) << path;
    EXPECT_FALSE(parsed.HasErrors()) << path;
    return parsed.movie;
  }

  std::filesystem::path scratch_;
  // Only a path after SetUp. Several tests take the absence of the file as the sign that no
  // choices were stored.
  std::string prefs_;
};

TEST_F(ZeltaExportTest, HelpListsEveryOption) {
  // Run and not Export: the help has to come without a plug-in or a preference file being named.
  const ProgramRun run = Run({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(Contains(run.out, "Usage: zelta-export")) << run.out;
  for (const char* option :
       {"-o OUTPUT", "--output", "--jpeg", "--lossless", "--quality", "maximum", "medium-high", "medium-low",
        "none", "--dpi", "300, 150, 72 or 36", "--format-version", "2, 3 or 4", "--meshes", "--no-meshes",
        "--patterns", "--no-patterns", "--text", "--no-text", "--charts", "--no-charts", "--separate-layers",
        "--protect", "--size", "content", "artboard", "border", "--cancel", "--show-options", "--about",
        "--menu-about", "--print-urls", "--default-options", "--prefs FILE", "--plugin PATH", "--list-formats", "--help",
        "--preview PATH", "--preview-scale S", "--page N", "Exit status"}) {
    // A plain text search, but "--no-meshes" does not pass for "--meshes": the two dashes have to
    // stand right before the word.
    EXPECT_TRUE(Contains(run.out, option)) << option;
  }
}

TEST_F(ZeltaExportTest, UsageErrorsGoToStandardErrorWithStatusTwo) {
  // In turn: no arguments at all, an unknown option, an option without its value, and two options
  // that contradict each other, since a quality belongs to JPEG and not to lossless images.
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {}, {"--bogus"}, {"--list-formats", "--plugin"}, {"in.json", "-o", "x.zmv", "--lossless", "--quality", "low"}}) {
    const ProgramRun run = Run(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(Contains(run.err, "Try 'zelta-export --help'")) << run.err;
  }
  EXPECT_TRUE(Contains(Run({"--bogus"}).err, "unknown option '--bogus'"));
}

TEST_F(ZeltaExportTest, ListFormatsPrintsTheRegistrations) {
  // Uses the fake plug-in and not the real one, and compares the whole output, so the wording, the
  // order and the line ends are all fixed here.
  const ProgramRun run = Run({"--plugin", ZELTA_FAKE_PLUGIN, "--prefs", prefs_, "--list-formats"});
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
  // Each case gets one step further than the one before: no file, a library without resources, one
  // without the entry point, and one whose startup returns an error. The code is shown as
  // characters and as a number: P, A, R, M are the bytes 50, 41, 52, 4D.
  const Case cases[] = {
      {Path("Missing Writer.so"), "no such plug-in file"},
      {ZELTA_BARE_LIBRARY, "resources"},
      {ZELTA_NO_ENTRY_PLUGIN, "\"PluginMain\""},
      {ZELTA_FAILING_PLUGIN, "Startup failed with code 'PARM' (0x5041524D)"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Run({"--list-formats", "--prefs", prefs_, "--plugin", c.plugin});
    EXPECT_EQ(run.status, 1) << c.plugin;
    EXPECT_EQ(run.out, "") << c.plugin;
    EXPECT_TRUE(Contains(run.err, "zelta-export: error: ")) << run.err;
    EXPECT_TRUE(Contains(run.err, c.said)) << run.err;
    // The message has to name the plug-in as well as the reason.
    EXPECT_TRUE(Contains(run.err, c.plugin)) << run.err;
  }
}

TEST_F(ZeltaExportTest, AnExportWritesTheMovieAndSavesTheChoices) {
  const std::string movie = Path("shapes.zmv");
  // The version, protection, size and image choices differ from the dialog's defaults, so finding
  // them in the movie or the store proves that the options took effect.
  const ProgramRun run = Export({Example("shapes.json"), "-o", movie, "--format-version", "2", "--protect",
                                 "--size", "artboard", "--lossless", "--no-text"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "wrote " + movie + "\n");
  EXPECT_EQ(run.err, "");  // no terminal: no progress bar
  const zelta::zmv::Movie written = ReadMovie(movie);
  EXPECT_EQ(written.header.version, 2);
  EXPECT_EQ(written.protectMarkers, 1u);
  // The artboard is 612 points wide and the movie counts in twentieths of a point, which makes
  // 12240.
  EXPECT_EQ(written.header.frameRect.xmax, 612 * 20);
  EXPECT_FALSE(written.shapes.empty());

  const std::string prefs = ReadAll(prefs_);
  // Each radio button is stored under a key of its own, so a choice is right only when the chosen
  // one is true and its partner false. The compression stays at 45, Medium-High, because
  // --lossless does not touch it.
  for (const char* line : {"puFileVersion = int:2", "cbExportProtected = bool:true", "rbPreserveArtboard = bool:true",
                           "rbMatchContent = bool:false", "rbLZW = bool:true", "rbJPEG = bool:false",
                           "cbTextAsPath = bool:false", "puJPEGCompression = int:45"}) {
    EXPECT_TRUE(Contains(prefs, line)) << line << " in\n" << prefs;
  }

  // The next export starts from what was saved.
  const std::string again = Path("again.zmv");
  // Only the quality is given this time. It brings JPEG with it and is stored as 100, the value of
  // "None"; version 2 and the protection can only come from the first run's preferences.
  ASSERT_EQ(Export({Example("shapes.json"), "-o", again, "--quality", "none"}).status, 0);
  EXPECT_EQ(ReadMovie(again).header.version, 2);
  const std::string prefsAfter = ReadAll(prefs_);
  EXPECT_TRUE(Contains(prefsAfter, "puJPEGCompression = int:100")) << prefsAfter;
  EXPECT_TRUE(Contains(prefsAfter, "rbJPEG = bool:true")) << prefsAfter;
  EXPECT_TRUE(Contains(prefsAfter, "cbExportProtected = bool:true")) << prefsAfter;
}

// On a terminal the host's progress calls draw a bar on stderr; `script` gives the program
// one.
TEST_F(ZeltaExportTest, ProgressShowsAsABarOnATerminalOnly) {
  if (!std::filesystem::exists("/usr/bin/script")) GTEST_SKIP() << "no /usr/bin/script to run a terminal";
  // This command passes through two shells. The quotes here are for the one that script starts;
  // quoting the whole of it again below is for the one that std::system starts.
  std::string inner = Quoted(ZELTA_EXPORT_PROGRAM) + " --plugin " + Quoted(ZELTA_PLUGIN) + " --prefs " +
                      Quoted(prefs_) + " " + Quoted(Example("shapes.json")) + " -o " + Quoted(Path("tty.zmv"));
  const auto log = scratch_ / "terminal.txt";
  // -e makes script return the status of the command it ran; without it a failed export could pass
  // as success. The recording goes to /dev/null, as the terminal's text also comes out on standard
  // output.
  const std::string command = "HOME=" + Quoted(scratch_.string()) + " /usr/bin/script -qec " + Quoted(inner) +
                              " /dev/null >" + Quoted(log.string()) + " 2>&1 </dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string shown = ReadAll(log);
  // The bar goes on under the last text shown: the walk's steps follow the complex-object
  // pass's messages.
  EXPECT_TRUE(Contains(shown, "\rWriting Zelta ZMV file...")) << shown;
  // Only parts of the bar are looked for, since it is drawn again and again and the log holds all
  // its states.
  EXPECT_TRUE(Contains(shown, " [##")) << shown;
  EXPECT_TRUE(Contains(shown, "] 100%")) << shown;
  EXPECT_TRUE(Contains(shown, "wrote " + Path("tty.zmv"))) << shown;
}

TEST_F(ZeltaExportTest, SeparateLayerFilesAreListed) {
  const ProgramRun run = Export({Example("layers.json"), "-o", Path("layers.zmv"), "--separate-layers"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> written;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    // An ASSERT, because cutting off the first six characters is right only for a line that starts
    // with "wrote ".
    ASSERT_TRUE(line.starts_with("wrote " + Path("layers_lyr"))) << line;
    written.push_back(line.substr(6));
  }
  // A single file would not show that the layers were separated.
  EXPECT_GE(written.size(), 2u) << run.out;
  // The returned movie is not needed: the checks inside ReadMovie report a file that is empty or
  // does not parse.
  for (const std::string& file : written) ReadMovie(file);
}

TEST_F(ZeltaExportTest, BadDocumentsAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* text;
    const char* said;
  };
  const Case cases[] = {
      {"{\"version\": 1,\n  \"layers\": [}", "line 2, column"},
      {"{\"version\": 1, \"layers\": [{\"art\": [{\"kind\": \"path\", \"closed\": 3}]}]}",
       "layers[0].art[0].closed"},
      {"{\"version\": 9, \"layers\": []}", "version"},
  };
  for (const Case& c : cases) {
    // The stream closes at the end of the statement, so each case finds its own text complete in
    // the file.
    std::ofstream(Path("bad.json"), std::ios::binary) << c.text;
    const ProgramRun run = Export({Path("bad.json"), "-o", Path("bad.zmv")});
    EXPECT_EQ(run.status, 1) << c.said;
    EXPECT_TRUE(Contains(run.err, "zelta-export: error: " + Path("bad.json"))) << run.err;
    EXPECT_TRUE(Contains(run.err, c.said)) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(Path("bad.zmv")));
    // The document has to be refused before the dialog's choices reach the store.
    EXPECT_FALSE(std::filesystem::exists(prefs_));
  }
  const ProgramRun missing = Export({Path("missing.json"), "-o", Path("bad.zmv")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(Contains(missing.err, "cannot be opened")) << missing.err;
}

TEST_F(ZeltaExportTest, CancelWritesNothingAndLeavesThePreferencesAlone) {
  const std::string stored = "[ZeltaWriterPlugin]\ncbExportProtected = bool:true\n";
  std::ofstream(prefs_, std::ios::binary) << stored;
  // The time is kept along with the text, because a rewrite with the same content would leave the
  // text equal.
  const auto stamp = std::filesystem::last_write_time(prefs_);
  // --lossless and --no-protect go against what is stored or default, so saving them in spite of
  // the cancel would change the file.
  const ProgramRun run = Export({Example("shapes.json"), "-o", Path("c.zmv"), "--lossless", "--no-protect", "--cancel"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "cancelled: nothing written\n");
  EXPECT_FALSE(std::filesystem::exists(Path("c.zmv")));
  EXPECT_EQ(ReadAll(prefs_), stored);
  EXPECT_EQ(std::filesystem::last_write_time(prefs_), stamp);
}

TEST_F(ZeltaExportTest, APreferenceFileThatCannotBeWrittenIsWarnedOnceAndTheExportGoesOn) {
  // A file in the place of a folder stops the write whatever rights the user has; taking away
  // permissions would not stop root.
  std::ofstream(Path("blocker"), std::ios::binary) << "a file where a folder should be";
  const std::string movie = Path("m.zmv");
  const ProgramRun run = Run({"--plugin", ZELTA_PLUGIN, "--prefs", Path("blocker/prefs"),
                              Example("shapes.json"), "-o", movie, "--protect"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "wrote " + movie + "\n");
  const std::string warning =
      "zelta-export: warning: preferences: cannot save preferences to " + Path("blocker/prefs") + ": ";
  EXPECT_TRUE(run.err.starts_with(warning)) << run.err;
  // The warning stands at position 0, so a search from 1 finds only a second one.
  EXPECT_EQ(run.err.find(warning, 1), std::string::npos) << run.err;  // one write, one warning
  // The choice reaches the movie although it could not be stored.
  EXPECT_EQ(ReadMovie(movie).protectMarkers, 1u);
}

TEST_F(ZeltaExportTest, ShowOptionsPrintsTheDialogAsItOpens) {
  // Text, image format and version are set away from their defaults; the other lines looked for
  // below show defaults that the store does not mention.
  std::ofstream(prefs_, std::ios::binary) << "[ZeltaWriterPlugin]\ncbTextAsPath = bool:false\nrbJPEG = bool:false\n"
                                              "rbLZW = bool:true\n"
                                              "puFileVersion = int:4\n";
  const std::string stored = ReadAll(prefs_);
  const ProgramRun run = Export({"--show-options"});
  EXPECT_EQ(run.status, 0) << run.err;
  // A star marks the selected entry of a list. The compression box is disabled because the stored
  // choice is Lossless, and it still shows its default of 45.
  for (const char* line : {"dialog \"Zelta Writer\"", "1002 radio button \"Lossless\" checked",
                           "1001 radio button \"JPEG (lossy)\" unchecked", "1004 combo box \"Compression:\" disabled",
                           "1008 check box \"Export Text Objects\" unchecked",
                           "1006 check box \"Export Gradient Meshes\" checked", "* 4 \"Zelta 4\"",
                           "* 45 \"Medium-High\"", "* 150 \"150\"", "100 \"None\"", "36 \"36\"",
                           "1014 radio button \"Match to Content\" checked"}) {
    EXPECT_TRUE(Contains(run.out, line)) << line << " in\n" << run.out;
  }
  // Showing the options must not store them.
  EXPECT_EQ(ReadAll(prefs_), stored);
}

// The document is never the output, however it is named: nothing is written, the document
// and the preferences stay as they are.
TEST_F(ZeltaExportTest, AnOutputThatIsTheDocumentIsRefusedBeforeAnythingIsWritten) {
  // The folder has to exist: the system resolves a/../doc.json only when there is an "a" to go
  // through.
  std::filesystem::create_directories(scratch_ / "a");
  const std::string document = Path("doc.json");
  std::filesystem::copy_file(Example("layers.json"), document);
  std::filesystem::create_symlink("doc.json", Path("soft.zmv"));
  // A hard link has no target to follow. It can be told only by asking whether both names lead to
  // the same file.
  std::filesystem::create_hard_link(document, Path("hard.zmv"));
  // The plug-in names layer files after the output: movie.zmv gives movie_lyr1.zmv ...
  const std::string layerDocument = Path("movie_lyr3.zmv");
  std::filesystem::copy_file(Example("layers.json"), layerDocument);
  const std::string text = ReadAll(document);
  struct Case {
    std::string input;
    std::string output;
    std::string said;
  };
  // The same path, another spelling, both kinds of link, and the link as the input instead. The
  // last two hit a layer file: the name of the output is free, but its third layer file would be
  // the document. There movie.ZMV gives movie_lyr3.zmv, with the folder part kept as typed and the
  // extension in small letters.
  const Case cases[] = {
      {document, document, "the output " + document + " is the input document " + document},
      {document, Path("a/../doc.json"), "the output " + Path("a/../doc.json") + " is the input document"},
      {document, Path("soft.zmv"), "the output " + Path("soft.zmv") + " is the input document"},
      {document, Path("hard.zmv"), "the output " + Path("hard.zmv") + " is the input document"},
      {Path("soft.zmv"), document, "the output " + document + " is the input document " + Path("soft.zmv")},
      {layerDocument, Path("movie.zmv"), "the layer file " + layerDocument + " is the input document"},
      {layerDocument, Path("a/../movie.ZMV"), "the layer file " + Path("a/../movie_lyr3.zmv") + " is the input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input + " -o " + c.output);
    const ProgramRun run = Export({c.input, "-o", c.output, "--separate-layers"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("zelta-export: error: " + c.said)) << run.err;
    EXPECT_TRUE(Contains(run.err, "; nothing was written\n")) << run.err;
    // The cases share both documents, so both are compared after every run and damage is reported
    // with the case that did it.
    EXPECT_EQ(ReadAll(document), text);
    EXPECT_EQ(ReadAll(layerDocument), text);
    EXPECT_FALSE(std::filesystem::exists(prefs_));
  }
  EXPECT_FALSE(std::filesystem::exists(Path("movie.zmv")));
  EXPECT_FALSE(std::filesystem::exists(Path("movie_lyr1.zmv")));
  // Nor is the preference file the document.
  const ProgramRun prefs = Run({"--plugin", ZELTA_PLUGIN, "--prefs", document, document, "-o", Path("out.zmv")});
  // Run is used here because Export would add a --prefs of its own.
  EXPECT_EQ(prefs.status, 1);
  EXPECT_TRUE(Contains(prefs.err, "the preference file " + document + " is the input document")) << prefs.err;
  EXPECT_EQ(ReadAll(document), text);
  EXPECT_FALSE(std::filesystem::exists(Path("out.zmv")));
}

// The dialog opens with its defaults; OK stores the choices as always, and the store keeps
// what else it holds.
TEST_F(ZeltaExportTest, DefaultOptionsOpenTheDialogWithTheDefaultChoices) {
  // The section [Other] is not the plug-in's; its flag has to survive when the choices are saved.
  std::ofstream(prefs_, std::ios::binary) << "[Other]\nflag = bool:true\n"
                                             "[ZeltaWriterPlugin]\nrbJPEG = bool:false\nrbLZW = bool:true\n"
                                             "puFileVersion = int:2\ncbExportProtected = bool:true\n";
  const std::string stored = ReadAll(prefs_);
  const ProgramRun shown = Export({"--show-options", "--default-options"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  for (const char* line : {"1001 radio button \"JPEG (lossy)\" checked", "1011 check box \"Export File as Protected\" unchecked",
                           "* 3 \"Zelta 3\""}) {
    EXPECT_TRUE(Contains(shown.out, line)) << line << " in\n" << shown.out;
  }
  // Also shows that the run before, with the defaults, did not store them.
  EXPECT_TRUE(Contains(Export({"--show-options"}).out, "* 2 \"Zelta 2\"")) << "without it, the stored choice";

  // Defaults followed by a cancel must not reach the store either. This has to be checked before
  // the next export, which does replace the stored choices.
  EXPECT_EQ(Export({Example("shapes.json"), "-o", Path("c.zmv"), "--default-options", "--cancel"}).status, 0);
  EXPECT_EQ(ReadAll(prefs_), stored);

  const ProgramRun run = Export({Example("shapes.json"), "-o", Path("d.zmv"), "--default-options", "--text"});
  ASSERT_EQ(run.status, 0) << run.err;
  const zelta::zmv::Movie movie = ReadMovie(Path("d.zmv"));
  // Version 3 and no protection are the defaults; the store still said 2 and protected when this
  // run began.
  EXPECT_EQ(movie.header.version, 3);
  EXPECT_EQ(movie.protectMarkers, 0u);
  const std::string after = ReadAll(prefs_);
  // The stored choices have been replaced by the defaults, with --text applied on top, while the
  // flag of the other section is still there.
  for (const char* line : {"flag = bool:true", "puFileVersion = int:3", "rbJPEG = bool:true", "rbLZW = bool:false",
                           "cbExportProtected = bool:false", "cbTextAsPath = bool:true"}) {
    EXPECT_TRUE(Contains(after, line)) << line << " in\n" << after;
  }
}

TEST_F(ZeltaExportTest, FailedExportsShowThePluginsMessageAndFail) {
  struct Case {
    std::string target;
    const char* code;
  };
  // The first target lies in a folder that does not exist. The second name has 304 characters,
  // more than the 255 bytes that common Linux file systems allow for one name.
  const Case cases[] = {
      {Path("no such folder/out.zmv"), "'WRIT'"},
      {Path(std::string(300, 'x') + ".zmv"), "'PATH'"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Export({Example("shapes.json"), "-o", c.target});
    EXPECT_EQ(run.status, 1) << c.code;
    // Two texts are expected on standard error: the plug-in's own message, then the program's line
    // with the code.
    EXPECT_TRUE(Contains(run.err, "Exporting as a Zelta ZMV file cannot complete because an error occured."))
        << run.err;
    EXPECT_TRUE(Contains(run.err, std::string("zelta-export: error: the export failed with code ") + c.code))
        << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(ZeltaExportTest, AboutShowsTheAboutBoxTexts) {
  // No document and no output are named: the About box needs neither.
  const ProgramRun run = Export({"--about"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "Orvanta Zelta Writer")) << run.out;
  EXPECT_TRUE(Contains(run.out, "The Adobe Illustrator Solution for Producing High-Impact, Vector Based Web Graphics."));
  EXPECT_TRUE(Contains(run.out, "For more information on using Zelta Writer, please see the online help."));
  EXPECT_FALSE(Contains(run.out, " \n")) << run.out;  // no line ends in a blank
  EXPECT_EQ(run.err, "");
}

TEST_F(ZeltaExportTest, AboutMenuItemOpensTheMakersPage) {
  const ProgramRun printed = Export({"--menu-about", "--print-urls"});
  EXPECT_EQ(printed.status, 0) << printed.err;
  // The whole output is compared, so the address has to be the only thing printed, without the
  // About box.
  EXPECT_EQ(printed.out, "https://www.orvanta.example/zelta-writer/\n");

  // Without a browser the menu item falls back to the About box.
  const ProgramRun noBrowser = Export({"--menu-about"});
  // Run leaves no browser to be found. Showing the About box instead still counts as success.
  EXPECT_EQ(noBrowser.status, 0) << noBrowser.err;
  EXPECT_TRUE(Contains(noBrowser.out, "Orvanta Zelta Writer")) << noBrowser.out;
  EXPECT_FALSE(Contains(noBrowser.out, "https://"));
}

}  // namespace
