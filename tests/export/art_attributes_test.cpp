// Changing the hidden and selected attributes of art that may be locked, seen through an art
// suite of the test's own that records every attribute write.
#include <gtest/gtest.h>

#include <string>

#include "platform/error_codes.h"
#include "platform/suite_catalog.h"
#include "plugin/export/art_attributes.h"
#include "tests/support/scoped_suite.h"

namespace zelta {
namespace {

using platform::HostError;

constexpr HostError kRefused = platform::FourCharCode('N', 'O', 'P', 'E');

// The one object's attribute word; writes whose mask is refusedMask answer kRefused and
// change nothing.
std::int32_t gAttributes = 0;
std::int32_t gRefusedMask = 0;
// Every write as "mask=value", in call order.
std::string gWrites;

platform::ArtHandle TheArt() { return reinterpret_cast<platform::ArtHandle>(&gAttributes); }

HostError ZELTA_CALL GetAttributes(platform::ArtHandle art, std::int32_t which,
                                   std::int32_t* attributes) noexcept {
  if (art != TheArt()) return platform::kBadParameterError;
  *attributes = gAttributes & which;
  return platform::kNoError;
}

HostError ZELTA_CALL SetAttributes(platform::ArtHandle art, std::int32_t which,
                                   std::int32_t attributes) noexcept {
  if (art != TheArt()) return platform::kBadParameterError;
  gWrites += (gWrites.empty() ? "" : " ") + std::to_string(which) + "=" + std::to_string(attributes);
  if (which == gRefusedMask) return kRefused;
  gAttributes = (gAttributes & ~which) | (attributes & which);
  return platform::kNoError;
}

TEST(ArtAttributesTest, LockedArtIsUnlockedForTheChangeAndLockedAgain) {
  platform::ArtSuite recorder{};
  recorder.GetArtUserAttributes = GetAttributes;
  recorder.SetArtUserAttributes = SetAttributes;
  const testing::ScopedSuite suite(platform::kArtSuiteName, &recorder);
  ASSERT_TRUE(suite.Found());

  enum Change { kShow, kHide, kSelect, kDeselect };
  const struct {
    const char* name;
    std::int32_t before;  // 1 selected, 2 locked, 4 hidden
    Change change;
    std::int32_t refusedMask;
    HostError result;
    const char* writes;
    std::int32_t after;
  } cases[] = {
      {"hide unlocked art", 0, kHide, 0, 0, "4=4", 4},
      {"hide locked art", 2, kHide, 0, 0, "2=0 4=4 2=2", 6},
      {"show locked art", 6, kShow, 0, 0, "2=0 4=0 2=2", 2},
      {"select locked art", 2, kSelect, 0, 0, "2=0 1=1 2=2", 3},
      {"deselect locked art", 3, kDeselect, 0, 0, "2=0 1=0 2=2", 2},
      {"deselect unlocked art", 5, kDeselect, 0, 0, "1=0", 4},
      // The change's own answer is the result; the lock is put back all the same.
      {"refused change of locked art", 2, kHide, 4, kRefused, "2=0 4=4 2=2", 2},
      // A refused unlocking is not the change's business; the art is still locked after it.
      {"refused unlocking", 2, kSelect, 2, 0, "2=0 1=1", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gAttributes = c.before;
    gRefusedMask = c.refusedMask;
    gWrites.clear();
    HostError result = 0;
    switch (c.change) {
      case kShow: result = SetVisible(TheArt(), true); break;
      case kHide: result = SetVisible(TheArt(), false); break;
      case kSelect: result = SetSelected(TheArt(), true); break;
      case kDeselect: result = SetSelected(TheArt(), false); break;
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(gWrites, c.writes);
    EXPECT_EQ(gAttributes, c.after);
  }

  gWrites.clear();
  EXPECT_EQ(SetVisible(nullptr, false), platform::kNoError);
  EXPECT_EQ(SetSelected(nullptr, true), platform::kNoError);
  EXPECT_EQ(gWrites, "");
}

}  // namespace
}  // namespace zelta
