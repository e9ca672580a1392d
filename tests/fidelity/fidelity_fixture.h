#pragma once
// The round trip a fidelity test makes: a document opened in the stand-in host is exported
// through the real plug-in (as the end-to-end tests do), the movie is drawn by zmv-preview's
// library and the document by the host's renderer over the movie's frame at the same scale,
// and the two images are compared. Every comparison prints its figures; one that misses its
// threshold also writes the document image, the movie image and a difference image below
// the build tree and names them in the failure.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/dialogs/user_action.h"
#include "host/document/document_loader.h"
#include "tests/e2e/export_fixture.h"
#include "tests/fidelity/image_comparison.h"
#include "tests/fidelity/threshold.h"
#include "tools/zelta-render/movie_frame.h"

namespace zelta::fidelity {

// The options dialog's controls the fixtures choose.
inline constexpr std::int32_t kJpegRadio = 1001;
inline constexpr std::int32_t kLosslessRadio = 1002;
inline constexpr std::int32_t kSeparateFilesCheck = 1010;
// Gradient meshes, patterns, text, chart items.
inline constexpr std::int32_t kComplexObjectChecks[] = {1006, 1007, 1008, 1009};

struct ExportChoices {
  render::MovieArea size = render::MovieArea::kContent;
  bool lossless = false;        // else JPEG, the plug-in's default
  double scale = 1.0;           // pixels per point, both sides
};

struct DrawnPair {
  Rgba8Image document;
  Rgba8Image movie;
};

// The document file's folder is where its image files are looked up.
std::optional<host::DocumentLoad> LoadDocument(const std::filesystem::path& file);

std::filesystem::path FixtureFolder();
std::filesystem::path ExampleFolder();
// The *.json files of a folder, sorted by name.
std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder);

class FidelityTest : public e2e::ExportTest {
 protected:
  // Opens the document, exports it into one movie and draws both sides; fails the test and
  // answers none when any step fails.
  std::optional<DrawnPair> ExportAndDraw(const std::filesystem::path& documentFile,
                                         const ExportChoices& choices);
  // Exports the open document with these choices into one movie; the movie's path.
  std::optional<std::string> ExportOpenDocument(const ExportChoices& choices,
                                                std::vector<host::UserAction> extra = {},
                                                const std::string& fileName = "movie.zmv");
  std::optional<Rgba8Image> DrawMovie(const std::string& moviePath, double scale);
  // The open document (or one of its layers) over its movie's frame.
  std::optional<Rgba8Image> DrawDocument(const ExportChoices& choices, std::optional<int> layer = {});

  // Compares, prints the figures and checks them against the threshold.
  void ExpectAgreement(const std::string& caseName, const DrawnPair& drawn, const Threshold& threshold);
};

// The comparison's figures and whether they meet the threshold, as one line for the log.
std::string DescribeComparison(const Comparison& comparison, const Threshold& threshold);
bool Meets(const Comparison& comparison, const Threshold& threshold);

}  // namespace zelta::fidelity
