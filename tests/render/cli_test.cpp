// zelta-render run as a program: the movie's three frames, its errors, and the image file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cairo.h>

#include <cstdlib>
#include <string>

#include "tests/render/document_pixels.h"
#include "tests/support/temporary_folder.h"

namespace zelta::host::testing {
namespace {

// Works on the built program from outside: a test writes documents into its temporary folder, Run
// starts zelta-render there, and the exit code, the captured text and the PNG are what it can
// check.
class RenderCliTest : public TemporaryFolderTest {
 protected:
  // Runs zelta-render in the folder; stdout and stderr land in files.
  int Run(const std::string& arguments) {
    // The change of folder lets tests use bare file names and makes the paths in error messages
    // predictable. The quotes keep folders with spaces whole, while arguments stay unquoted so
    // that the shell splits them.
    const std::string command = "cd \"" + folder_.string() + "\" && \"" + ZELTA_RENDER_PATH + "\" " +
                                arguments + " >out 2>err";
    const int status = std::system(command.c_str());
    // system() returns a wait status, not the exit code. -1 stands for a shell that did not exit
    // normally and cannot be mistaken for a code from 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Holds the last run's text, because each run truncates the file; read it before calling Run
  // again.
  std::string Err() const { return ReadText(folder_ / "err"); }

  CairoSurface Image(const char* name) const {
    CairoSurface image(cairo_image_surface_create_from_png((folder_ / name).c_str()));
    // Cairo reports a missing or broken file through the surface's status and not with a null
    // pointer, so the status has to be asked.
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
      ADD_FAILURE() << name << " is not a PNG image";
      return nullptr;
    }
    return image;
  }
  void WriteDocument(const char* name, const std::string& layers) const {
    WriteText(folder_ / name, R"({"version": 1, "artboard": {"width": 200, "height": 100}, "layers": )" +
                                  layers + "}");
  }
};

int Width(const CairoSurface& image) { return cairo_image_surface_get_width(image.get()); }
int Height(const CairoSurface& image) { return cairo_image_surface_get_height(image.get()); }

// A red square from (10.5, 30) to (30.9, 60) on a 200 x 100 artboard; below it a hidden
// object that still widens the content to the right (to 50), and a hidden layer that does not.
constexpr const char* kLayers = R"([
  {"art": [
    {"kind": "path", "closed": true, "segments": [[10.5, 60], [30.9, 60], [30.9, 30], [10.5, 30]],
     "style": {"fill": {"color": {"kind": "rgb", "red": 1, "green": 0, "blue": 0}}}},
    {"kind": "path", "hidden": true, "closed": true, "segments": [[40, 50], [50, 50], [50, 40]],
     "style": {"fill": {"color": {"kind": "grey", "grey": 1}}}}]},
  {"visible": false, "art": [
    {"kind": "path", "closed": true, "segments": [[150, 90], [190, 90], [190, 5]],
     "style": {"fill": {"color": {"kind": "grey", "grey": 1}}}}]}])";

// Draws one document with the default area and with each named one, and probes both sides of the
// square's edges.
TEST_F(RenderCliTest, DrawsOverTheFrameOfEachMovieSize) {
  WriteDocument("doc.json", kLayers);
  struct Case {
    const char* options;
    int width;
    int height;
    std::vector<std::pair<int, int>> red;
    std::vector<std::pair<int, int>> white;
  };
  // Content: left 10 and top 60 (cut to whole points), 39 x 30 points (50 - 10.5 cut).
  const Case cases[] = {
      {"", 200, 100, {{11, 40}, {29, 69}}, {{9, 50}, {32, 50}, {20, 38}, {20, 71}}},
      {"--area artboard --scale 2", 400, 200, {{22, 80}, {60, 138}}, {{19, 100}, {63, 100}}},
      {"--area content", 39, 30, {{1, 0}, {19, 29}}, {{22, 10}, {38, 15}}},
      {"--area border", 79, 70, {{21, 20}, {39, 49}}, {{19, 30}, {20, 19}, {42, 30}, {30, 51}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    // The same output name serves each case, so a later run also has to replace an existing image.
    ASSERT_EQ(Run(std::string("doc.json -o doc.png ") + c.options), 0) << Err();
    const CairoSurface image = Image("doc.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Width(image), c.width);
    EXPECT_EQ(Height(image), c.height);
    for (auto [x, y] : c.red) EXPECT_EQ(PixelAt(image.get(), x, y), kRed) << x << ", " << y;
    for (auto [x, y] : c.white) EXPECT_EQ(PixelAt(image.get(), x, y), kWhite) << x << ", " << y;
  }
}

// A wrong command line exits with 2, names the mistake and prints the usage, which keeps it apart
// from the 1 of a run that failed.
TEST_F(RenderCliTest, UsageErrorsExitWithTwo) {
  WriteDocument("doc.json", kLayers);
  struct Case {
    const char* arguments;
    const char* message;
  };
  // "2x" is here because a number parser that stops at the first odd character would accept it as
  // 2.
  const Case cases[] = {
      {"", "no document given"},
      {"doc.json", "no output given"},
      {"doc.json -o", "-o needs a file name"},
      {"doc.json -o a.png -o b.png", "-o given twice"},
      {"doc.json -o a.png --scale 0", "--scale needs a positive number"},
      {"doc.json -o a.png --scale 2x", "--scale needs a positive number"},
      {"doc.json -o a.png --area page", "--area takes artboard, content or border"},
      {"doc.json other.json -o a.png", "more than one document given"},
      {"doc.json -o a.png --frame", "unknown option --frame"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(Run(c.arguments), 2);
    EXPECT_NE(Err().find(std::string("zelta-render: ") + c.message), std::string::npos) << Err();
    EXPECT_NE(Err().find("usage: zelta-render"), std::string::npos);
  }
  // Help that was asked for is a success, and its text goes to stdout, not stderr.
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(ReadText(folder_ / "out").find("usage: zelta-render"), std::string::npos);
}

// Failures after the command line was understood: unreadable input, an empty frame, an oversized
// image and outputs that cannot be written.
TEST_F(RenderCliTest, FailuresExitWithOneAndLeaveTheImageAsItWas) {
  WriteDocument("doc.json", kLayers);
  WriteDocument("empty.json", R"([{"art": []}])");
  WriteText(folder_ / "bad.json", R"({"version": 1, "layers": [{"art": [{"kind": "circle"}]}]})");
  // Stands in for an earlier image. Its text is compared after the cases have run, so a failure
  // that truncated the file would show.
  WriteText(folder_ / "old.png", "old");
  std::filesystem::create_directory(folder_ / "folder");
  struct Case {
    const char* arguments;
    const char* message;
  };
  // Scale 1000 would turn the 200 x 100 artboard into 200000 x 100000 pixels. /dev/full is a Linux
  // device that opens normally and refuses each write for lack of space, so it tests errors that
  // arise after opening.
  const Case cases[] = {
      {"missing.json -o old.png", "zelta-render: error: missing.json"},
      {"bad.json -o old.png", "layers[0].art[0].kind: unknown art kind \"circle\""},
      {"empty.json -o old.png --area content", "the movie's frame is empty"},
      {"doc.json -o old.png --scale 1000", "the image would be too large"},
      {"doc.json -o doc.json", "is the input document"},
      {"doc.json -o folder", "cannot write folder: it is a folder"},
      {"doc.json -o /dev/full", "cannot write /dev/full: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(Run(c.arguments), 1);
    EXPECT_NE(Err().find(c.message), std::string::npos) << Err();
  }
  EXPECT_EQ(ReadText(folder_ / "old.png"), "old");
  // Nothing left behind but what was there and the run's own output.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"bad.json", "doc.json", "empty.json", "err", "folder",
                                                 "old.png", "out"}));
  // An empty document still has its artboard.
  EXPECT_EQ(Run("empty.json -o old.png"), 0) << Err();
  EXPECT_EQ(Width(Image("old.png")), 200);
}

}  // namespace
}  // namespace zelta::host::testing
