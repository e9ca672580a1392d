// The document model: placing, copying and disposing art, handles and their registry,
// document order and the limits that keep every document writable and loadable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/document/document_limits.h"
#include "host/document/document_snapshot.h"
#include "platform/error_codes.h"
#include "tests/document/document_fixture.h"

namespace zelta::host {
namespace {

using platform::kBadParameterError;
using platform::kNoError;

// Changes one small document through the Document methods themselves and checks the links, the
// order and the totals that result. The fixture loads this tree anew for each test; Named gives
// the pointers to work on and Order the names in document order. The tree holds seven art objects
// and two segments, both in g1, and the tests count from these numbers, so a change to it shifts
// their expectations. The last two tests fill the document up to its limits and check the call
// that goes one step too far.
constexpr const char* kTree = R"({
  "version": 1,
  "layers": [
    {"name": "top", "art": [
      {"kind": "path", "name": "a"},
      {"kind": "group", "name": "g", "art": [
        {"kind": "path", "name": "g1", "segments": [[1, 2], [3, 4]]},
        {"kind": "compoundPath", "name": "c", "art": [{"kind": "path", "name": "c1"}]}]},
      {"kind": "path", "name": "b"}]},
    {"name": "empty"},
    {"name": "bottom", "art": [{"kind": "raster", "name": "r"}]}
  ]})";

class DocumentModelTest : public OpenDocumentTest {
 protected:
  // The base class resets the session before the tree is opened. If Open fails its ASSERT, gtest
  // skips the test body, so the tests may use Doc() without asking whether a document is open.
  void SetUp() override {
    OpenDocumentTest::SetUp();
    Open(kTree);
  }

  // Art without a name appears as "?", so an object that a test did not expect still shows in the
  // list.
  static std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (const Art* art = Doc().FirstInDocumentOrder(); art != nullptr;
         art = Doc().NextInDocumentOrder(*art))
      names.push_back(art->name.empty() ? "?" : art->name);
    return names;
  }
};

TEST_F(DocumentModelTest, DocumentOrderVisitsContainersBeforeTheirChildrenLayerByLayer) {
  EXPECT_EQ(Order(), (std::vector<std::string>{"a", "g", "g1", "c", "c1", "b", "r"}));
  EXPECT_EQ(Named("g1")->parent, Named("g"));
  EXPECT_EQ(Named("a")->parent, nullptr);
  // The empty layer adds nothing to the walk but keeps its index, which makes the bottom layer
  // number 2.
  EXPECT_EQ(Named("r")->layer, Doc().LayerAt(2));
  // Sibling links pass over what lies inside a group: before b comes g, not c1, although the walk
  // visits c1 just before b.
  EXPECT_EQ(Named("b")->prior, Named("g"));
}

TEST_F(DocumentModelTest, NewArtGoesWhereThePlacementSays) {
  Art* g = Named("g");
  Art* created = nullptr;
  ASSERT_EQ(Doc().NewArt(platform::kArtTypePath, platform::kPlaceAbove, *g, &created), kNoError);
  created->name = "above g";
  // Below means the next sibling, so in document order this art comes after everything g holds,
  // including the text placed at its bottom further down.
  ASSERT_EQ(Doc().NewArt(platform::kArtTypePath, platform::kPlaceBelow, *g, &created), kNoError);
  created->name = "below g";
  ASSERT_EQ(Doc().NewArt(platform::kArtTypeGroup, platform::kPlaceInsideOnTop, *g, &created), kNoError);
  created->name = "top of g";
  ASSERT_EQ(Doc().NewArt(platform::kArtTypeText, platform::kPlaceInsideOnBottom, *g, &created), kNoError);
  created->name = "bottom of g";
  EXPECT_EQ(Order(), (std::vector<std::string>{"a", "above g", "g", "top of g", "g1", "c", "c1",
                                               "bottom of g", "below g", "b", "r"}));
  // created is now the text inside g. It belongs to the layer of g, although it hangs in the group
  // and not directly in the layer.
  EXPECT_EQ(created->layer, Doc().LayerAt(0));
}

TEST_F(DocumentModelTest, PlacementsThatCannotHoldTheArtAreRefused) {
  Art* created = nullptr;
  const std::size_t before = Doc().ArtCount();
  // Compound paths hold paths only, leaves hold nothing, placement codes are 1 to 4.
  EXPECT_EQ(Doc().NewArt(platform::kArtTypeGroup, platform::kPlaceInsideOnTop, *Named("c"), &created),
            kBadParameterError);
  // c1 is a path inside the compound path c. Art placed above it would become a child of c, so the
  // receiving parent decides, not the reference alone.
  EXPECT_EQ(Doc().NewArt(platform::kArtTypeGroup, platform::kPlaceAbove, *Named("c1"), &created),
            kBadParameterError);
  EXPECT_EQ(Doc().NewArt(platform::kArtTypePath, platform::kPlaceInsideOnTop, *Named("a"), &created),
            kBadParameterError);
  EXPECT_EQ(Doc().NewArt(platform::kArtTypePath, 5, *Named("a"), &created), kBadParameterError);
  EXPECT_EQ(Doc().NewArt(12, platform::kPlaceAbove, *Named("a"), &created), kBadParameterError);
  EXPECT_EQ(Doc().ArtCount(), before);
  // A refused call leaves the output pointer as it was.
  EXPECT_EQ(created, nullptr);
}

TEST_F(DocumentModelTest, DuplicatesAreDeepAndIndependent) {
  const DocumentSnapshot before = TakeSnapshot(Doc());
  Art* g = Named("g");
  Art* copy = nullptr;
  ASSERT_EQ(Doc().DuplicateArt(*g, platform::kPlaceAbove, *g, &copy), kNoError);
  EXPECT_EQ(copy->next, g);
  ASSERT_NE(copy->firstChild, nullptr);
  EXPECT_NE(copy->firstChild, g->firstChild);
  EXPECT_EQ(copy->firstChild->parent, copy);
  EXPECT_EQ(copy->firstChild->path.segments.size(), 2u);
  // The last child of the copy is its own compound path; names are copied along with the art.
  EXPECT_EQ(copy->lastChild->firstChild->name, "c1");
  // The copy adds g, g1, c and c1 to the seven objects, and the two segments of g1 to the total.
  EXPECT_EQ(Doc().ArtCount(), 11u);
  EXPECT_EQ(Doc().SegmentTotal(), 4u);

  // Written directly into the copy and read from the source, which shows that each has segments of
  // its own.
  copy->firstChild->path.segments[0].anchor.h = 99;
  EXPECT_EQ(g->firstChild->path.segments[0].anchor.h, 1);
  // A copy placed inside its own source.
  Art* inner = nullptr;
  // The copy becomes a child of what it was copied from, so it must hold g as it was before the
  // insertion; otherwise it would have to contain itself.
  ASSERT_EQ(Doc().DuplicateArt(*g, platform::kPlaceInsideOnBottom, *g, &inner), kNoError);
  EXPECT_EQ(g->lastChild, inner);

  Doc().DisposeArt(*copy);
  Doc().DisposeArt(*inner);
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(Doc())), "");
  EXPECT_EQ(Doc().ArtCount(), 7u);
  EXPECT_EQ(Doc().SegmentTotal(), 2u);
}

TEST_F(DocumentModelTest, DisposedArtIsNoLongerFoundAndItsAddressIsNotReused) {
  Art* g = Named("g");
  Art* g1 = Named("g1");
  // The handles are kept as plain addresses. After the disposal they are only compared and looked
  // up, never read through.
  const platform::ArtHandle handle = g;
  const platform::ArtHandle childHandle = g1;
  EXPECT_EQ(Doc().FindArt(handle), g);
  Doc().DisposeArt(*g);
  EXPECT_EQ(Doc().FindArt(handle), nullptr);
  EXPECT_EQ(Doc().FindArt(childHandle), nullptr);
  EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b", "r"}));
  EXPECT_EQ(Named("b")->prior, Named("a"));
  // An allocator likes to hand freed memory out again, above all for objects of the same size. If
  // that happened here, an old handle would suddenly find new art.
  for (int i = 0; i < 100; ++i) {
    Art* created = nullptr;
    ASSERT_EQ(Doc().NewArt(platform::kArtTypeGroup, platform::kPlaceAbove, *Named("a"), &created),
              kNoError);
    EXPECT_NE(static_cast<platform::ArtHandle>(created), handle);
    EXPECT_NE(static_cast<platform::ArtHandle>(created), childHandle);
  }
  // The address of a local variable stands for a handle that never was art. FindArt has to answer
  // by lookup, without reading what lies there.
  int unknown = 0;
  EXPECT_EQ(Doc().FindArt(reinterpret_cast<platform::ArtHandle>(&unknown)), nullptr);
  EXPECT_EQ(Doc().FindArt(nullptr), nullptr);
}

TEST_F(DocumentModelTest, NestingAndObjectLimitsHoldForArtMadeByTheHostToo) {
  Art* deepest = Named("a");
  for (int level = 1; level <= kMaxArtNesting; ++level) {
    Art* group = nullptr;
    // The first group goes into the layer itself, which is level 1; every further one goes into
    // the group made before it.
    const std::int16_t placement = level == 1 ? platform::kPlaceAbove : platform::kPlaceInsideOnTop;
    ASSERT_EQ(Doc().NewArt(platform::kArtTypeGroup, placement, *deepest, &group), kNoError) << level;
    deepest = group;
  }
  EXPECT_EQ(Document::NestingLevel(*deepest), kMaxArtNesting);
  Art* refused = nullptr;
  EXPECT_EQ(Doc().NewArt(platform::kArtTypePath, platform::kPlaceInsideOnTop, *deepest, &refused),
            kBadParameterError);
  // g holds three levels of art, c two, g1 one.
  EXPECT_EQ(Doc().DuplicateArt(*Named("g"), platform::kPlaceAbove, *deepest->parent, &refused),
            kBadParameterError);
  // Above deepest the two levels of c would be 64 and 65; one step higher they are 63 and 64 and
  // fit, as the next copy shows.
  EXPECT_EQ(Doc().DuplicateArt(*Named("c"), platform::kPlaceAbove, *deepest, &refused),
            kBadParameterError);
  Art* copy = nullptr;
  EXPECT_EQ(Doc().DuplicateArt(*Named("c"), platform::kPlaceAbove, *deepest->parent, &copy), kNoError);
  EXPECT_EQ(Document::NestingLevel(*copy->firstChild), kMaxArtNesting);
  EXPECT_EQ(Doc().DuplicateArt(*Named("g1"), platform::kPlaceAbove, *deepest, &copy), kNoError);

  Art* big = nullptr;
  ASSERT_EQ(Doc().NewArt(platform::kArtTypePath, platform::kPlaceAbove, *Named("a"), &big), kNoError);
  EXPECT_EQ(Doc().ResizePath(*big, kMaxSegmentsPerPath + 1), kBadParameterError);
  EXPECT_EQ(Doc().ResizePath(*big, kMaxSegmentsPerPath), kNoError);
  // The fillers go below r, so the walk of Named("r") meets r before them and stays short however
  // many there are.
  while (Doc().ArtCount() < kMaxArtObjects) {
    Art* filler = nullptr;
    ASSERT_EQ(Doc().NewArt(platform::kArtTypeGroup, platform::kPlaceBelow, *Named("r"), &filler),
              kNoError);
  }
  // A full document is answered with the out of memory code, while forbidden places and too deep
  // nesting give the bad parameter code.
  EXPECT_EQ(Doc().NewArt(platform::kArtTypeGroup, platform::kPlaceBelow, *Named("r"), &refused),
            platform::kOutOfMemoryError);
  EXPECT_EQ(Doc().DuplicateArt(*Named("a"), platform::kPlaceBelow, *Named("r"), &refused),
            platform::kOutOfMemoryError);
}

TEST_F(DocumentModelTest, SegmentsSetInOneGoAreCountedAndLimitedLikeAResize) {
  Art* path = Named("g1");
  const std::size_t before = Doc().SegmentTotal();
  // The horizontal coordinate repeats the index, so a single segment tells whether the order was
  // kept.
  const auto Segments = [](std::size_t count) {
    std::vector<Segment> segments(count);
    for (std::size_t i = 0; i < count; ++i) segments[i].anchor = {static_cast<float>(i), 7.0f};
    return segments;
  };
  ASSERT_EQ(Doc().SetPathSegments(*path, Segments(5)), kNoError);
  // g1 had two segments: five make three more, and the single one set afterwards makes one less
  // than at the start.
  EXPECT_EQ(Doc().SegmentTotal(), before + 3);
  EXPECT_EQ(path->path.segments[4].anchor.h, 4.0f);
  ASSERT_EQ(Doc().SetPathSegments(*path, Segments(1)), kNoError);
  EXPECT_EQ(Doc().SegmentTotal(), before - 1);
  EXPECT_EQ(Doc().SetPathSegments(*path, Segments(kMaxSegmentsPerPath + 1)), kBadParameterError);
  EXPECT_EQ(path->path.segments.size(), 1u);

  // Fill the document up to its segment limit; a path may then grow by what is left.
  while (Doc().SegmentTotal() + kMaxSegmentsPerPath <= kMaxSegmentsPerDocument) {
    Art* filler = nullptr;
    ASSERT_EQ(Doc().NewArt(platform::kArtTypePath, platform::kPlaceBelow, *Named("r"), &filler), kNoError);
    ASSERT_EQ(Doc().ResizePath(*filler, kMaxSegmentsPerPath), kNoError);
  }
  // The loop ends when another full path no longer fits, so what is left is less than one path's
  // limit.
  const std::size_t left = kMaxSegmentsPerDocument - Doc().SegmentTotal();
  // The path already has one segment in the total, so it may grow to left + 1. One more would pass
  // the document's limit, and the refusal must leave the path with its one segment.
  EXPECT_EQ(Doc().SetPathSegments(*path, Segments(left + 2)), platform::kOutOfMemoryError);
  EXPECT_EQ(path->path.segments.size(), 1u);
  EXPECT_EQ(Doc().SetPathSegments(*path, Segments(left + 1)), kNoError);
  EXPECT_EQ(Doc().SegmentTotal(), kMaxSegmentsPerDocument);
}

}  // namespace
}  // namespace zelta::host
