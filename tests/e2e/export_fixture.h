#pragma once
// The real plug-in module in the stand-in host, started for each test: documents are opened
// in the host, the options dialog plays a script of user actions, the export message goes
// to the plug-in, and the movies it writes to a fresh folder are read back with the
// independent movie reader. Every test ends with the plug-in shut down and checks that
// nothing it allocated or acquired is left.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/core/plugin_instance.h"
#include "host/dialogs/user_action.h"
#include "platform/error_codes.h"
#include "platform/host_types.h"
#include "platform/plugin_message.h"
#include "tests/e2e/document_json.h"
#include "tools/zmv-dump/movie_model.h"

namespace zelta::e2e {

// Options-dialog actions that turn the four complex-object check boxes off, followed by
// more: for tests of what the art walk itself makes of art it cannot express (a pattern
// fill, for one), which the complex-object pass would otherwise expand first.
std::vector<host::UserAction> ComplexObjectsOff(std::vector<host::UserAction> more = {});

class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the document in the host (image files named relative to folder); fails the test
  // when the host refuses it.
  void Open(const Json& document, const std::filesystem::path& folder = {});
  void OpenExample(const std::string& fileName);

  // What the user does in the options dialog on every export from now on; OK follows.
  void SetOptions(std::vector<host::UserAction> actions);

  // Sends "AI File Format"/"AI Go" with the plug-in's format, this target path and this
  // requested operation.
  platform::HostError ExportTo(const std::string& targetPath,
                               std::uint32_t operation = platform::kFileFormatExport);
  // The same into the test's folder.
  platform::HostError Export(const std::string& fileName = "movie.zmv");

  std::filesystem::path Scratch() const { return scratch_; }
  std::string ScratchPath(const std::string& fileName) const;

  // Reads a movie from the test's folder; fails the test on any error the reader finds.
  zmv::Movie ReadMovie(const std::string& fileName = "movie.zmv");
  // The files in the test's folder and below, as relative paths with "/", sorted.
  std::vector<std::string> ScratchFiles() const;

  host::PluginInstance& Plugin() { return *plugin_; }

  // The module SetUp loads and starts: the plug-in, unless a test needs a test build of it.
  virtual std::string ModulePath() const;

  // What the host's dialogs showed.
  std::string standardOutput_;
  std::string errorOutput_;
  // Frees the host refused (fault injection): the plug-in let go of those blocks, the host
  // still counts them at the end.
  std::size_t refusedFrees_ = 0;

 private:
  std::filesystem::path scratch_;
  std::unique_ptr<host::PluginInstance> plugin_;
};

// The plug-in module next to the test program.
std::string PluginModulePath();
// Another module next to the test program.
std::string ModuleBesideTests(const std::string& fileName);

// A shape's outline in twips: "M x,y" for a pen move, "L x,y" for a straight edge, "Q cx,cy
// x,y" for a curved one, separated by spaces.
std::string Outline(const zmv::ShapeDefinition& shape);

// The shape with this character id; fails the test when there is none.
const zmv::ShapeDefinition& ShapeWithId(const zmv::Movie& movie, std::uint16_t id);

// Placements in file order as "id@depth" or "id@depth/clip".
std::string Placements(const zmv::Movie& movie);

// "#RRGGBB" for a colour; a test's expectations read like the colours they name.
std::string Hex(const zmv::Colour& colour);

}  // namespace zelta::e2e
