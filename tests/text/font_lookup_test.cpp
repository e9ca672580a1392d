#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "host/text/font_lookup.h"
#include "host/text/text_engine.h"

namespace zelta::host {
namespace {

struct LookupCase {
  const char* family;
  const char* style;
  const char* file;  // file name in fonts-dejavu-core
  const char* matchedFamily;
  bool fallback;
};

class FontLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(FontLookupTest, FindsTheFaceOrFallsBackToDejaVuSans) {
  const LookupCase& c = GetParam();
  FcConfig* config = FcInitLoadConfigAndFonts();
  const std::optional<FontMatch> match = FindFont(config, c.family, c.style);
  FcConfigDestroy(config);
  ASSERT_TRUE(match.has_value());
  EXPECT_EQ(std::filesystem::path(match->file).filename(), c.file);
  EXPECT_EQ(match->family, c.matchedFamily);
  EXPECT_EQ(match->fallback, c.fallback);
}

INSTANTIATE_TEST_SUITE_P(
    Families, FontLookupTest,
    ::testing::Values(LookupCase{"DejaVu Sans", "", "DejaVuSans.ttf", "DejaVu Sans", false},
                      LookupCase{"DejaVu Sans", "Book", "DejaVuSans.ttf", "DejaVu Sans", false},
                      // Letter case is ignored; the style's weight word picks the face.
                      LookupCase{"dejavu sans", "Bold", "DejaVuSans-Bold.ttf", "dejavu sans", false},
                      LookupCase{"DejaVu Serif", "Bold", "DejaVuSerif-Bold.ttf", "DejaVu Serif", false},
                      LookupCase{"DejaVu Sans Mono", "Regular", "DejaVuSansMono.ttf", "DejaVu Sans Mono", false},
                      // A family the machine lacks (even one fontconfig aliases) falls back
                      // to DejaVu Sans in the style asked for.
                      LookupCase{"No Such Family", "Bold", "DejaVuSans-Bold.ttf", "DejaVu Sans", true},
                      LookupCase{"Helvetica", "", "DejaVuSans.ttf", "DejaVu Sans", true},
                      LookupCase{"", "", "DejaVuSans.ttf", "DejaVu Sans", true}));

TEST(FontLookup, NoFontsAtAllIsNoMatch) {
  FcConfig* empty = FcConfigCreate();
  EXPECT_FALSE(FindFont(empty, "DejaVu Sans", "").has_value());
  EXPECT_FALSE(FindFont(empty, "", "").has_value());
  FcConfigDestroy(empty);

  TextEngine engine(FcConfigCreate());
  EXPECT_EQ(engine.Find("DejaVu Sans", "Bold").face, nullptr);
  TextEngine noConfig(nullptr);
  EXPECT_EQ(noConfig.Find("DejaVu Sans", "").face, nullptr);
}

TEST(FontLookup, TheEngineOpensEachFaceOnce) {
  const std::unique_ptr<TextEngine> engine = TextEngine::WithSystemFonts();
  FontFace* sans = engine->Find("DejaVu Sans", "").face;
  ASSERT_NE(sans, nullptr);
  // A fallback to the same file is the same face, with the outlines read so far.
  EXPECT_EQ(engine->Find("No Such Family", "").face, sans);
  EXPECT_EQ(engine->Find("DejaVu Sans", "Book").face, sans);
  EXPECT_NE(engine->Find("DejaVu Sans", "Bold").face, sans);
  EXPECT_EQ(&engine->Find("DejaVu Sans", "").face->Outline(79), &sans->Outline(79));
}

}  // namespace
}  // namespace zelta::host
