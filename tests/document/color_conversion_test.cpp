// Colour conversion between grey, RGB and CMYK, through the suite the plug-in calls.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/document/color_conversion.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

// Converts sample colours through the suite table and compares the results with values worked out
// by hand, then holds the direct ConvertToRgb against the general ConvertColor over a grid of
// ordinary and bad inputs. A colour is an array of up to four floats whose meaning depends on the
// space constant passed with it. Out of range input is not an error: it is clamped and reported
// through the in-gamut flag, while unknown spaces and null buffers return an error code.
constexpr std::int32_t kGrey = platform::kColorSpaceGrey;
constexpr std::int32_t kRgb = platform::kColorSpaceRgb;
constexpr std::int32_t kCmyk = platform::kColorSpaceCmyk;

struct ConversionCase {
  const char* what;
  std::int32_t from;
  std::array<float, 4> source;
  std::int32_t to;
  std::array<float, 4> expected;  // unused places stay 0
  bool inGamut;
};

TEST(ColorConversion, FormulasBetweenTheThreeSpaces) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // CMYK to RGB multiplies: red is (1 - 0.5) * (1 - 0.2) = 0.4. Back again, black is 1 minus the
  // largest channel: for 0.8, 0.4, 0.2 it is 0.2, and magenta is (1 - 0.4 - 0.2) / 0.8 = 0.5. RGB
  // black has its own case because that divisor would be 0.
  const std::vector<ConversionCase> cases = {
      {"grey to RGB", kGrey, {0.25f}, kRgb, {0.25f, 0.25f, 0.25f}, true},
      {"RGB to grey weighs the channels", kRgb, {1, 0, 0}, kGrey, {0.30f}, true},
      {"RGB to grey, all three", kRgb, {0.5f, 1, 0.25f}, kGrey, {0.15f + 0.59f + 0.0275f}, true},
      {"CMYK to RGB", kCmyk, {0.5f, 0, 1, 0.2f}, kRgb, {0.4f, 0.8f, 0}, true},
      {"RGB to CMYK with black generation", kRgb, {0.8f, 0.4f, 0.2f}, kCmyk, {0, 0.5f, 0.75f, 0.2f}, true},
      {"RGB black to CMYK", kRgb, {0, 0, 0}, kCmyk, {0, 0, 0, 1}, true},
      {"grey to CMYK", kGrey, {0.75f}, kCmyk, {0, 0, 0, 0.25f}, true},
      {"CMYK to grey goes through RGB", kCmyk, {0, 0, 0, 0.5f}, kGrey, {0.5f}, true},
      {"RGB to RGB keeps the values", kRgb, {0.1f, 0.2f, 0.3f}, kRgb, {0.1f, 0.2f, 0.3f}, true},
      {"out of range values are clamped", kRgb, {255, -1, 0.5f}, kRgb, {1, 0, 0.5f}, false},
      {"NaN counts as 0", kGrey, {nan}, kRgb, {0, 0, 0}, false},
  };
  const platform::ColorConversionSuite& suite = ColorConversionSuiteTable();
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.what);
    // No conversion yields -7, so a place that still holds it was not written. The flag starts at
    // -1 for the same reason.
    std::array<float, 4> result = {-7, -7, -7, -7};
    platform::HostBool inGamut = -1;
    ASSERT_EQ(suite.ConvertSampleColor(c.from, c.source.data(), c.to, result.data(), &inGamut),
              platform::kNoError);
    const int count = c.to == kGrey ? 1 : c.to == kRgb ? 3 : 4;
    for (int i = 0; i < 4; ++i) {
      if (i < count) EXPECT_NEAR(result[i], c.expected[i], 1e-6f) << i;
      else EXPECT_EQ(result[i], -7) << "wrote beyond the destination's values";
    }
    EXPECT_EQ(inGamut, c.inGamut ? 1 : 0);
  }
}

// The short way to RGB that raster pixels take gives exactly what the general conversion
// gives, clamping and gamut flag included.
TEST(ColorConversion, TheShortWayToRgbAgreesWithTheGeneralOne) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The last three values lie outside 0 to 1 or are NaN, so the grid also covers clamping in
  // single channels and in combinations.
  const std::vector<float> values = {0.0f, 1.0f, 0.5f, 1.0f / 255.0f, 0.3137255f, -0.25f, 1.5f, nan};
  for (const float a : values) {
    for (const float b : values) {
      // Grey reads just the first value. The CMYK row derives its last two from a and b, which
      // also takes them out of range: a = -0.25 gives 1.25.
      const float sources[2][4] = {{a, 0, 0, 0}, {a, b, 1.0f - a, b * 0.5f}};
      for (const std::int32_t space : {kGrey, kCmyk}) {
        const float* source = sources[space == kGrey ? 0 : 1];
        const std::optional<ConvertedColor> general = ConvertColor(space, source, kRgb);
        ASSERT_TRUE(general.has_value());
        float rgb[3] = {-1, -1, -1};
        bool inGamut = false;
        ASSERT_TRUE(ConvertToRgb(space, source, rgb, &inGamut));
        // Exact comparison is intended, and since NaN never equals itself, it also proves that no
        // NaN gets through.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(rgb[i], general->values[static_cast<std::size_t>(i)]) << a << " " << b;
        EXPECT_EQ(inGamut, general->inGamut) << a << " " << b;
      }
    }
  }
  // RGB input is refused with false rather than copied, so callers have to handle that space
  // themselves.
  float rgb[3] = {};
  bool inGamut = false;
  EXPECT_FALSE(ConvertToRgb(kRgb, rgb, rgb, &inGamut)) << "only grey and CMYK";
}

TEST(ColorConversion, UnknownSpacesAndMissingBuffersAreRefused) {
  const platform::ColorConversionSuite& suite = ColorConversionSuiteTable();
  const float source[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  float result[4] = {};
  EXPECT_EQ(suite.ConvertSampleColor(3, source, kRgb, result, nullptr), platform::kBadParameterError);
  EXPECT_EQ(suite.ConvertSampleColor(kRgb, source, 0, result, nullptr), platform::kBadParameterError);
  EXPECT_EQ(suite.ConvertSampleColor(kRgb, nullptr, kRgb, result, nullptr), platform::kBadParameterError);
  EXPECT_EQ(suite.ConvertSampleColor(kRgb, source, kRgb, nullptr, nullptr), platform::kBadParameterError);
  // The in-gamut flag is optional.
  EXPECT_EQ(suite.ConvertSampleColor(kCmyk, source, kRgb, result, nullptr), platform::kNoError);
  // Cyan 0.5 and black 0.5 give (1 - 0.5) * (1 - 0.5) = 0.25, so the conversion is carried out
  // without the flag as well.
  EXPECT_FLOAT_EQ(result[0], 0.25f);
}

}  // namespace
}  // namespace zelta::host
