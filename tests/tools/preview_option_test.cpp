// zelta-export --preview, as the user runs it: the PNG of each movie written, drawn as
// zmv-preview draws it, and no PNG where the export or the path is wrong.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/zmv-dump/movie_reader.h"
#include "tests/tools/command_text.h"

namespace {

using zelta::tools_test::Quoted;
using zelta::tools_test::ReadAll;
using zelta::tools_test::Contains;

namespace fs = std::filesystem;

// Runs zelta-export with --preview through the shell and checks the exit status, both output
// streams and the files left behind. A test works in a scratch folder that also serves as HOME and
// holds the preference file. Export puts the plug-in and that preference file in front of the
// test's arguments and hands over to Run, which also starts zmv-preview for comparison. Image
// sizes are checked against the movie itself: FrameSize parses the movie, PngSize decodes the
// image, and the two have to agree.
struct ProgramRun {
  int status;
  std::string out;
  std::string err;
};

std::string Example(const char* name) {
  const char* source = std::getenv("ZELTA_SOURCE_DIR");
  return std::string(source != nullptr ? source : ".") + "/examples/" + name;
}

// The lines of a run's standard output that start with "wrote ", without it.
std::vector<std::string> WrittenFiles(const std::string& out) {
  std::vector<std::string> files;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // 6 is the length of "wrote ", blank included, so the rest of the line is the path, even one
    // with blanks in it.
    if (line.starts_with("wrote ")) files.push_back(line.substr(6));
  }
  return files;
}

// The image size zmv-preview gives the movie's frame at one pixel per point.
std::pair<int, int> FrameSize(const std::string& moviePath) {
  const std::string bytes = ReadAll(moviePath);
  const zelta::zmv::ParseResult parsed =
      zelta::zmv::ParseMovie(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  // An ASSERT_ macro needs a function that returns void; this one records the failure and goes on.
  EXPECT_FALSE(parsed.HasErrors()) << moviePath;
  const auto& frame = parsed.movie.header.frameRect;
  // The frame is in twentieths of a point. A part of a pixel gets a whole one: 4610 units are
  // 230.5 points and give 231 pixels.
  return {static_cast<int>(std::ceil((frame.xmax - frame.xmin) / 20.0)),
          static_cast<int>(std::ceil((frame.ymax - frame.ymin) / 20.0))};
}

// The PNG read back by Cairo: its size, or (0, 0) when it does not decode.
std::pair<int, int> PngSize(const std::string& path) {
  // Cairo returns a surface in an error state, not null, when the file is missing or broken. So
  // the status is asked first, and the surface is destroyed in both cases.
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  std::pair<int, int> size{0, 0};
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    size = {cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
  }
  cairo_surface_destroy(image);
  return size;
}

class PreviewOptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name keeps apart tests that run at the same time in separate processes, where the
    // fixture's address alone could be the same.
    scratch_ = fs::temp_directory_path() /
               ("zelta-preview-" + std::string(test->name()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(scratch_);
    prefs_ = Path("prefs");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
  }

  // Only builds the name; nothing is created, so tests can also use it for files that must not
  // exist.
  std::string Path(const std::string& name) const { return (scratch_ / name).string(); }

  ProgramRun Run(const std::string& program, const std::vector<std::string>& arguments) const {
    // The assignments hold for this one command. An empty XDG_CONFIG_HOME keeps the caller's own
    // setting from reaching the program.
    std::string command = "HOME=" + Quoted(scratch_.string()) + " XDG_CONFIG_HOME= " + Quoted(program);
    for (const std::string& argument : arguments) command += " " + Quoted(argument);
    const auto out = scratch_ / "out.txt";
    const auto err = scratch_ / "err.txt";
    // The streams go to separate files, so a test can ask for an empty standard output while there
    // is text on standard error.
    command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string()) + " </dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(out), ReadAll(err)};
  }

  ProgramRun Export(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"--plugin", ZELTA_PLUGIN, "--prefs", prefs_});
    return Run(ZELTA_EXPORT_PROGRAM, arguments);
  }

  // No PNG anywhere in the scratch folder.
  bool NoPng() const {
    for (const auto& entry : fs::recursive_directory_iterator(scratch_)) {
      if (entry.path().extension() == ".png") return false;
    }
    return true;
  }

  fs::path scratch_;
  // SetUp only sets the path. The file exists once a test or an export writes it, and the refusal
  // test relies on that.
  std::string prefs_;
};

// The same image zmv-preview draws of the movie, byte for byte.
TEST_F(PreviewOptionTest, ASingleMovieGetsThePreviewAtThePathGiven) {
  const std::string movie = Path("raster.zmv");
  const std::string png = Path("shot.png");
  const ProgramRun run = Export({Example("raster.json"), "-o", movie, "--size", "artboard", "--preview", png});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "wrote " + movie + "\nwrote " + png + "\n");
  EXPECT_EQ(PngSize(png), FrameSize(movie));
  EXPECT_EQ(PngSize(png), std::make_pair(400, 230));  // the document's artboard

  // This comparison has to come before the scaled export below, which writes over both the movie
  // and shot.png.
  const ProgramRun drawn = Run(ZELTA_PREVIEW_PROGRAM, {movie, "-o", Path("by-zmv-preview.png")});
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_EQ(ReadAll(png), ReadAll(Path("by-zmv-preview.png")));

  const ProgramRun scaled = Export({Example("raster.json"), "-o", movie, "--size", "artboard", "--preview", png,
                                    "--preview-scale", "2"});
  ASSERT_EQ(scaled.status, 0) << scaled.err;
  // Twice the 400 by 230 pixels of the first image.
  EXPECT_EQ(PngSize(png), std::make_pair(800, 460));
}

TEST_F(PreviewOptionTest, SeparateLayerFilesGetOnePreviewEachInTheFolder) {
  // The folder is there before the run, so --preview names a folder and not a file to be written.
  fs::create_directories(scratch_ / "previews");
  const ProgramRun run = Export({Example("layers.json"), "-o", Path("layers.zmv"), "--separate-layers",
                                 "--size", "content", "--preview", Path("previews")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> written = WrittenFiles(run.out);
  // The movies are listed first, then their PNGs in the same order. With 3 movies, written[0]
  // belongs to written[3]; an odd count could not be paired.
  ASSERT_EQ(written.size() % 2, 0u) << run.out;
  const std::size_t movies = written.size() / 2;
  EXPECT_GE(movies, 2u) << run.out;
  for (std::size_t i = 0; i < movies; ++i) {
    const std::string stem = fs::path(written[i]).stem().string();
    EXPECT_TRUE(stem.starts_with("layers_lyr")) << written[i];
    EXPECT_EQ(written[movies + i], Path("previews") + "/" + stem + ".png");
    EXPECT_EQ(PngSize(written[movies + i]), FrameSize(written[i])) << written[i];
  }
  // Counts what is really in the folder, so a file that no "wrote" line mentions is noticed as
  // well.
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch_ / "previews"), fs::directory_iterator()),
            static_cast<std::ptrdiff_t>(movies));
}

// A failed or cancelled export draws nothing, and a PNG already there stays as it was.
TEST_F(PreviewOptionTest, NoPreviewWithoutAMovie) {
  const std::string png = Path("kept.png");
  // Plain text in place of an image: if anything were drawn to this path, the comparison at the
  // end would show it.
  std::ofstream(png, std::ios::binary) << "an earlier preview";
  const ProgramRun failed = Export({Example("shapes.json"), "-o", Path("no such folder/out.zmv"), "--preview", png});
  EXPECT_EQ(failed.status, 1);
  EXPECT_TRUE(Contains(failed.err, "the export failed with code 'WRIT'")) << failed.err;
  EXPECT_EQ(failed.out, "");
  const ProgramRun cancelled = Export({Example("shapes.json"), "-o", Path("c.zmv"), "--cancel", "--preview", png});
  // Cancelling is no failure: status 0, where the failed export above gives 1.
  EXPECT_EQ(cancelled.status, 0) << cancelled.err;
  EXPECT_EQ(cancelled.out, "cancelled: nothing written\n");
  EXPECT_EQ(ReadAll(png), "an earlier preview");
}

// Paths that cannot take the preview are refused before anything is written.
TEST_F(PreviewOptionTest, PreviewPathsThatCannotBeUsedAreRefusedFirst) {
  const std::string document = Path("doc.json");
  fs::copy_file(Example("layers.json"), document);
  fs::create_directories(scratch_ / "folder");
  // With movie.zmv as the output, movie_lyr3.png is a name a layer's preview can get. The link
  // makes it the document's own file under another name, so comparing paths as text would not find
  // it.
  fs::create_hard_link(document, Path("folder/movie_lyr3.png"));
  // The target is read from the link's own folder, so it leads to doc.json in the scratch folder.
  fs::create_symlink("../doc.json", Path("folder/linked.png"));
  const std::string text = ReadAll(document);
  struct Case {
    std::vector<std::string> options;
    int status;
    std::string said;
  };
  // A clash of files is status 1. One PNG for separate layer files is a contradiction within the
  // command line itself and gives 2, as usage errors do.
  const Case cases[] = {
      {{"--preview", document}, 1, "the preview " + document + " is the input document"},
      {{"--preview", Path("folder/linked.png")}, 1, "the preview " + Path("folder/linked.png") + " is the input"},
      // In a folder, the PNG of any layer file the export may write.
      {{"--preview", Path("folder")}, 1, "the preview " + Path("folder") + "/movie_lyr3.png is the input"},
      {{"--preview", Path("a/../movie.zmv")}, 1, "the preview " + Path("a/../movie.zmv") + " is the output"},
      {{"--preview", Path("one.png"), "--separate-layers"}, 2, "separate layer files make one movie per layer"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{document, "-o", Path("movie.zmv")};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    SCOPED_TRACE(c.said);
    const ProgramRun run = Export(arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(Contains(run.err, c.said)) << run.err;
    EXPECT_EQ(ReadAll(document), text);
    EXPECT_FALSE(fs::exists(Path("movie.zmv")));
    EXPECT_FALSE(fs::exists(Path("movie_lyr1.zmv")));
    // No preference file means that the refusal came before the choices were stored.
    EXPECT_FALSE(fs::exists(prefs_));
    EXPECT_FALSE(fs::exists(Path("one.png")));
  }
}

// Failures after the export: the movies stay written, the run fails, no PNG is left.
TEST_F(PreviewOptionTest, APreviewThatCannotBeWrittenFailsTheRunAndKeepsTheMovie) {
  const std::string movie = Path("m.zmv");
  const ProgramRun unwritable = Export({Example("shapes.json"), "-o", movie, "--preview", Path("nowhere/m.png")});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.out, "wrote " + movie + "\n");
  EXPECT_TRUE(Contains(unwritable.err, "zelta-export: error: cannot write " + Path("nowhere/m.png"))) << unwritable.err;
  EXPECT_GT(FrameSize(movie).first, 0);

  // Separate layer files chosen by the stored options, not the command line: one PNG
  // cannot take them all.
  std::ofstream(prefs_, std::ios::binary) << "[ZeltaWriterPlugin]\ncbExportSepFiles = bool:true\n";
  // The command line says nothing of separate layers here, so this is not the usage error with
  // status 2 seen above: the movies are written first, then the run fails with 1.
  const ProgramRun several = Export({Example("layers.json"), "-o", Path("l.zmv"), "--preview", Path("l.png")});
  EXPECT_EQ(several.status, 1);
  EXPECT_TRUE(Contains(several.err, "needs to be a folder; no preview written")) << several.err;
  EXPECT_GE(WrittenFiles(several.out).size(), 2u) << several.out;
  // Searches the whole scratch folder, so it covers the first export of this test too.
  EXPECT_TRUE(NoPng());
}

}  // namespace
