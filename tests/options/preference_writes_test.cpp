// What saving the export options writes to the host's preference store, call by call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error_codes.h"
#include "platform/suite_catalog.h"
#include "plugin/options/export_preferences.h"
#include "tests/support/scoped_suite.h"

namespace zelta {
namespace {

using platform::HostBool;
using platform::HostError;

// Calls SaveExportSettings with two opposite sets of options and compares the writes it makes to
// the preference suite with exact lists. The two Put functions are installed in a suite for the
// length of the test; each call appends a line of text to gWrites and returns kRefused. As the
// lists are compared whole, a missing, extra or reordered write fails the case.
constexpr HostError kRefused = platform::FourCharCode('N', 'O', 'P', 'E');

// Every write as "<type> <section>/<key> <value>", in call order; every write is refused,
// which the saving must not mind.
std::vector<std::string> gWrites;

HostError ZELTA_CALL PutBoolean(const char* section, const char* key, HostBool value) noexcept {
  // std::to_string renders the flag as a number, so the expected lines end in 0 or 1, not in false
  // or true.
  gWrites.push_back(std::string("boolean ") + section + "/" + key + " " + std::to_string(value));
  return kRefused;
}

HostError ZELTA_CALL PutInteger(const char* section, const char* key, std::int32_t value) noexcept {
  gWrites.push_back(std::string("integer ") + section + "/" + key + " " + std::to_string(value));
  return kRefused;
}

TEST(PreferenceWritesTest, AllFourteenKeysInTheirOrderBooleansFirst) {
  platform::PreferenceSuite recorder{};
  recorder.PutBooleanPreference = PutBoolean;
  recorder.PutIntegerPreference = PutInteger;
  // Declared after recorder and so destroyed before it: the registered pointer does not outlive
  // the suite it points to.
  const testing::ScopedSuite suite(platform::kPreferenceSuiteName, &recorder);
  ASSERT_TRUE(suite.Found());

  // The settings are not in write order: the leading 90, 36, 4 come out last, as puFileVersion 4,
  // puJPEGCompression 90, puRasterizeRez 36. An enum becomes one boolean per radio button:
  // Lossless gives rbJPEG 0 and rbLZW 1.
  const struct {
    ExportSettings settings;
    std::vector<std::string> writes;
  } cases[] = {
      {{90, 36, 4, Lossless, 1, 0, 1, 0, 1, 0, PreserveArtboard},
       {"boolean ZeltaWriterPlugin/rbJPEG 0", "boolean ZeltaWriterPlugin/rbLZW 1",
        "boolean ZeltaWriterPlugin/cbGradientMesh 1", "boolean ZeltaWriterPlugin/cbPatterns 0",
        "boolean ZeltaWriterPlugin/cbTextAsPath 1", "boolean ZeltaWriterPlugin/cbChartItems 0",
        "boolean ZeltaWriterPlugin/cbExportSepFiles 0", "boolean ZeltaWriterPlugin/cbExportProtected 1",
        "boolean ZeltaWriterPlugin/rbMatchContent 0", "boolean ZeltaWriterPlugin/rbPreserveArtboard 1",
        "boolean ZeltaWriterPlugin/rbAddBorder 0", "integer ZeltaWriterPlugin/puFileVersion 4",
        "integer ZeltaWriterPlugin/puJPEGCompression 90", "integer ZeltaWriterPlugin/puRasterizeRez 36"}},
      // Every boolean flipped; a popup left without a choice writes its 0.
      {{0, 300, 2, Jpeg, 0, 1, 0, 1, 0, 1, AddBorder},
       {"boolean ZeltaWriterPlugin/rbJPEG 1", "boolean ZeltaWriterPlugin/rbLZW 0",
        "boolean ZeltaWriterPlugin/cbGradientMesh 0", "boolean ZeltaWriterPlugin/cbPatterns 1",
        "boolean ZeltaWriterPlugin/cbTextAsPath 0", "boolean ZeltaWriterPlugin/cbChartItems 1",
        "boolean ZeltaWriterPlugin/cbExportSepFiles 1", "boolean ZeltaWriterPlugin/cbExportProtected 0",
        "boolean ZeltaWriterPlugin/rbMatchContent 0", "boolean ZeltaWriterPlugin/rbPreserveArtboard 0",
        "boolean ZeltaWriterPlugin/rbAddBorder 1", "integer ZeltaWriterPlugin/puFileVersion 2",
        "integer ZeltaWriterPlugin/puJPEGCompression 0", "integer ZeltaWriterPlugin/puRasterizeRez 300"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.writes[0]);
    // The list is global; uncleared, the second case would start with the first one's fourteen
    // lines.
    gWrites.clear();
    EXPECT_EQ(SaveExportSettings(c.settings), platform::kNoError);
    EXPECT_EQ(gWrites, c.writes);
  }
}

}  // namespace
}  // namespace zelta
