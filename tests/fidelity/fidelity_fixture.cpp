/*
 * Exports a document through the plug-in, draws both the resulting movie and the document itself,
 * and judges how far the two images agree. ExportAndDraw runs the chain: load, open in the
 * session, export, then draw each side at the same scale. The export and DrawDocument both work on
 * the session's current document, so it must not be swapped between them. Steps that fail record a
 * test failure themselves and return an empty optional, so callers only have to stop.
 * ExpectAgreement then compares the pair and keeps the images when they disagree.
 */
#include "tests/fidelity/fidelity_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "host/core/host_session.h"
#include "host/core/utf8_path.h"
#include "host/document/document_loader.h"
#include "host/render/document_renderer.h"
#include "tests/fidelity/cairo_images.h"
#include "tools/zmv-dump/movie_file.h"
#include "tools/zmv-dump/movie_reader.h"
#include "tools/zmv-preview/movie_renderer.h"

namespace zelta::fidelity {
namespace {

constexpr std::int32_t kContentRadio = 1014;
constexpr std::int32_t kArtboardRadio = 1015;
constexpr std::int32_t kBorderRadio = 1016;

// There is no default label, so a compiler can warn when a new MovieArea value has no case;
// without one, such a value would select the content radio.
std::int32_t SizeRadio(render::MovieArea size) {
  switch (size) {
    case render::MovieArea::kArtboard: return kArtboardRadio;
    case render::MovieArea::kBorder: return kBorderRadio;
    case render::MovieArea::kContent: break;
  }
  return kContentRadio;
}

// An unset variable gives an empty path, which callers can test for or append to.
std::filesystem::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::filesystem::path() : host::PathFromUtf8(value);
}

// A folder name from the case's name: letters, digits, '-', '.' and '_' kept.
std::string FolderName(const std::string& caseName) {
  // Keeps the case's name usable as one folder: "example mesh.json" becomes "example_mesh.json".
  // Names that differ only in replaced characters share a folder and overwrite each other's
  // images.
  std::string name = caseName;
  for (char& c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_';
    if (!plain) c = '_';
  }
  return name;
}

// The three images of a failed comparison, under the build tree; the message naming them.
std::string KeepImages(const std::string& caseName, const DrawnPair& drawn, int tolerance) {
  std::filesystem::path base = FromEnvironment("ZELTA_BINARY_DIR");
  if (base.empty()) base = std::filesystem::temp_directory_path();
  const std::filesystem::path folder = base / "fidelity-failures" / FolderName(caseName);
  std::error_code ignored;
  // A failure here isn't reported on its own; the writes below then fail and their reasons end up
  // in the message.
  std::filesystem::create_directories(folder, ignored);
  std::string message = "images kept:";
  // The difference image uses the tolerance of the failed comparison, so it matches the figures
  // reported with it.
  const struct {
    const char* name;
    Rgba8Image image;
  } images[] = {{"document.png", drawn.document},
                {"movie.png", drawn.movie},
                {"difference.png", DifferenceImage(drawn.document, drawn.movie, tolerance)}};
  for (const auto& [name, image] : images) {
    const std::string path = host::PathToUtf8(folder / name);
    const auto problem = WritePng(image, path);
    // A write problem is added to the text instead of ending the loop, so the remaining images are
    // still attempted.
    message += "\n  " + path + (problem ? " (not written: " + *problem + ")" : "");
  }
  return message;
}

}  // namespace

std::optional<host::DocumentLoad> LoadDocument(const std::filesystem::path& file) {
  host::DocumentLoad load = host::LoadDocumentFile(file);
  // ADD_FAILURE marks the test as failed but does not leave the function, so the empty result is
  // what stops the caller.
  if (load.document == nullptr) {
    ADD_FAILURE() << host::PathToUtf8(file) << ": " << load.error;
    return std::nullopt;
  }
  return load;
}

// If ZELTA_SOURCE_DIR is unset, both folders become relative to the working directory.
std::filesystem::path FixtureFolder() { return FromEnvironment("ZELTA_SOURCE_DIR") / "tests" / "fidelity" / "fixtures"; }
std::filesystem::path ExampleFolder() { return FromEnvironment("ZELTA_SOURCE_DIR") / "examples"; }

std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With the error code passed in, a folder that can't be opened gives an empty list instead of an
  // exception. Callers have to check for that, or a test would pass having compared nothing.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes runs go through the files in the same order.
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<DrawnPair> FidelityTest::ExportAndDraw(const std::filesystem::path& documentFile,
                                                     const ExportChoices& choices) {
  std::optional<host::DocumentLoad> load = LoadDocument(documentFile);
  if (!load) return std::nullopt;
  // Moves the document into the session, which is where the export and DrawDocument look for it;
  // load no longer holds it after this.
  host::HostSession::Instance().OpenDocument(std::move(load->document));
  const std::optional<std::string> movie = ExportOpenDocument(choices);
  if (!movie) return std::nullopt;
  // Both sides are drawn before either result is checked, so one run reports the problems of both.
  std::optional<Rgba8Image> movieImage = DrawMovie(*movie, choices.scale);
  std::optional<Rgba8Image> documentImage = DrawDocument(choices);
  if (!movieImage || !documentImage) return std::nullopt;
  return DrawnPair{std::move(*documentImage), std::move(*movieImage)};
}

std::optional<std::string> FidelityTest::ExportOpenDocument(const ExportChoices& choices,
                                                            std::vector<host::UserAction> extra,
                                                            const std::string& fileName) {
  std::vector<host::UserAction> actions{host::Click(SizeRadio(choices.size))};
  // Both ways explicitly: the options are stored between the exports of one test.
  actions.push_back(host::Click(choices.lossless ? kLosslessRadio : kJpegRadio));
  // Every complex object reaches the movie (chart items are off by default), whatever an
  // earlier export of the test chose.
  for (const std::int32_t check : kComplexObjectChecks) actions.push_back(host::SetCheck(check, true));
  // The extra actions come last, so a test can override the choices made above, for example by
  // clearing one of the complex-object checks.
  actions.insert(actions.end(), extra.begin(), extra.end());
  SetOptions(std::move(actions));
  const platform::HostError error = Export(fileName);
  if (error != platform::kNoError) {
    ADD_FAILURE() << "the export failed with " << error << ": " << errorOutput_;
    return std::nullopt;
  }
  return ScratchPath(fileName);
}

std::optional<Rgba8Image> FidelityTest::DrawMovie(const std::string& moviePath, double scale) {
  std::vector<std::uint8_t> bytes;
  if (const auto problem = zmv::ReadMovieFile(moviePath, bytes)) {
    ADD_FAILURE() << "cannot read " << moviePath << ": " << *problem;
    return std::nullopt;
  }
  zmv::ParseOptions options;
  options.keepPixels = true;
  const zmv::ParseResult parsed = zmv::ParseMovie(bytes, options);
  // A movie with parse errors is not drawn even in part, so damage shows up as such and not as a
  // poor match.
  if (parsed.HasErrors()) {
    ADD_FAILURE() << moviePath << " is malformed";
    return std::nullopt;
  }
  // The white backdrop matches the one in DrawDocument; otherwise areas neither side paints would
  // count as differences.
  const preview::RenderResult rendered = preview::RenderMovie(parsed.movie, {scale, preview::Backdrop::White});
  if (rendered.image == nullptr) {
    ADD_FAILURE() << "the movie cannot be drawn: " << rendered.error;
    return std::nullopt;
  }
  // FromCairo copies the pixels out, so the result remains valid after the rendered surface is
  // gone.
  return FromCairo(rendered.image.get());
}

// Draws the whole document, or one layer if an index is given. The index must name an existing
// layer.
std::optional<Rgba8Image> FidelityTest::DrawDocument(const ExportChoices& choices, std::optional<int> layer) {
  const host::Document& document = *host::HostSession::Instance().CurrentDocument();
  // The frame comes from the same size choice the export clicked, and from the whole document even
  // for a single layer, so the image covers the same area as the movie.
  const std::optional<host::RenderArea> area = render::MovieFrameArea(document, choices.size);
  if (!area) {
    ADD_FAILURE() << "the document's movie frame is empty";
    return std::nullopt;
  }
  const host::RenderedImage rendered =
      layer ? host::RenderLayer(*document.LayerAt(*layer), *area, choices.scale, host::Backdrop::kWhite)
            : host::RenderDocument(document, *area, choices.scale, host::Backdrop::kWhite);
  if (rendered.image == nullptr) {
    ADD_FAILURE() << "the document cannot be drawn: " << rendered.error;
    return std::nullopt;
  }
  return FromCairo(rendered.image.get());
}

std::string DescribeComparison(const Comparison& comparison, const Threshold& threshold) {
  char text[256];
  // Shares are fractions but print as percentages: a minShare of 0.985 reads "at least 98.5 %".
  // Text beyond the buffer would be cut, not written past its end.
  std::snprintf(text, sizeof text, "%.3f %% of pixels within %d levels (at least %.3g %%), mean error %.3f (at most %.3g)%s",
                comparison.shareWithin * 100.0, threshold.tolerance, threshold.minShare * 100.0,
                comparison.meanError, threshold.maxMeanError, comparison.sameSize ? "" : ", sizes differ");
  return text;
}

// All three conditions have to hold, and the limits themselves pass. Against a minimum share of
// 0.985 and a mean error of at most 1.2, a share of 0.99 with an error of 1.3 fails.
bool Meets(const Comparison& comparison, const Threshold& threshold) {
  return comparison.sameSize && comparison.shareWithin >= threshold.minShare &&
         comparison.meanError <= threshold.maxMeanError;
}

void FidelityTest::ExpectAgreement(const std::string& caseName, const DrawnPair& drawn, const Threshold& threshold) {
  const Comparison comparison = CompareImages(drawn.document, drawn.movie, threshold.tolerance);
  const std::string figures = DescribeComparison(comparison, threshold);
  // Printed for passing cases too, so the log shows how close each one is to its limits.
  std::cout << "[fidelity] " << caseName << ": " << figures
            << (threshold.reason.empty() ? "" : " [looser: " + threshold.reason + "]") << "\n";
  if (!Meets(comparison, threshold)) {
    // Non-fatal, so a loop over many documents carries on after a mismatch. KeepImages runs only
    // here, which means passing cases write no files.
    ADD_FAILURE() << caseName << ": the movie and the document disagree: " << figures << " (document "
                  << drawn.document.width << "x" << drawn.document.height << ", movie " << drawn.movie.width
                  << "x" << drawn.movie.height << ")\n"
                  << KeepImages(caseName, drawn, threshold.tolerance);
  }
}

}  // namespace zelta::fidelity
