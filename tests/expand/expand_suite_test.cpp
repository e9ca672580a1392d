// The Expand suite as the plug-in calls it: plug-in art into its result art in place, the
// refusals, and failures (bad handles, flags and art, running out of room) that leave the
// document exactly as it was.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "host/document/library_services.h"
#include "host/document/document_limits.h"
#include "tests/expand/expand_fixture.h"

namespace zelta::host {
namespace {

class ExpandSuiteTest : public ExpandTest {
 protected:
  // Plug-in art holding a path and a group with a path.
  Art* Brush() {
    Art* brush = NewArt(platform::kArtTypePluginArt);
    brush->name = "brush";
    brush->pluginName = "Brush Tool";
    brush->attributes = platform::kArtSelected;
    Art* stroke = NewRectangle(0, 0, 5, 5, brush);
    stroke->style.fillPaint = true;
    Art* group = NewArt(platform::kArtTypeGroup, brush);
    NewPath({{1, 1}, {2, 3}}, false, group);
    return brush;
  }
  PatternPaint Pattern(float tileWidth) {
    PatternDefinition* pattern = Doc().AddPattern();
    pattern->name = "P" + std::to_string(Doc().Patterns().size());
    pattern->tileWidth = tileWidth;
    pattern->tileHeight = 1.0f;
    EXPECT_EQ(Doc().NewPatternTile(*pattern), platform::kNoError);
    NewRectangle(0, 0, 0.5f, 0.5f, pattern->tile)->style.fillPaint = true;
    return PatternPaint{pattern, {1, 0, 0, 1, 0, 0}};
  }
};

TEST_F(ExpandSuiteTest, PluginArtBecomesAGroupOfItsResultArtInItsPlace) {
  Art* top = NewRectangle(50, 50, 60, 60);
  Art* brush = Brush();
  Art* bottom = NewRectangle(70, 70, 80, 80);
  platform::HostError code = -1;
  Art* result = ExpandDuplicate(*brush, kPluginAndTextFlags, &code);
  ASSERT_EQ(code, platform::kNoError);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->prior, top);
  EXPECT_EQ(brush->next, bottom);
  EXPECT_EQ(result->type, platform::kArtTypeGroup);
  EXPECT_EQ(result->name, "brush");
  EXPECT_EQ(result->attributes, platform::kArtSelected);
  ASSERT_EQ(ChildCount(*result), 2u);
  EXPECT_EQ(result->firstChild->type, platform::kArtTypePath);
  EXPECT_EQ(result->firstChild->path.segments[2].anchor.h, 5.0f);
  ASSERT_EQ(result->lastChild->type, platform::kArtTypeGroup);
  EXPECT_EQ(result->lastChild->firstChild->path.segments.size(), 2u);
  EXPECT_NE(result->firstChild, brush->firstChild);  // copies: the source keeps its own
  EXPECT_EQ(ChildCount(*brush), 2u);
  EXPECT_TRUE(Doc().Modified());
}

TEST_F(ExpandSuiteTest, RefusalsLeaveTheDocumentAsItWas) {
  Art* brush = Brush();
  Art* group = NewArt(platform::kArtTypeGroup);
  Art* text = NewArt(platform::kArtTypeText);
  Art* patterned = NewRectangle(0, 0, 10, 10);
  patterned->style.fillPaint = true;
  patterned->style.fill = Pattern(2.0f);
  Art* badTile = NewRectangle(0, 0, 10, 10);
  badTile->style.fillPaint = true;
  badTile->style.fill = Pattern(0.0f);
  // Members that one clipping path cannot hold together (with the bridges between them).
  Art* compound = NewArt(platform::kArtTypeCompoundPath);
  Art* member = nullptr;
  for (int m = 0; m < 2; ++m) {
    std::vector<platform::HostPoint> points;
    for (int i = 0; i < 16384; ++i) points.push_back({static_cast<float>(i % 2), static_cast<float>(i / 2)});
    member = NewPath(points, true, compound);
    member->style.fillPaint = true;
    member->style.fill = Pattern(2.0f);
  }
  Gradient* many = Doc().AddGradient();
  many->name = "Many";
  many->type = platform::kGradientRadial;
  many->stops.resize(9);
  Art* farHighlight = NewRectangle(0, 0, 10, 10);
  farHighlight->style.fillPaint = true;
  GradientPaint radial;
  radial.gradient = many;
  radial.length = 5.0f;
  radial.highlightFactor = 1.0f;
  farHighlight->style.fill = radial;
  Art* disposed = NewRectangle(0, 0, 1, 1);
  Doc().DisposeArt(*disposed);

  struct Case {
    const char* what;
    Art* art;
    std::int32_t flags;
    platform::HostError code;
  };
  const Case cases[] = {
      {"null handle", nullptr, kPluginAndTextFlags, platform::kBadParameterError},
      {"disposed handle", disposed, kPluginAndTextFlags, platform::kBadParameterError},
      {"tile art", std::get<PatternPaint>(patterned->style.fill).pattern->tile->firstChild,
       kPatternFlags, platform::kBadParameterError},
      {"gradient to mesh", patterned, kPatternFlags | platform::kExpandGradientToMesh,
       platform::kBadParameterError},
      {"symbol instances", brush, kPluginAndTextFlags | platform::kExpandSymbolInstances,
       platform::kBadParameterError},
      {"an undefined flag", brush, kPluginAndTextFlags | 0x100, platform::kBadParameterError},
      {"a group", group, kManyStopFlags, platform::kBadParameterError},
      {"plug-in art without its flag", brush, kPatternFlags, platform::kBadParameterError},
      {"a path without path flags", patterned, platform::kExpandPluginArt | platform::kExpandText,
       platform::kBadParameterError},
      {"text without its flag", text, kPatternFlags, platform::kBadParameterError},
      {"text without the text service", text, kPluginAndTextFlags, platform::kCantHappenError},
      {"a tile of no width", badTile, kPatternFlags, platform::kBadParameterError},
      {"a compound path longer than a path", member, kPatternFlags, platform::kBadParameterError},
      {"its compound path", compound, kPatternFlags, platform::kBadParameterError},
      {"a highlight on the outer circle", farHighlight, kManyStopFlags, platform::kBadParameterError},
  };
  ASSERT_EQ(TheLibraryServices().expandText, nullptr);
  const DocumentSnapshot before = TakeSnapshot(Doc());
  const std::size_t artCount = Doc().ArtCount();
  for (const Case& c : cases) {
    EXPECT_EQ(Expand(c.art, c.flags), c.code) << c.what;
    EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(Doc())), "") << c.what;
    EXPECT_EQ(Doc().ArtCount(), artCount) << c.what;
  }
  EXPECT_FALSE(Doc().Modified());
}

// Fills the document up to `room` objects short of its limit.
void LeaveRoomFor(Document& document, Layer& layer, std::size_t room) {
  while (document.ArtCount() + room < kMaxArtObjects) {
    Art* filler = nullptr;
    ASSERT_EQ(document.AppendArt(layer, platform::kArtTypeGroup, &filler), platform::kNoError);
  }
}

enum class Subject { kPluginArt, kPattern, kBands, kCompound };

class OutOfRoomTest : public ExpandSuiteTest,
                      public ::testing::WithParamInterface<std::tuple<Subject, std::size_t, bool>> {
 protected:
  Art* Build(Subject subject) {
    switch (subject) {
      case Subject::kPluginArt:
        return Brush();
      case Subject::kPattern: {
        Art* patterned = NewRectangle(0, 0, 10, 10);
        patterned->style.fillPaint = true;
        patterned->style.fill = Pattern(2.0f);
        return patterned;
      }
      case Subject::kBands: {
        Gradient* many = Doc().AddGradient();
        many->name = "Many";
        many->stops.resize(12);
        GradientPaint linear;
        linear.gradient = many;
        linear.length = 10.0f;
        Art* banded = NewRectangle(0, 0, 10, 10);
        banded->style.fillPaint = true;
        banded->style.fill = linear;
        banded->style.strokePaint = true;  // a plain stroke, copied as it is
        return banded;
      }
      case Subject::kCompound: {
        Art* compound = NewArt(platform::kArtTypeCompoundPath);
        Art* member = nullptr;
        for (const float inset : {0.0f, 3.0f}) {
          member = NewRectangle(inset, inset, 10 - inset, 10 - inset, compound);
          member->style.fillPaint = true;
          member->style.fill = Pattern(2.0f);
        }
        return member;
      }
    }
    return nullptr;
  }
};

// Room for a few objects, or (for the bands) for one more gradient: the expansion fails part
// of the way through (plug-in art: the group and its first copy fit; a pattern: the clip
// group and its clipping path fit, the tiles are refused before the first copy, also for a
// compound path's member; bands: the
// group, the stroke's copy, the clip group, its clipping path and a band fit, or the first
// band's gradient fits and the second's does not).
TEST_P(OutOfRoomTest, LeavesNoHalfExpandedArt) {
  const auto [subject, room, gradientsShort] = GetParam();
  Art* art = Build(subject);
  if (gradientsShort) {
    while (Doc().Gradients().size() + 1 < kMaxGradients) Doc().AddGradient()->name = "g" + std::to_string(Doc().Gradients().size());
  }
  LeaveRoomFor(Doc(), TheLayer(), room);
  const DocumentSnapshot before = TakeSnapshot(Doc());
  const std::size_t artCount = Doc().ArtCount();
  EXPECT_EQ(Expand(art, subject == Subject::kPluginArt ? kPluginAndTextFlags
                        : subject == Subject::kBands   ? kManyStopFlags
                                                       : kPatternFlags),
            platform::kOutOfMemoryError);
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(Doc())), "");
  EXPECT_EQ(Doc().ArtCount(), artCount);
  EXPECT_EQ(Doc().FindArt(art), art);
  EXPECT_FALSE(Doc().Modified());
}

INSTANTIATE_TEST_SUITE_P(Cases, OutOfRoomTest,
                         ::testing::Values(std::make_tuple(Subject::kPluginArt, 2, false),
                                           std::make_tuple(Subject::kPattern, 3, false),
                                           std::make_tuple(Subject::kCompound, 3, false),
                                           std::make_tuple(Subject::kBands, 5, false),
                                           std::make_tuple(Subject::kBands, 100, true)));

}  // namespace
}  // namespace zelta::host
