// zelta-export with SVG, PDF and .ai inputs: zelta-import runs beside it, its document lives
// in a private temporary folder that is gone after every run, and its messages reach stderr.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/zmv-dump/movie_reader.h"
#include "tests/support/one_page_pdf.h"
#include "tests/tools/command_text.h"

extern char** environ;

namespace {

using zelta::tools_test::Quoted;
using zelta::tools_test::ReadAll;
using zelta::tools_test::Contains;

// A one-page PDF of 200 x 100 points with the given content stream, resources and objects
// from number 5 on.
std::string OnePagePdf(const std::string& content, const std::string& resources = "",
                       const std::vector<std::string>& extraObjects = {}) {
  return zelta::test_support::OnePagePdf(content, resources, extraObjects, {200, 100, ""});
}

// Two filled shapes, which is the number ShapeCount must find in the exported movie.
const char* const kSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='80'>"
    "<rect x='10' y='10' width='60' height='40' fill='#c03020'/>"
    "<circle cx='90' cy='50' r='20' fill='#2040c0'/></svg>";

// What one finished run left: its exit status, or -1 if it did not exit normally, and all it wrote
// to each stream.
struct ProgramRun {
  int status;
  std::string out;
  std::string err;
};

// Gives each test a folder of its own for inputs, outputs and captured messages. TMPDIR is a
// subfolder apart from these, so anything found there was left by the programs under test.
class ArtworkExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps tests that run at the same time out of each other's folders.
    folder_ = std::filesystem::temp_directory_path() / ("zelta-artwork-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(TemporaryFiles());
  }
  void TearDown() override {
    // With an error code remove_all reports a failed removal instead of throwing out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::filesystem::path TemporaryFiles() const { return folder_ / "tmp"; }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  // The stream is a temporary that closes at the end of its statement, so the file is complete
  // when the path is returned. Binary mode keeps the bytes as given, which the offsets inside a
  // PDF rely on.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }

  // The real plug-in, a preference file of the test's, TMPDIR in the test's folder.
  std::vector<std::string> Environment() const {
    // With this PATH no helper program can be found by its bare name. Run adds these settings to
    // the inherited environment, while the signal test passes them as the whole environment.
    return {"HOME=" + folder_.string(), "XDG_CONFIG_HOME=", "BROWSER=", "PATH=/nonexistent",
            "TMPDIR=" + TemporaryFiles().string()};
  }
  std::vector<std::string> Arguments(const std::vector<std::string>& arguments) const {
    // The program comes first because the signal test uses this list as argv, and its first entry
    // as the file to start. The test's own arguments follow the common ones.
    std::vector<std::string> all{ZELTA_EXPORT_PROGRAM, "--plugin", ZELTA_PLUGIN, "--prefs", Path("prefs")};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
  }

  // Runs the program through the shell and waits for it. Settings and arguments are quoted one by
  // one, so spaces and shell characters in them arrive unchanged. The captured output files are
  // overwritten by the next call, but their text has been copied into the result by then.
  ProgramRun Run(const std::vector<std::string>& arguments) const {
    std::string command;
    for (const std::string& setting : Environment()) command += Quoted(setting) + " ";
    for (const std::string& argument : Arguments(arguments)) command += " " + Quoted(argument);
    // Standard input is empty, so a program that tried to read from it would get the end of the
    // file and not hang the test.
    command += " >" + Quoted(Path("out.txt")) + " 2>" + Quoted(Path("err.txt")) + " </dev/null";
    // The shell finds env by the inherited PATH; the test's PATH takes effect after that, for the
    // program that env starts.
    const int raw = std::system(("env " + command).c_str());
    // std::system returns a wait status, not an exit code, so it has to be taken apart first.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(Path("out.txt")), ReadAll(Path("err.txt"))};
  }

  // What zelta-export left in TMPDIR.
  std::vector<std::string> LeftInTemporaryFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TemporaryFiles())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  // Counts the movie's shape definitions, not their placements. A movie with parse errors is
  // recorded as a failure, and the count of what was read is still returned.
  static std::size_t ShapeCount(const std::string& movie) {
    const std::string bytes = ReadAll(movie);
    const zelta::zmv::ParseResult parsed =
        zelta::zmv::ParseMovie(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_FALSE(parsed.HasErrors()) << movie;
    return parsed.movie.shapes.size();
  }

  std::filesystem::path folder_;
};

TEST_F(ArtworkExportTest, SvgPdfAndAiFilesAreExportedAndTheTemporaryFolderIsGone) {
  // Two filled rectangles, so the PDF gives the same count of shapes as the SVG. The same bytes
  // are then tried as .pdf, as .ai and without an extension, where the name says nothing about the
  // kind of file.
  const std::string pdf = OnePagePdf("1 0 0 rg 10 10 80 50 re f 0 0 1 rg 100 20 50 50 re f");
  for (const std::string& input : {Write("art.svg", kSvg), Write("art.pdf", pdf), Write("art.ai", pdf),
                                   Write("unnamed", pdf)}) {
    // Added to the full input name, so that art.svg and art.pdf do not write to one movie.
    const std::string movie = input + ".zmv";
    const ProgramRun run = Run({input, "-o", movie, "--size", "artboard"});
    EXPECT_EQ(run.status, 0) << input << ": " << run.err;
    EXPECT_EQ(run.out, "wrote " + movie + "\n");
    EXPECT_EQ(ShapeCount(movie), 2u) << input;
    EXPECT_TRUE(LeftInTemporaryFiles().empty()) << input;
  }
}

#ifdef ZELTA_EXPORT_PREVIEWS_BUILT
TEST_F(ArtworkExportTest, APreviewIsDrawnOfTheImportedArtwork) {
  const std::string input = Write("art.svg", kSvg);
  const ProgramRun run = Run({input, "-o", Path("art.zmv"), "--size", "artboard", "--preview", Path("art.png")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "wrote " + Path("art.zmv") + "\nwrote " + Path("art.png") + "\n");
  // A PNG file begins with one byte that is not text, followed by these three letters.
  EXPECT_EQ(ReadAll(Path("art.png")).substr(1, 3), "PNG");
  EXPECT_TRUE(LeftInTemporaryFiles().empty());
}
#endif

TEST_F(ArtworkExportTest, AFailedImportIsAnErrorThatWritesNothing) {
  // One input that cannot be imported: the file to write, the options to add and a part of the
  // message that must reach stderr.
  struct Case {
    std::string name;
    std::string bytes;
    std::vector<std::string> extra;
    std::string reason;  // from zelta-import
  };
  const std::vector<Case> cases = {
      {"damaged.pdf", "%PDF-1.4\n1 0 obj\n<< /Type /Catalog", {}, "zelta-import: error:"},
      {"broken.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect", {}, "zelta-import: error:"},
      {"empty.svg", "", {}, "zelta-import: error:"},
      {"short.pdf", OnePagePdf("0 0 10 10 re f"), {"--page", "2"}, "no page 2"},
      // librsvg aborts on a filter whose tile comes to no pixels; zelta-import's child ends.
      {"aborting.svg",
       "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><filter id='f' "
       "filterUnits='userSpaceOnUse' primitiveUnits='userSpaceOnUse' x='200' y='0' width='50' height='50'>"
       "<feFlood x='10' y='10' width='5' height='5'/><feTile/></filter>"
       "<rect width='100' height='100' filter='url(#f)'/></svg>",
       {},
       "aborting.svg: the import failed: it ended by signal 6 (Aborted); nothing was written"},
  };
  for (const Case& c : cases) {
    const std::string input = Write(c.name, c.bytes);
    // A preview is asked for along with the movie, so the checks below cover both outputs.
    std::vector<std::string> arguments{input, "-o", Path("out.zmv"), "--preview", Path("out.png")};
    arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
    const ProgramRun run = Run(arguments);
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_TRUE(Contains(run.err, c.reason)) << c.name << ": " << run.err;
    // Two messages are expected: the importer's reason and this one of zelta-export. The status is
    // 1 in the aborting case too, because the signal ends a child of zelta-import, which reports
    // it and exits by itself.
    EXPECT_TRUE(Contains(run.err, "zelta-export: error: cannot import " + input + ": zelta-import ended with status 1; "
                                  "nothing was written"))
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(Path("out.zmv"))) << c.name;
    EXPECT_FALSE(std::filesystem::exists(Path("out.png"))) << c.name;
    EXPECT_TRUE(LeftInTemporaryFiles().empty()) << c.name;
  }
}

// The Inkscape layers of an SVG are the document's layers: the hidden one is not exported, and
// each visible one gets its own movie.
TEST_F(ArtworkExportTest, AnSvgsLayersAreExportedAsLayers) {
  const std::string input = Write(
      "layers.svg",
      "<svg xmlns='http://www.w3.org/2000/svg' xmlns:inkscape='http://www.inkscape.org/namespaces/inkscape' "
      "width='120' height='80'>"
      "<g inkscape:groupmode='layer' inkscape:label='Back'><rect width='120' height='80' fill='#c0c0c0'/></g>"
      "<g inkscape:groupmode='layer' inkscape:label='Notes' style='display:none'>"
      "<rect width='10' height='10'/><rect x='20' width='10' height='10'/></g>"
      "<g inkscape:groupmode='layer' inkscape:label='Front'><circle cx='60' cy='40' r='20' fill='#2040c0'/></g></svg>");
  const ProgramRun whole = Run({input, "-o", Path("whole.zmv"), "--size", "artboard"});
  ASSERT_EQ(whole.status, 0) << whole.err;
  // The grey rectangle and the circle. The hidden layer has two shapes of its own, so exporting it
  // as well would give 4.
  EXPECT_EQ(ShapeCount(Path("whole.zmv")), 2u);

  const ProgramRun separate = Run({input, "-o", Path("part.zmv"), "--size", "artboard", "--separate-layers"});
  ASSERT_EQ(separate.status, 0) << separate.err;
  EXPECT_EQ(ShapeCount(Path("part_lyr1.zmv")), 1u);  // Front, the topmost
  // Layers are numbered from the top, hidden ones included: Front is 1, Notes is 2 and leaves a
  // gap, and Back is 3.
  EXPECT_FALSE(std::filesystem::exists(Path("part_lyr2.zmv")));
  EXPECT_EQ(ShapeCount(Path("part_lyr3.zmv")), 1u);
  EXPECT_TRUE(LeftInTemporaryFiles().empty());
}

TEST_F(ArtworkExportTest, TheImportersWarningsArePassedOn) {
  const std::string input =
      Write("faint.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='50'>"
                         "<rect width='40' height='40' fill='red' opacity='0.5'/></svg>");
  const ProgramRun run = Run({input, "-o", Path("faint.zmv")});
  // A warning does not fail the run; the movie's export goes on and the message is passed through
  // with the importer's name and the input's path.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.err, "zelta-import: " + input + ": warning: ")) << run.err;
  EXPECT_TRUE(Contains(run.err, "opacity")) << run.err;
}

TEST_F(ArtworkExportTest, TheOutputMayNotBeTheArtwork) {
  const std::string input = Write("art.svg", kSvg);
  // A hard link is the same file under a name that shares nothing with the input's, so comparing
  // paths would not find it.
  std::filesystem::create_hard_link(input, Path("link.zmv"));
  // The same path, the same file by way of "./", and the link. Writing to any of them would
  // overwrite the artwork, which is why its bytes are compared after each run.
  for (const std::string& output : {input, Path("./art.svg"), Path("link.zmv")}) {
    const ProgramRun run = Run({input, "-o", output});
    EXPECT_EQ(run.status, 1) << output;
    EXPECT_TRUE(Contains(run.err, "is the input document " + input + "; nothing was written")) << run.err;
    EXPECT_EQ(ReadAll(input), kSvg);
    EXPECT_TRUE(LeftInTemporaryFiles().empty());
  }
}

TEST_F(ArtworkExportTest, PageIsForArtworkInputs) {
  const std::string document = Write("doc.json", "{\"layers\": [{\"name\": \"L\", \"art\": []}]}");
  const ProgramRun run = Run({document, "-o", Path("doc.zmv"), "--page", "1"});
  // Status 2 marks a wrong use of the options, unlike the 1 of an import that failed.
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(Contains(run.err, "--page picks a page of a PDF or .ai file")) << run.err;
  // Pages count from 1, so 0 is refused as an option, whereas page 2 of a one-page file is a
  // failed import.
  EXPECT_EQ(Run({Write("a.pdf", OnePagePdf("")), "-o", Path("a.zmv"), "--page", "0"}).status, 2);
}

// SIGTERM while zelta-import works (on an SVG that keeps it busy for a good part of a second):
// the child is stopped, the folder removed, and zelta-export ends by the signal, without a movie.
TEST_F(ArtworkExportTest, ASignalDuringTheImportLeavesNoTemporaryFiles) {
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='1000' height='1000'>";
  for (int index = 0; index < 40000; ++index) {
    svg += "<path d='M" + std::to_string(index % 997) + " 1 l 3 7 l 5 -2 z' fill='#" +
           (index % 2 ? std::string("a03010") : std::string("1030a0")) + "'/>";
  }
  const std::string input = Write("big.svg", svg + "</svg>");
  // These two vectors own the characters that argv and envp point to, so they must stay alive and
  // unchanged until the program has been started.
  std::vector<std::string> arguments = Arguments({input, "-o", Path("big.zmv")});
  std::vector<std::string> environment = Environment();
  std::vector<char*> argv, envp;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  for (std::string& setting : environment) envp.push_back(setting.data());
  // posix_spawn finds the end of both lists by a null pointer.
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = -1;
  // Started directly and not by Run, because the signal has to go to zelta-export itself, whose
  // process id a shell would hide. The call returns an error number, with 0 for success.
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
  // Once the private folder is there, the import is under way.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Polls in short steps to catch the import while it is still working; the deadline ends the wait
  // if the folder never appears.
  while (LeftInTemporaryFiles().empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(LeftInTemporaryFiles().empty());
  // The child has not been waited for yet, so its process id still belongs to it even if it has
  // already ended.
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the run was over before the signal came (status " << status << ")";
  // It must end by the signal itself and not by an exit code, so that whoever started it can see
  // that it was stopped.
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  // Looked at after waitpid, when the program can do no more cleaning up.
  EXPECT_TRUE(LeftInTemporaryFiles().empty());
  EXPECT_FALSE(std::filesystem::exists(Path("big.zmv")));
}

}  // namespace

namespace {

// A checkerboard pattern (black squares of 5 points in a 10-point cell) fills a rectangle of
// four by two cells: the movie holds its tiles, each square once, where the page shows them.
TEST_F(ArtworkExportTest, APatternFillIsExportedAsItsTiles) {
  // One square in the cell's lower left and one in its upper right: from (0, 0) to (5, 5) and from
  // (5, 5) to (10, 10).
  const std::string tile = "0 0 0 rg 0 0 5 5 re f 5 5 5 5 re f";
  const std::string pattern =
      "<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 "
      "/Resources << >> /Length " + std::to_string(tile.size()) + " >>\nstream\n" + tile + "\nendstream";
  // The pattern is the first extra object and so has number 5, to which /P1 refers. The rectangle
  // spans 10 to 50 across and 10 to 30 up, in step with the 10 point cells.
  const std::string input =
      Write("tiles.pdf", OnePagePdf("/Pattern cs /P1 scn 10 10 40 20 re f", "/Pattern << /P1 5 0 R >>", {pattern}));
  const ProgramRun run = Run({input, "-o", Path("tiles.zmv"), "--size", "artboard"});
  ASSERT_EQ(run.status, 0) << run.err;
  // An empty stderr means the pattern was exported without a warning.
  EXPECT_EQ(run.err, "");
  const std::string bytes = ReadAll(Path("tiles.zmv"));
  const zelta::zmv::ParseResult parsed =
      zelta::zmv::ParseMovie(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_FALSE(parsed.HasErrors());
  const zelta::zmv::Movie& movie = parsed.movie;
  // Finds a placement's shape by its id, or null if the movie does not define it. The pointer
  // leads into movie.shapes and is good for as long as parsed lives.
  const auto shapeOf = [&](std::uint16_t id) -> const zelta::zmv::ShapeDefinition* {
    for (const zelta::zmv::ShapeDefinition& shape : movie.shapes) {
      if (shape.id == id) return &shape;
    }
    return nullptr;
  };
  // One clip, the rectangle (in twips, the movie's y running down from the page's top), and
  // the tiles' squares beneath it; those within it are the checkerboard's.
  const zelta::zmv::Placement* clip = nullptr;
  for (const zelta::zmv::Placement& placement : movie.placements) {
    // A clip is the placement that carries a clip depth; the check inside records a failure if a
    // second one turns up.
    if (placement.clipDepth) {
      EXPECT_EQ(clip, nullptr);
      clip = &placement;
    }
  }
  ASSERT_NE(clip, nullptr);
  const zelta::zmv::ShapeDefinition* outline = shapeOf(*clip->characterId);
  ASSERT_NE(outline, nullptr);
  // A point is 20 twips: 10 and 50 across become 200 and 1000. On the page of 100 points the top
  // at 30 becomes 20 * (100 - 30) = 1400 and the bottom at 10 becomes 1800.
  EXPECT_EQ(outline->bounds.xmin, 200);
  EXPECT_EQ(outline->bounds.xmax, 1000);
  EXPECT_EQ(outline->bounds.ymin, 1400);
  EXPECT_EQ(outline->bounds.ymax, 1800);
  std::set<std::pair<int, int>> expected;  // top-left corners
  for (int column = 1; column <= 4; ++column) {
    for (int row = 1; row <= 2; ++row) {
      // The lower left square of column 1, row 1 has its top at 15 points, which gives (200,
      // 1700); the upper right one starts at 15 across with its top at 20, which gives (300,
      // 1600). Eight cells make 16 corners.
      expected.insert({200 * column, 20 * (100 - 10 * row - 5)});
      expected.insert({200 * column + 100, 20 * (100 - 10 * row - 10)});
    }
  }
  std::set<std::pair<int, int>> inside;
  for (const zelta::zmv::Placement& placement : movie.placements) {
    if (&placement == clip) continue;
    const zelta::zmv::ShapeDefinition* square = shapeOf(*placement.characterId);
    ASSERT_NE(square, nullptr);
    // A clip works on the depths above its own up to and including its clip depth, so a square
    // outside this range would be drawn unclipped.
    EXPECT_GT(placement.depth, clip->depth);
    EXPECT_LE(placement.depth, *clip->clipDepth);
    EXPECT_EQ(square->bounds.xmax - square->bounds.xmin, 100);
    EXPECT_EQ(square->bounds.ymax - square->bounds.ymin, 100);
    // Tiles around the rectangle may be in the movie too, where the clip hides them; they are left
    // out of the comparison.
    if (square->bounds.xmin >= 200 && square->bounds.xmax <= 1000 && square->bounds.ymin >= 1400 &&
        square->bounds.ymax <= 1800) {
      inside.insert({square->bounds.xmin, square->bounds.ymin});
    }
  }
  // Equal sets mean that no square of the checkerboard is missing and that none lies inside the
  // rectangle at another place.
  EXPECT_EQ(inside, expected);
}

}  // namespace
