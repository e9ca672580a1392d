// The options dialog and what its choices do to the movie: movie size, protection, format
// version, separate layer files; the preferences it starts from and saves.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/core/utf8_path.h"
#include "host/dialogs/dialog_manager.h"
#include "host/preferences/active_preferences.h"
#include "tests/e2e/export_fixture.h"

namespace zelta::e2e {
namespace {

using host::Choose;
using host::Click;
using host::SetCheck;

// The tests read and write preferences under this section, so it must match the one the plug-in
// stores its options in; otherwise StoredPreferences() comes back empty.
constexpr const char* kSection = "ZeltaWriterPlugin";
// From here to kBorderRadio these are item numbers in the options dialog; the simulated user
// actions find their controls by them.
constexpr std::int32_t kCancel = 2;
constexpr std::int32_t kLosslessRadio = 1002;
constexpr std::int32_t kVersionPopup = 1003;
constexpr std::int32_t kCompressionPopup = 1004;
constexpr std::int32_t kTextCheck = 1008;
constexpr std::int32_t kSeparateFilesCheck = 1010;
constexpr std::int32_t kProtectCheck = 1011;
constexpr std::int32_t kRasterizePopup = 1012;
constexpr std::int32_t kContentRadio = 1014;
constexpr std::int32_t kArtboardRadio = 1015;
constexpr std::int32_t kBorderRadio = 1016;

constexpr std::uint16_t kProtectTag = 24;
constexpr std::uint16_t kBackgroundTag = 9;

using Stored = std::variant<bool, std::int32_t>;

// The fourteen keys as the store holds them; a missing key is left out.
std::map<std::string, Stored> StoredPreferences() {
  // The store is looked up on every call because tests replace it with UsePreferenceStore(); a
  // reference kept from before a replacement would not show what the latest export saved.
  const host::PreferenceStore& store = host::ActivePreferenceStore();
  std::map<std::string, Stored> values;
  for (const char* key : {"rbJPEG", "rbLZW", "cbGradientMesh", "cbPatterns", "cbTextAsPath",
                          "cbChartItems", "cbExportSepFiles", "cbExportProtected", "rbMatchContent",
                          "rbPreserveArtboard", "rbAddBorder"}) {
    // A key that was never stored stays out of the map instead of appearing as false, so comparing
    // with kDefaults also fails when OK leaves an option unsaved.
    if (const auto value = store.GetBoolean(kSection, key)) values[key] = *value;
  }
  // These three are stored as integers and need the other getter. Only keys named in the two loops
  // are compared, so a new preference has to be added here and to kDefaults.
  for (const char* key : {"puFileVersion", "puJPEGCompression", "puRasterizeRez"}) {
    if (const auto value = store.GetInteger(kSection, key)) values[key] = *value;
  }
  return values;
}

// Comparing two Stored values compares the type held as well as the value: a stored integer 1 does
// not equal true, so each entry must have the type its key is stored with.
const std::map<std::string, Stored> kDefaults{
    {"rbJPEG", true},           {"rbLZW", false},         {"cbGradientMesh", true},
    {"cbPatterns", true},       {"cbTextAsPath", true},   {"cbChartItems", false},
    {"cbExportSepFiles", false}, {"cbExportProtected", false}, {"rbMatchContent", true},
    {"rbPreserveArtboard", false}, {"rbAddBorder", false}, {"puFileVersion", 3},
    {"puJPEGCompression", 45},  {"puRasterizeRez", 150}};

// Changes replace defaults key by key. A choice in a radio group needs two entries, the button
// that goes off and the one that goes on. A misspelt key adds a fifteenth entry, which
// StoredPreferences() can never match.
std::map<std::string, Stored> DefaultsWith(std::map<std::string, Stored> changes) {
  std::map<std::string, Stored> values = kDefaults;
  for (auto& [key, value] : changes) values[key] = value;
  return values;
}

// Both x values come before both y values, so this is not a pair of corner points; the expected
// strings in the tests use the same order, in twips (20 to a point).
std::string Rect(const zmv::Rectangle& r) {
  return std::to_string(r.xmin) + " " + std::to_string(r.xmax) + " " + std::to_string(r.ymin) + " " +
         std::to_string(r.ymax);
}

// One rectangle from (10.5, 700) to (100.9, 600) on a 612 x 792 artboard.
Json ContentDocument() {
  return DocumentOf({LayerOf({RectangleOf(10.5, 700, 100.9, 600, Fill(Rgb(0, 0, 1)))})}, 612, 792);
}

TEST_F(ExportTest, MovieSizeModesSetTheFrameAndTheOrigin) {
  struct Case {
    std::int32_t radio;
    const char* frame;        // xmin xmax ymin ymax
    const char* shapeBounds;  // the rectangle in the movie's coordinates
  };
  // Worked for the artboard: x is 10.5 * 20 = 210 and 100.9 * 20 = 2018, and y counts down from
  // the top, (792 - 700) * 20 = 1840. For the content, x is measured from 10, so 0.5 * 20 = 10 and
  // 90.9 * 20 = 1818, which runs 18 twips past the whole-point frame of 1800. The border adds 20
  // points (400 twips) on each side of the frame and leaves the shape's coordinates alone.
  const Case cases[] = {
      // Whole points: 90 x 100 from the origin (10, 700).
      {kContentRadio, "0 1800 0 2000", "10 1818 0 2000"},
      {kBorderRadio, "-400 2200 -400 2400", "10 1818 0 2000"},
      {kArtboardRadio, "0 12240 0 15840", "210 2018 1840 3840"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio);
    Open(ContentDocument());
    SetOptions({Click(c.radio)});
    ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
    const zmv::Movie movie = ReadMovie();
    EXPECT_EQ(Rect(movie.header.frameRect), c.frame);
    ASSERT_EQ(movie.shapes.size(), 1u);
    EXPECT_EQ(Rect(movie.shapes[0].bounds), c.shapeBounds);
  }
}

TEST_F(ExportTest, ProtectionAndFormatVersionGoIntoTheHeader) {
  struct Case {
    std::vector<host::UserAction> actions;
    std::uint8_t version;
    bool protectedFile;
  };
  const Case cases[] = {
      {{}, 3, false},
      {{SetCheck(kProtectCheck, true)}, 3, true},
      {{Choose(kVersionPopup, "Zelta 2")}, 2, false},
      {{Choose(kVersionPopup, "Zelta 4"), SetCheck(kProtectCheck, true)}, 4, true},
      {{Choose(kVersionPopup, "Zelta 3"), SetCheck(kProtectCheck, false)}, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << int{c.version} << ", protected " << c.protectedFile);
    // An export confirmed with OK saves its options, and the next dialog starts from them. Without
    // a new store the third case, which does not touch the protection box, would inherit the
    // protection the second one switched on.
    host::UsePreferenceStore(nullptr);
    Open(ContentDocument());
    SetOptions(c.actions);
    ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
    const zmv::Movie movie = ReadMovie();
    EXPECT_EQ(movie.header.version, c.version);
    // The header holds the rate in 256ths, so 15 frames a second reads back as 3840; no option in
    // this table changes it.
    EXPECT_EQ(movie.header.frameRate, 15 * 256);
    // This is a count, so a marker written twice fails as well.
    EXPECT_EQ(movie.protectMarkers, c.protectedFile ? 1u : 0u);
    // The marker comes between the header and the background.
    ASSERT_GE(movie.tags.size(), 2u);
    EXPECT_EQ(movie.tags[0].code, c.protectedFile ? kProtectTag : kBackgroundTag);
    ASSERT_EQ(movie.backgrounds.size(), 1u);
    EXPECT_EQ(Hex(movie.backgrounds[0].colour), "#FFFFFF");
  }
}

// Layers L0, L1 and L2 (L1 hidden) with one rectangle each, 100 points apart.
Json ThreeLayers(bool middleVisible = false) {
  Json layers = Json::array();
  for (int i = 0; i < 3; ++i) {
    // Left edges of 0, 100 and 200 points become 0, 2000 and 4000 twips, which tells the test
    // which layer a file was made from.
    const double left = 100.0 * i;
    layers.push_back(LayerOf({RectangleOf(left, 200, left + 50, 100, Fill(Rgb(1, 0, 0)))},
                             "L" + std::to_string(i), i != 1 || middleVisible));
  }
  return DocumentOf(layers);
}

TEST_F(ExportTest, SeparateLayerFilesAreNumberedFromTheTopLayerDown) {
  struct Case {
    const char* name;
    Json document;
    const char* target;
    std::map<std::string, std::int32_t> files;  // file -> left edge of its rectangle, twips
  };
  // With three layers, L0 gets number 3 and L2 gets number 1. Hiding L1 leaves a gap at 2; the
  // others are not renumbered.
  const Case cases[] = {
      // Numbers count down from the layer count; a hidden layer gets no file.
      {"hidden middle layer", ThreeLayers(), "name.zmv", {{"name_lyr3.zmv", 0}, {"name_lyr1.zmv", 4000}}},
      {"all visible", ThreeLayers(true), "name.zmv",
       {{"name_lyr3.zmv", 0}, {"name_lyr2.zmv", 2000}, {"name_lyr1.zmv", 4000}}},
      {"a single layer keeps the target name",
       DocumentOf({LayerOf({RectangleOf(0, 200, 50, 100, Fill(Rgb(1, 0, 0)))})}), "name.zmv",
       {{"name.zmv", 0}}},
      // Only the file name's ".zmv" counts, not a folder's.
      {"zmv in a folder name", ThreeLayers(), "dir.zmv/name.zmv",
       {{"dir.zmv/name_lyr3.zmv", 0}, {"dir.zmv/name_lyr1.zmv", 4000}}},
      {"upper-case extension", ThreeLayers(), "name.ZMV", {{"name_lyr3.zmv", 0}, {"name_lyr1.zmv", 4000}}},
      // A target without the extension gets the suffix appended: no layer file replaces another.
      {"no zmv in the target", ThreeLayers(), "name", {{"name_lyr3.zmv", 0}, {"name_lyr1.zmv", 4000}}},
  };
  // Artboard size keeps each rectangle at its place on the page. With a frame fitted to the
  // content, the left edge would be measured from the content and not from the artboard.
  SetOptions({SetCheck(kSeparateFilesCheck, true), Click(kArtboardRadio)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files of the case before must go first: a name_lyr2.zmv left by "all visible" would show up
    // in the next listing. The folder is made before the export because one target lies inside it.
    for (const std::string& file : ScratchFiles()) std::filesystem::remove(Scratch() / host::PathFromUtf8(file));
    std::filesystem::create_directories(Scratch() / "dir.zmv");
    Open(c.document);
    ASSERT_EQ(Export(c.target), platform::kNoError) << errorOutput_;
    std::vector<std::string> expected;
    // The map hands out its names sorted, lyr1 before lyr3, whatever order the table has. The
    // comparison below depends on order, so ScratchFiles() has to list names sorted too.
    for (const auto& [file, left] : c.files) expected.push_back(file);
    EXPECT_EQ(ScratchFiles(), expected);
    for (const auto& [file, left] : c.files) {
      SCOPED_TRACE(file);
      const zmv::Movie movie = ReadMovie(file);
      // Every file numbers its characters and depths afresh.
      ASSERT_EQ(movie.shapes.size(), 1u);
      EXPECT_EQ(movie.shapes[0].bounds.xmin, left);
      // Numbering carried on from the file before would give the second file another character or
      // depth here.
      EXPECT_EQ(Placements(movie), "1@16383");
    }
  }
}

TEST_F(ExportTest, AnEmptyStoreGivesTheDefaultsWhichOkSaves) {
  Open(ContentDocument());
  ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
  // No control was touched, yet all fourteen keys must be there: OK saves the whole set, not just
  // what changed.
  EXPECT_EQ(StoredPreferences(), kDefaults);
  const zmv::Movie movie = ReadMovie();
  EXPECT_EQ(movie.header.version, 3);
  EXPECT_EQ(Rect(movie.header.frameRect), "0 1800 0 2000");
  EXPECT_EQ(movie.protectMarkers, 0u);
}

TEST_F(ExportTest, ChoicesAreSavedAsTheirPreferences) {
  struct Case {
    std::vector<host::UserAction> actions;
    std::map<std::string, Stored> changes;
  };
  // The stored compression number rises as compression falls: Maximum is 15, Low is 90 and None is
  // 100, with the default of 45 between them.
  const Case cases[] = {
      {{Choose(kCompressionPopup, "None")}, {{"puJPEGCompression", 100}}},
      {{Choose(kCompressionPopup, "Maximum")}, {{"puJPEGCompression", 15}}},
      {{Choose(kCompressionPopup, "Low")}, {{"puJPEGCompression", 90}}},
      {{Choose(kRasterizePopup, "36")}, {{"puRasterizeRez", 36}}},
      {{Choose(kRasterizePopup, "300")}, {{"puRasterizeRez", 300}}},
      {{Choose(kVersionPopup, "Zelta 4")}, {{"puFileVersion", 4}}},
      {{Click(kLosslessRadio)}, {{"rbJPEG", false}, {"rbLZW", true}}},
      {{Click(kBorderRadio)}, {{"rbMatchContent", false}, {"rbAddBorder", true}}},
      {{SetCheck(kTextCheck, false), SetCheck(kProtectCheck, true)},
       {{"cbTextAsPath", false}, {"cbExportProtected", true}}},
  };
  for (const Case& c : cases) {
    // The first action names the case in a failure message, so a case needs at least one action.
    SCOPED_TRACE(host::DescribeUserAction(c.actions[0]));
    // The expected map is the defaults plus this case's changes alone, so choices saved by earlier
    // cases must not remain.
    host::UsePreferenceStore(nullptr);
    Open(ContentDocument());
    SetOptions(c.actions);
    ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
    EXPECT_EQ(StoredPreferences(), DefaultsWith(c.changes));
  }
}

TEST_F(ExportTest, CancelWritesNothingAndSavesNothing) {
  Open(ContentDocument());
  // The choices come before Cancel so that there is something to discard; Cancel has to be last
  // because it closes the dialog.
  SetOptions({Click(kLosslessRadio), SetCheck(kSeparateFilesCheck, true), Choose(kVersionPopup, "Zelta 2"),
              Click(kCancel)});
  // Cancelling is not an error: the call returns kNoError, and the checks below expect neither
  // error output nor a dialog report.
  EXPECT_EQ(Export(), platform::kNoError);
  EXPECT_TRUE(ScratchFiles().empty());
  EXPECT_TRUE(host::ActivePreferenceStore().Values().empty());
  EXPECT_EQ(errorOutput_, "");
  EXPECT_TRUE(host::DialogManager::Instance().Reports().empty());
}

// Lossless turns the JPEG quality popup off: choosing in it is refused like a click on a
// greyed control, and the dialog is left with Cancel.
TEST_F(ExportTest, LosslessDisablesTheQualityPopup) {
  Open(ContentDocument());
  SetOptions({Click(kLosslessRadio), Choose(kCompressionPopup, "Low")});
  // The refused action ends like a cancelled dialog, with kNoError and no files, so the report is
  // the only sign that something went wrong.
  EXPECT_EQ(Export(), platform::kNoError);
  EXPECT_TRUE(ScratchFiles().empty());
  EXPECT_TRUE(host::ActivePreferenceStore().Values().empty());
  const auto& reports = host::DialogManager::Instance().Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].message.find("disabled"), std::string::npos) << reports[0].message;
}

// The next export's dialog opens as the last one was confirmed.
TEST_F(ExportTest, SavedChoicesAreWhatTheNextDialogShows) {
  Open(ContentDocument());
  SetOptions({Click(kLosslessRadio), Click(kArtboardRadio), Choose(kVersionPopup, "Zelta 2"),
              SetCheck(kProtectCheck, true), SetCheck(kTextCheck, false)});
  ASSERT_EQ(Export("first.zmv"), platform::kNoError) << errorOutput_;
  // Taken between the two exports, because the second one saves to the same store.
  const auto saved = StoredPreferences();

  // With no actions, the second dialog is confirmed untouched, so whatever it saves and exports
  // comes from the stored preferences.
  SetOptions({});
  ASSERT_EQ(Export("second.zmv"), platform::kNoError) << errorOutput_;
  EXPECT_EQ(StoredPreferences(), saved);
  // The movie is checked as well as the store: the loaded options must also take effect. The
  // artboard frame is 612 * 20 = 12240 by 792 * 20 = 15840.
  const zmv::Movie movie = ReadMovie("second.zmv");
  EXPECT_EQ(movie.header.version, 2);
  EXPECT_EQ(movie.protectMarkers, 1u);
  EXPECT_EQ(Rect(movie.header.frameRect), "0 12240 0 15840");
}

// Stored values no popup entry has select the entry of the default; the last of the
// movie-size keys stored true wins.
TEST_F(ExportTest, StoredValuesOutsideThePopupsFallBackToTheDefaults) {
  host::PreferenceStore& store = host::ActivePreferenceStore();
  // None of 50, 7 and 96 is a popup entry, so the dialog selects 45, 3 and 150 instead.
  store.PutInteger(kSection, "puJPEGCompression", 50);
  store.PutInteger(kSection, "puFileVersion", 7);
  store.PutInteger(kSection, "puRasterizeRez", 96);
  store.PutBoolean(kSection, "rbPreserveArtboard", true);
  store.PutBoolean(kSection, "rbAddBorder", true);
  Open(ContentDocument());
  ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
  const zmv::Movie movie = ReadMovie();
  EXPECT_EQ(movie.header.version, 3);
  // Two size keys were stored true; the 400 twip margin shows that the border won over the
  // artboard.
  EXPECT_EQ(Rect(movie.header.frameRect), "-400 2200 -400 2400");
  // OK writes back what the dialog showed, so the store ends up with the replaced numbers and a
  // single size key set to true.
  const auto stored = StoredPreferences();
  EXPECT_EQ(stored.at("puJPEGCompression"), Stored{45});
  EXPECT_EQ(stored.at("puFileVersion"), Stored{3});
  EXPECT_EQ(stored.at("puRasterizeRez"), Stored{150});
  EXPECT_EQ(stored.at("rbAddBorder"), Stored{true});
  EXPECT_EQ(stored.at("rbPreserveArtboard"), Stored{false});
}

}  // namespace
}  // namespace zelta::e2e
