// The document suites through the C tables the plug-in gets: answers over a loaded
// document, coordinates relative to the ruler origin, refused handles, and the call gate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/document/document_snapshot.h"
#include "platform/error_codes.h"
#include "tests/document/document_fixture.h"

namespace zelta::host {
namespace {

using platform::ArtHandle;
using platform::kBadParameterError;
using platform::kNoError;

// Calls the suites through their function tables, as a plug-in does, and compares the answers with
// the Document behind them. The fixture opens this document for each test, and art found by Named
// is passed on as a handle, since a handle is the address of the art. The ruler origin is
// deliberately not zero, so suite coordinates and stored ones differ. The objects cover what the
// tests ask for: a painted and closed path, a clipped group, hidden art, and a layer neither
// visible nor editable. Tests that expect no change compare snapshots taken before and after.
constexpr const char* kDocument = R"({
  "version": 1,
  "artboard": {"width": 600, "height": 400},
  "origin": [100, 50],
  "customColors": [{"name": "Ink", "kind": "process", "cyan": 1, "magenta": 0, "yellow": 0, "black": 0}],
  "gradients": [{"name": "Fade", "type": "radial", "stops": [
    {"ramp": 0, "midpoint": 40, "color": {"kind": "custom", "customColor": "Ink", "tint": 0.5}},
    {"ramp": 100, "color": {"kind": "grey", "grey": 1}}]}],
  "layers": [
    {"name": "front", "art": [
      {"kind": "path", "name": "square", "closed": true, "selected": true,
       "segments": [[100, 50], [200, 50], [200, 150], {"anchor": [100, 150], "in": [90, 140], "corner": true}],
       "style": {"fill": {"color": {"kind": "gradient", "gradient": "Fade", "origin": [150, 100],
                                    "angle": 30, "length": 50, "matrix": [1, 0, 0, 1, 120, 60]}},
                 "stroke": {"color": {"kind": "rgb", "red": 0, "green": 0, "blue": 1}, "width": 2}}},
      {"kind": "group", "name": "clip", "clipped": true, "art": [
        {"kind": "path", "name": "clipper", "hidden": true, "style": {"clip": true}},
        {"kind": "path", "name": "guide", "guide": true, "segments": [[0, 0], [10, 0]]}]}]},
    {"name": "back", "visible": false, "editable": false, "art": [
      {"kind": "path", "name": "hidden path", "hidden": true},
      {"kind": "text", "name": "words"}]}
  ]})";

class DocumentSuitesTest : public OpenDocumentTest {
 protected:
  // The session is reset first, then the document opened. A failed Open is a fatal failure, after
  // which gtest does not run the test body.
  void SetUp() override {
    OpenDocumentTest::SetUp();
    Open(kDocument);
  }

  // Short names for the tables. A call such as Arts().GetArtType(...) goes through the entry a
  // plug-in would use.
  static const platform::ArtSuite& Arts() { return ArtSuiteTable(); }
  static const platform::ArtSetSuite& Sets() { return ArtSetSuiteTable(); }
  static const platform::LayerSuite& Layers() { return LayerSuiteTable(); }
  static const platform::PathSuite& Paths() { return PathSuiteTable(); }
  static const platform::PathStyleSuite& Styles() { return PathStyleSuiteTable(); }
  static const platform::DocumentSuite& Documents() { return DocumentSuiteTable(); }
  static const platform::GradientSuite& Gradients() { return GradientSuiteTable(); }
  static const platform::GroupSuite& Groups() { return GroupSuiteTable(); }
  static const platform::CustomColorSuite& CustomColors() { return CustomColorSuiteTable(); }

  // Both handles of the segment lie on its anchor, so sides between such segments are straight.
  // Everything else, the corner flag included, is zero.
  static platform::PathSegment Segment(float x, float y) {
    platform::PathSegment segment{};
    segment.anchor = segment.in = segment.out = {x, y};
    return segment;
  }
};

TEST_F(DocumentSuitesTest, TheTreeIsWalkedLikeTheHostsLayersAndGroups) {
  std::int32_t count = 0;
  ASSERT_EQ(Layers().CountLayers(&count), kNoError);
  EXPECT_EQ(count, 2);
  platform::LayerHandle front = nullptr, back = nullptr;
  ASSERT_EQ(Layers().GetNthLayer(0, &front), kNoError);
  ASSERT_EQ(Layers().GetNthLayer(1, &back), kNoError);
  // The flags start at -1, which is neither of the expected answers, so a call that reports
  // success without writing anything is noticed.
  platform::HostBool visible = -1, editable = -1;
  EXPECT_EQ(Layers().GetLayerVisible(back, &visible), kNoError);
  EXPECT_EQ(Layers().GetLayerEditable(back, &editable), kNoError);
  EXPECT_EQ(visible, 0);
  EXPECT_EQ(editable, 0);
  // The layer was loaded as not editable, so the check on the document below shows that the setter
  // really changed it.
  ASSERT_EQ(Layers().SetLayerEditable(back, 1), kNoError);
  EXPECT_TRUE(Doc().LayerAt(1)->editable);

  ArtHandle art = nullptr, next = nullptr, child = nullptr, parent = nullptr, prior = nullptr;
  ASSERT_EQ(Arts().GetFirstArtOfLayer(front, &art), kNoError);
  EXPECT_EQ(art, Named("square"));
  ASSERT_EQ(Arts().GetArtSibling(art, &next), kNoError);
  EXPECT_EQ(next, Named("clip"));
  ASSERT_EQ(Arts().GetArtFirstChild(next, &child), kNoError);
  EXPECT_EQ(child, Named("clipper"));
  ASSERT_EQ(Arts().GetArtParent(child, &parent), kNoError);
  EXPECT_EQ(parent, next);
  ASSERT_EQ(Arts().GetArtPriorSibling(next, &prior), kNoError);
  EXPECT_EQ(prior, art);
  // Ends of the links answer null, not an error.
  ASSERT_EQ(Arts().GetArtSibling(next, &next), kNoError);
  // The call above took next as input and output at once. Here and in the two checks that follow,
  // the variable held a live handle before, so null proves that the answer was written.
  EXPECT_EQ(next, nullptr);
  ASSERT_EQ(Arts().GetArtParent(art, &parent), kNoError);
  EXPECT_EQ(parent, nullptr);
  ASSERT_EQ(Arts().GetArtFirstChild(art, &child), kNoError);
  EXPECT_EQ(child, nullptr);
  platform::LayerHandle layer = nullptr;
  // Art at the top of a layer has a null parent, so the layer has to be asked for separately.
  ASSERT_EQ(Arts().GetLayerOfArt(Named("words"), &layer), kNoError);
  EXPECT_EQ(layer, back);
  std::int16_t type = -1;
  ASSERT_EQ(Arts().GetArtType(Named("words"), &type), kNoError);
  EXPECT_EQ(type, platform::kArtTypeText);
  platform::HostBool clipped = 0;
  ASSERT_EQ(Groups().GetGroupClipped(Named("clip"), &clipped), kNoError);
  EXPECT_EQ(clipped, 1);
  platform::HostBool guide = 0;
  ASSERT_EQ(Paths().GetPathGuide(Named("guide"), &guide), kNoError);
  EXPECT_EQ(guide, 1);
}

TEST_F(DocumentSuitesTest, CoordinatesAreRelativeToTheRulerOrigin) {
  platform::HostPoint origin{};
  ASSERT_EQ(Documents().GetDocumentOrigin(&origin), kNoError);
  EXPECT_EQ(origin.h, 100);
  EXPECT_EQ(origin.v, 50);
  platform::PathSegment segments[4];
  ASSERT_EQ(Paths().GetPathSegments(Named("square"), 0, 4, segments), kNoError);
  // Stored is [100, 50]; less the ruler origin of (100, 50) this gives 0, 0.
  EXPECT_EQ(segments[0].anchor.h, 0);
  EXPECT_EQ(segments[0].anchor.v, 0);
  // The handles are shifted like the anchors: 90 - 100 = -10.
  EXPECT_EQ(segments[3].in.h, -10);
  EXPECT_EQ(segments[3].corner, 1);
  platform::HostRect bounds{};
  ASSERT_EQ(Arts().GetArtBounds(Named("square"), &bounds), kNoError);
  // The last side bulges left of its anchors (its curve reaches x = 99.3573), and the
  // stroke adds half its width.
  EXPECT_NEAR(bounds.left, -0.6427f - 1, 1e-4f);
  // The anchors span 50 to 150 vertically. Less the origin's 50, and widened by half the stroke
  // width of 2, this gives -1 to 101. The top is the larger number, so the vertical axis points
  // up.
  EXPECT_EQ(bounds.top, 101);
  // 200 - 100 + 1: the right side is straight, so only the stroke is added.
  EXPECT_EQ(bounds.right, 101);
  EXPECT_EQ(bounds.bottom, -1);
  platform::PathStyle style{};
  ASSERT_EQ(Styles().GetPathStyle(Named("square"), &style), kNoError);
  // The origin of the gradient is a point on the page and moves with the ruler: 150 - 100 = 50.
  EXPECT_EQ(style.fill.color.value.gradient.origin.h, 50);
  // Of the matrix the translation is shifted as well: 120 - 100 = 20 and 60 - 50 = 10.
  EXPECT_EQ(style.fill.color.value.gradient.matrix.tx, 20);
  EXPECT_EQ(style.fill.color.value.gradient.matrix.ty, 10);

  // The origin passed in is itself not relative to the one in force. From (100, 50), setting (0,
  // 0) makes the reads below return the stored numbers.
  const platform::HostPoint pageOrigin{0, 0};
  ASSERT_EQ(Documents().SetDocumentOrigin(&pageOrigin), kNoError);
  // Reads one segment from index 1 of the path; it arrives in the first place of the output array.
  ASSERT_EQ(Paths().GetPathSegments(Named("square"), 1, 1, segments), kNoError);
  EXPECT_EQ(segments[0].anchor.h, 200);
  EXPECT_EQ(segments[0].anchor.v, 50);

  // Coordinates written are taken relative to the origin, too.
  const platform::HostPoint shifted{-20, 30};
  ASSERT_EQ(Documents().SetDocumentOrigin(&shifted), kNoError);
  const platform::PathSegment written = Segment(5, 5);
  ASSERT_EQ(Paths().SetPathSegments(Named("square"), 0, 1, &written), kNoError);
  // The origin is added on the way in: 5 - 20 = -15 and 5 + 30 = 35.
  EXPECT_EQ(Named("square")->path.segments[0].anchor.h, -15);
  EXPECT_EQ(Named("square")->path.segments[0].anchor.v, 35);
}

TEST_F(DocumentSuitesTest, AnExportsOriginDanceLeavesTheDocumentAsItWas) {
  const DocumentSnapshot before = TakeSnapshot(Doc());
  platform::HostBool modified = -1;
  ASSERT_EQ(Documents().GetDocumentModified(&modified), kNoError);
  // A document that was only loaded does not count as modified.
  EXPECT_EQ(modified, 0);
  platform::HostPoint saved{};
  platform::DocumentSetup setup{};
  ASSERT_EQ(Documents().GetDocumentOrigin(&saved), kNoError);
  ASSERT_EQ(Documents().GetDocumentSetup(&setup), kNoError);
  EXPECT_EQ(setup.width, 600);
  EXPECT_EQ(setup.height, 400);
  const platform::HostPoint zero{0, 0};
  // With a zero origin, reading and writing shift nothing, so what is read below goes back as the
  // same numbers.
  ASSERT_EQ(Documents().SetDocumentOrigin(&zero), kNoError);
  platform::PathStyle style{};
  ASSERT_EQ(Styles().GetPathStyle(Named("square"), &style), kNoError);
  ASSERT_EQ(Styles().SetPathStyle(Named("square"), &style), kNoError);
  platform::PathSegment segments[4];
  ASSERT_EQ(Paths().GetPathSegments(Named("square"), 0, 4, segments), kNoError);
  ASSERT_EQ(Paths().SetPathSegments(Named("square"), 0, 4, segments), kNoError);
  ASSERT_EQ(Documents().SetDocumentOrigin(&saved), kNoError);
  // The style and all four segments were written back and the origin restored, and the snapshots
  // must not differ in anything they hold.
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(Doc())), "");
  ASSERT_EQ(Documents().GetDocumentModified(&modified), kNoError);
  // The flag records that setters were called, not whether the content differs. It is no part of
  // the snapshot, which found no difference above.
  EXPECT_EQ(modified, 1);
}

TEST_F(DocumentSuitesTest, PaintHandlesLeadToGradientsAndCustomColours) {
  platform::PathStyle style{};
  ASSERT_EQ(Styles().GetPathStyle(Named("square"), &style), kNoError);
  EXPECT_EQ(style.fillPaint, 1);
  ASSERT_EQ(style.fill.color.kind, platform::kColorGradient);
  // The kind tells which member of value applies, so it is asserted before the gradient member is
  // read. The reference points into the local style and holds as long as that does.
  const platform::GradientPaint& paint = style.fill.color.value.gradient;
  EXPECT_EQ(paint.angle, 30);
  EXPECT_EQ(paint.length, 50);
  EXPECT_EQ(style.strokePaint, 1);
  EXPECT_EQ(style.stroke.width, 2);
  EXPECT_EQ(style.stroke.color.value.rgb.blue, 1);

  std::int16_t type = -1, count = -1;
  // From here the handles are followed step by step: the paint names the gradient, a stop of the
  // gradient names the custom colour, and each is asked of its own suite.
  ASSERT_EQ(Gradients().GetGradientType(paint.gradient, &type), kNoError);
  ASSERT_EQ(Gradients().GetGradientStopCount(paint.gradient, &count), kNoError);
  EXPECT_EQ(type, platform::kGradientRadial);
  EXPECT_EQ(count, 2);
  platform::GradientStop stop{};
  ASSERT_EQ(Gradients().GetNthGradientStop(paint.gradient, 0, &stop), kNoError);
  EXPECT_EQ(stop.midPoint, 40);
  ASSERT_EQ(stop.color.kind, platform::kColorCustom);
  EXPECT_EQ(stop.color.value.custom.tint, 0.5f);
  platform::CustomColor ink{};
  ASSERT_EQ(CustomColors().GetCustomColor(stop.color.value.custom.color, &ink), kNoError);
  // What the JSON calls "process" is the four colour kind in the suite.
  EXPECT_EQ(ink.kind, platform::kCustomFourColor);
  EXPECT_EQ(ink.value.four.cyan, 1);
  // The gradient has two stops, so 2 is the first index past the end.
  EXPECT_EQ(Gradients().GetNthGradientStop(paint.gradient, 2, &stop), kBadParameterError);
  EXPECT_EQ(Gradients().GetNthGradientStop(paint.gradient, -1, &stop), kBadParameterError);
}

TEST_F(DocumentSuitesTest, StylesAreCheckedAndClampedOnTheWayIn) {
  platform::PathStyle style{};
  ASSERT_EQ(Styles().GetPathStyle(Named("clipper"), &style), kNoError);
  EXPECT_EQ(style.clip, 1);
  style.fillPaint = 1;
  style.fill.color.kind = platform::kColorThreeColor;
  // A component beyond 1 is accepted and stored as 1, just as the negative width below is stored
  // as 0. Out of range numbers of this sort are clamped, not refused.
  style.fill.color.value.rgb = {255.0f, 0.0f, 0.0f};
  style.stroke.width = -3;
  ASSERT_EQ(Styles().SetPathStyle(Named("clipper"), &style), kNoError);
  EXPECT_EQ(std::get<platform::ThreeColor>(Named("clipper")->style.fill).red, 1.0f);
  EXPECT_EQ(Named("clipper")->style.strokeWidth, 0.0f);

  // Taken after the accepted style, so that it is the state every refusal below must leave behind.
  const DocumentSnapshot accepted = TakeSnapshot(Doc());
  // Each case starts again from the good style, so a refusal cannot come from a value left over
  // from the case before.
  platform::PathStyle bad = style;
  bad.fill.color.kind = 6;
  EXPECT_EQ(Styles().SetPathStyle(Named("clipper"), &bad), kBadParameterError);
  bad = style;
  // NaN compares false with every bound, so clamping cannot bring it into range; it has to be
  // refused.
  bad.fill.color.value.rgb.green = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Styles().SetPathStyle(Named("clipper"), &bad), kBadParameterError);
  bad = style;
  // The fill of this style is still good and only the stroke is wrong. Storing the fill before
  // looking at the stroke would show in the snapshot at the end.
  bad.stroke.color.kind = platform::kColorGradient;
  int unknown = 0;
  bad.stroke.color.value.gradient = {};
  bad.stroke.color.value.gradient.gradient = reinterpret_cast<platform::GradientHandle>(&unknown);
  EXPECT_EQ(Styles().SetPathStyle(Named("clipper"), &bad), kBadParameterError);
  bad.stroke.color.value.gradient.gradient = nullptr;  // a gradient paint without a gradient
  // Far beyond the 800000 up to which coordinates are accepted.
  bad.stroke.color.value.gradient.origin = {1e6f, 0};
  EXPECT_EQ(Styles().SetPathStyle(Named("clipper"), &bad), kBadParameterError);
  // A refused style changes nothing.
  EXPECT_EQ(DescribeDifferences(accepted, TakeSnapshot(Doc())), "");
}

TEST_F(DocumentSuitesTest, SegmentsAreReadAndWrittenByIndexRange) {
  ArtHandle path = nullptr;
  ASSERT_EQ(Arts().NewArt(platform::kArtTypePath, platform::kPlaceInsideOnBottom, Named("clip"), &path),
            kNoError);
  std::int16_t count = -1;
  ASSERT_EQ(Paths().GetPathSegmentCount(path, &count), kNoError);
  EXPECT_EQ(count, 0);
  // One at a time at the end, as a mesh outline is written.
  for (std::int16_t i = 0; i < 3; ++i) {
    // The index equals the present count each time, which appends: the path grows from 0 to 3
    // segments at 0, 10 and 20.
    const platform::PathSegment segment = Segment(i * 10.0f, 1);
    ASSERT_EQ(Paths().SetPathSegments(path, i, 1, &segment), kNoError);
  }
  ASSERT_EQ(Paths().GetPathSegmentCount(path, &count), kNoError);
  EXPECT_EQ(count, 3);
  // With three segments, index 3 would append, but index 4 would leave a hole and is refused.
  const platform::PathSegment gap = Segment(0, 0);
  EXPECT_EQ(Paths().SetPathSegments(path, 4, 1, &gap), kBadParameterError);
  platform::PathSegment nan = Segment(std::numeric_limits<float>::quiet_NaN(), 0);
  EXPECT_EQ(Paths().SetPathSegments(path, 0, 1, &nan), kBadParameterError);
  // Index 3 is a valid place to append, so it is the coordinate beyond 800000 that is refused.
  const platform::PathSegment far = Segment(0, 900000);
  EXPECT_EQ(Paths().SetPathSegments(path, 3, 1, &far), kBadParameterError);
  platform::PathSegment read[3];
  // Segments 1 to 3 are asked for, but the last index is 2. A range that runs over the end is
  // refused as a whole, not cut short.
  EXPECT_EQ(Paths().GetPathSegments(path, 1, 3, read), kBadParameterError);
  ASSERT_EQ(Paths().GetPathSegments(path, 1, 2, read), kNoError);
  EXPECT_EQ(read[0].anchor.h, 10);
  EXPECT_EQ(read[1].anchor.h, 20);
  EXPECT_EQ(Paths().GetPathSegments(path, -1, 1, read), kBadParameterError);

  // A longer count grows the path with segments at the origin.
  ASSERT_EQ(Paths().SetPathSegmentCount(path, 5), kNoError);
  ASSERT_EQ(Paths().GetPathSegments(path, 4, 1, read), kNoError);
  // The coordinates read are relative to the ruler, so zero means that the new segment lies at the
  // ruler origin and not in the corner of the page.
  EXPECT_EQ(read[0].anchor.h, 0);
  EXPECT_EQ(read[0].anchor.v, 0);
  EXPECT_EQ(Paths().SetPathSegmentCount(path, -1), kBadParameterError);
  const platform::PathSegment last = Segment(0, 0);
  // Start and count add up to 32768, one more than a 16 bit signed integer holds. Added in that
  // width, the sum would wrap to a negative number and slip below any upper limit.
  EXPECT_EQ(Paths().SetPathSegments(path, 32767, 1, &last), kBadParameterError);

  platform::HostBool closed = -1;
  ASSERT_EQ(Paths().SetPathClosed(path, 1), kNoError);
  ASSERT_EQ(Paths().GetPathClosed(path, &closed), kNoError);
  EXPECT_EQ(closed, 1);
}

TEST_F(DocumentSuitesTest, ArtIsMadeCopiedAndDisposedThroughTheSuite) {
  const DocumentSnapshot before = TakeSnapshot(Doc());
  const ArtHandle clip = Named("clip");
  const ArtHandle clipper = Named("clipper");
  ArtHandle copy = nullptr;
  ASSERT_EQ(Arts().DuplicateArt(clip, platform::kPlaceAbove, clip, &copy), kNoError);
  ArtHandle prior = nullptr;
  ASSERT_EQ(Arts().GetArtPriorSibling(clip, &prior), kNoError);
  EXPECT_EQ(prior, copy);
  ArtHandle child = nullptr;
  ASSERT_EQ(Arts().GetArtFirstChild(copy, &child), kNoError);
  EXPECT_NE(child, clipper);
  // ValidArt answers with 1 or 0 instead of an error code, so it can be asked about any handle.
  EXPECT_EQ(Arts().ValidArt(copy), 1);
  EXPECT_EQ(Arts().ValidArt(child), 1);
  ASSERT_EQ(Arts().DisposeArt(copy), kNoError);
  EXPECT_EQ(Arts().ValidArt(copy), 0);
  // The child goes with its group, although only the group was disposed.
  EXPECT_EQ(Arts().ValidArt(child), 0);
  // Disposing a second time is refused as a bad handle.
  EXPECT_EQ(Arts().DisposeArt(copy), kBadParameterError);
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(Doc())), "");

  ArtHandle made = nullptr;
  EXPECT_EQ(Arts().NewArt(platform::kArtTypeGroup, platform::kPlaceInsideOnTop, Named("square"), &made),
            kBadParameterError);
  // square is a path and can hold nothing; the refusal leaves made untouched.
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(Arts().NewArt(platform::kArtTypeGroup, platform::kPlaceAbove, nullptr, &made),
            kBadParameterError);
}

// Code 1 makes the new art the reference's previous sibling, code 3 the reference group's
// first child: the pair the complex-object pass builds its clip groups with.
TEST_F(DocumentSuitesTest, PlacementCodesOneAndThreePutArtAboveAndFirstInside) {
  const ArtHandle square = Named("square");
  const ArtHandle clip = Named("clip");
  const ArtHandle clipper = Named("clipper");
  ArtHandle group = nullptr, raster = nullptr, path = nullptr, copy = nullptr, link = nullptr;
  ASSERT_EQ(Arts().NewArt(platform::kArtTypeGroup, platform::kPlaceAbove, clip, &group), kNoError);
  ASSERT_EQ(Arts().GetArtPriorSibling(clip, &link), kNoError);
  EXPECT_EQ(link, group);
  // The new group has moved in between: square, group, clip.
  ASSERT_EQ(Arts().GetArtPriorSibling(group, &link), kNoError);
  EXPECT_EQ(link, square);
  ASSERT_EQ(Arts().NewArt(platform::kArtTypeRaster, platform::kPlaceInsideOnTop, group, &raster), kNoError);
  // Made after the raster but placed on top as well, the path becomes the first child and the
  // raster its next sibling.
  ASSERT_EQ(Arts().NewArt(platform::kArtTypePath, platform::kPlaceInsideOnTop, group, &path), kNoError);
  ASSERT_EQ(Arts().GetArtFirstChild(group, &link), kNoError);
  EXPECT_EQ(link, path);
  ASSERT_EQ(Arts().GetArtSibling(path, &link), kNoError);
  EXPECT_EQ(link, raster);
  ASSERT_EQ(Arts().GetArtParent(raster, &link), kNoError);
  EXPECT_EQ(link, group);
  // A duplicate goes to the same places, deep.
  ASSERT_EQ(Arts().DuplicateArt(clip, platform::kPlaceInsideOnTop, group, &copy), kNoError);
  ASSERT_EQ(Arts().GetArtFirstChild(group, &link), kNoError);
  // On top counts for copies too: the duplicate now comes before the path and the raster.
  EXPECT_EQ(link, copy);
  ASSERT_EQ(Arts().GetArtFirstChild(copy, &link), kNoError);
  // The name came along with the copy, so only the different handle tells it from the original.
  EXPECT_EQ(Doc().FindArt(link)->name, "clipper");
  EXPECT_NE(link, clipper);
  // square is the first art of its layer, so a copy above it must also become what the layer gives
  // as its first art.
  ASSERT_EQ(Arts().DuplicateArt(square, platform::kPlaceAbove, square, &copy), kNoError);
  platform::LayerHandle front = nullptr;
  ASSERT_EQ(Layers().GetNthLayer(0, &front), kNoError);
  ASSERT_EQ(Arts().GetFirstArtOfLayer(front, &link), kNoError);
  EXPECT_EQ(link, copy);
  // Disposing the group takes what it holds; the handles are invalid, not dangling.
  ASSERT_EQ(Arts().DisposeArt(group), kNoError);
  // By now copy names the duplicate of square, which lies outside the group and is therefore not
  // in this list.
  for (ArtHandle gone : {group, raster, path}) {
    EXPECT_EQ(Arts().ValidArt(gone), 0);
    EXPECT_EQ(Arts().GetArtSibling(gone, &link), kBadParameterError);
  }
  ASSERT_EQ(Arts().GetArtPriorSibling(clip, &link), kNoError);
  // With the group gone, clip follows square directly again. The duplicate of square lies above
  // square and does not come between them.
  EXPECT_EQ(link, square);

  // The layer's editable flag, made editable and back.
  platform::LayerHandle back = nullptr;
  ASSERT_EQ(Layers().GetNthLayer(1, &back), kNoError);
  platform::HostBool editable = -1;
  ASSERT_EQ(Layers().SetLayerEditable(back, 1), kNoError);
  ASSERT_EQ(Layers().GetLayerEditable(back, &editable), kNoError);
  EXPECT_EQ(editable, 1);
  ASSERT_EQ(Layers().SetLayerEditable(back, 0), kNoError);
  ASSERT_EQ(Layers().GetLayerEditable(back, &editable), kNoError);
  EXPECT_EQ(editable, 0);
}

TEST_F(DocumentSuitesTest, AttributesAreReadAndWrittenUnderAMask) {
  std::int32_t attributes = -1;
  // The second argument is the mask. square is selected and not hidden, so of the two bits asked
  // for only the selected bit comes back.
  ASSERT_EQ(Arts().GetArtUserAttributes(Named("square"), platform::kArtSelected | platform::kArtHidden,
                                        &attributes),
            kNoError);
  EXPECT_EQ(attributes, platform::kArtSelected);
  ASSERT_EQ(Arts().SetArtUserAttributes(Named("square"), platform::kArtLocked | platform::kArtSelected,
                                        platform::kArtLocked | platform::kArtHidden),
            kNoError);
  // The mask names locked and selected: locked is set, selected is cleared because the new value
  // lacks it, and hidden is ignored because the mask lacks it.
  EXPECT_EQ(Named("square")->attributes, platform::kArtLocked);
  // Bits the host does not keep are not stored.
  ASSERT_EQ(Arts().SetArtUserAttributes(Named("square"), -1, 0x10 | platform::kArtHidden), kNoError);
  // The mask of all bits also cleared the locked bit from before, and only the hidden bit of the
  // new value was kept.
  EXPECT_EQ(Named("square")->attributes, platform::kArtHidden);
}

TEST_F(DocumentSuitesTest, ArtSetsMatchTypeAndAttributesInDocumentOrder) {
  platform::ArtSetHandle set = nullptr;
  ASSERT_EQ(Sets().NewArtSet(&set), kNoError);
  // A criterion is a type, a mask and the values wanted under that mask. Here that means paths
  // whose hidden bit is 0, which leaves square and guide.
  const platform::ArtCriterion visiblePaths{platform::kArtTypePath, platform::kArtHidden, 0};
  ASSERT_EQ(Sets().MatchingArtSet(&visiblePaths, 1, set), kNoError);
  std::int32_t count = -1;
  ASSERT_EQ(Sets().CountArtSet(set, &count), kNoError);
  ASSERT_EQ(count, 2);
  ArtHandle member = nullptr;
  ASSERT_EQ(Sets().IndexArtSet(set, 0, &member), kNoError);
  EXPECT_EQ(member, Named("square"));
  ASSERT_EQ(Sets().IndexArtSet(set, 1, &member), kNoError);
  EXPECT_EQ(member, Named("guide"));
  EXPECT_EQ(Sets().IndexArtSet(set, 2, &member), kBadParameterError);

  // Several criteria: any of them; the set is filled anew.
  const platform::ArtCriterion either[2] = {
      {platform::kArtTypeText, 0, 0},
      {platform::kArtTypePath, platform::kArtHidden | platform::kArtLocked, platform::kArtHidden}};
  ASSERT_EQ(Sets().MatchingArtSet(either, 2, set), kNoError);
  ASSERT_EQ(Sets().CountArtSet(set, &count), kNoError);
  // Five would mean that the two members of the first match were still in the set.
  EXPECT_EQ(count, 3);  // clipper, hidden path, words
  ASSERT_EQ(Sets().IndexArtSet(set, 2, &member), kNoError);
  // words comes last although its criterion is the first one: the document decides the order, not
  // the list of criteria.
  EXPECT_EQ(member, Named("words"));
  // A match without any criterion is refused instead of giving an empty set.
  EXPECT_EQ(Sets().MatchingArtSet(either, 0, set), kBadParameterError);

  // Disposing sets the caller's variable to null, so the old handle is copied here to be tried
  // afterwards.
  platform::ArtSetHandle disposed = set;
  ASSERT_EQ(Sets().DisposeArtSet(&set), kNoError);
  EXPECT_EQ(set, nullptr);
  EXPECT_EQ(Sets().CountArtSet(disposed, &count), kBadParameterError);
  EXPECT_EQ(Sets().DisposeArtSet(&disposed), kBadParameterError);
}

TEST_F(DocumentSuitesTest, BadHandlesAreAnsweredNeverFollowed) {
  int unknown = 0;
  ArtHandle disposed = nullptr;
  ASSERT_EQ(Arts().NewArt(platform::kArtTypePath, platform::kPlaceAbove, Named("square"), &disposed),
            kNoError);
  ASSERT_EQ(Arts().DisposeArt(disposed), kNoError);
  const ArtHandle group = Named("clip");  // a live handle of the wrong kind for paths
  // The three ways a handle can be bad: null, an address that never was art, and art that has been
  // disposed. None of them may be read through.
  const std::vector<ArtHandle> badArt = {nullptr, reinterpret_cast<ArtHandle>(&unknown), disposed};
  std::int16_t type = 0;
  std::int32_t attributes = 0;
  platform::HostRect bounds{};
  platform::HostBool flag = 0;
  platform::PathStyle style{};
  platform::PathSegment segment = Segment(0, 0);
  ArtHandle out = nullptr;
  platform::LayerHandle layer = nullptr;
  for (ArtHandle art : badArt) {
    EXPECT_EQ(Arts().GetArtType(art, &type), kBadParameterError);
    EXPECT_EQ(Arts().GetArtSibling(art, &out), kBadParameterError);
    EXPECT_EQ(Arts().GetArtFirstChild(art, &out), kBadParameterError);
    EXPECT_EQ(Arts().GetLayerOfArt(art, &layer), kBadParameterError);
    EXPECT_EQ(Arts().GetArtUserAttributes(art, 7, &attributes), kBadParameterError);
    EXPECT_EQ(Arts().SetArtUserAttributes(art, 7, 0), kBadParameterError);
    EXPECT_EQ(Arts().GetArtBounds(art, &bounds), kBadParameterError);
    EXPECT_EQ(Arts().GetArtRotatedBounds(art, 1.0f, 0, &bounds), kBadParameterError);
    EXPECT_EQ(Arts().DisposeArt(art), kBadParameterError);
    // The reference art is good here, so the refusal is due to the source handle.
    EXPECT_EQ(Arts().DuplicateArt(art, platform::kPlaceAbove, Named("square"), &out), kBadParameterError);
    EXPECT_EQ(Arts().ValidArt(art), 0);
    EXPECT_EQ(Groups().GetGroupClipped(art, &flag), kBadParameterError);
    EXPECT_EQ(Paths().GetPathClosed(art, &flag), kBadParameterError);
    EXPECT_EQ(Paths().SetPathSegments(art, 0, 1, &segment), kBadParameterError);
    EXPECT_EQ(Styles().GetPathStyle(art, &style), kBadParameterError);
  }
  // The group is live, so a lookup finds it; the path suites have to check its type besides.
  EXPECT_EQ(Paths().GetPathSegmentCount(group, &type), kBadParameterError);
  EXPECT_EQ(Styles().SetPathStyle(group, &style), kBadParameterError);
  EXPECT_EQ(Groups().SetGroupClipped(Named("square"), 1), kBadParameterError);
  // The art is valid, and only the last argument differs from the call in the loop, so it is this
  // value that is refused.
  EXPECT_EQ(Arts().GetArtRotatedBounds(Named("square"), 1.0f, 1, &bounds), kBadParameterError);

  const auto badLayer = reinterpret_cast<platform::LayerHandle>(&unknown);
  for (platform::LayerHandle l : {platform::LayerHandle{}, badLayer}) {
    EXPECT_EQ(Arts().GetFirstArtOfLayer(l, &out), kBadParameterError);
    EXPECT_EQ(Layers().GetLayerVisible(l, &flag), kBadParameterError);
    EXPECT_EQ(Layers().SetLayerEditable(l, 1), kBadParameterError);
  }
  // There are two layers, so 2 is the first index past the end.
  EXPECT_EQ(Layers().GetNthLayer(2, &layer), kBadParameterError);
  EXPECT_EQ(Layers().GetNthLayer(-1, &layer), kBadParameterError);
  std::int16_t count = 0;
  platform::CustomColor color{};
  EXPECT_EQ(Gradients().GetGradientStopCount(reinterpret_cast<platform::GradientHandle>(&unknown), &count),
            kBadParameterError);
  EXPECT_EQ(Gradients().GetGradientType(nullptr, &count), kBadParameterError);
  EXPECT_EQ(CustomColors().GetCustomColor(nullptr, &color), kBadParameterError);
  // attributes only serves as a place of the right type for the count.
  EXPECT_EQ(Sets().CountArtSet(reinterpret_cast<platform::ArtSetHandle>(&unknown), &attributes),
            kBadParameterError);
  // Missing output places.
  EXPECT_EQ(Arts().GetArtType(Named("square"), nullptr), kBadParameterError);
  EXPECT_EQ(Documents().GetDocumentOrigin(nullptr), kBadParameterError);
  EXPECT_EQ(Documents().SetDocumentOrigin(nullptr), kBadParameterError);
  // A good pointer to a point too far out: the origin has a limit like any other coordinate.
  const platform::HostPoint farAway{0, 1e7f};
  EXPECT_EQ(Documents().SetDocumentOrigin(&farAway), kBadParameterError);
}

TEST_F(DocumentSuitesTest, TheGateCanFailAnyCallAndTheDocumentStaysAsItWas) {
  const DocumentSnapshot before = TakeSnapshot(Doc());
  // The number counts the calls from here on: the first passes and the second fails with the given
  // code.
  Session().ArmFault(2, platform::kOutOfMemoryError);
  std::int16_t type = -1;
  EXPECT_EQ(Arts().GetArtType(Named("square"), &type), kNoError);
  // Without the fault this would hide square. The snapshot below shows that the call fails before
  // it writes.
  EXPECT_EQ(Arts().SetArtUserAttributes(Named("square"), platform::kArtHidden, platform::kArtHidden),
            platform::kOutOfMemoryError);
  // The gate names the operation as the suite's name and the function's, joined by a slash.
  EXPECT_EQ(Session().Gate().FaultedOperation(), "AI Art Suite/SetArtUserAttributes");
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(Doc())), "");

  // A fault that has struck is spent, so each further failure is armed anew.
  Session().ArmFault(1, platform::kCantHappenError);
  platform::HostPoint origin{};
  EXPECT_EQ(Documents().GetDocumentOrigin(&origin), platform::kCantHappenError);
  Session().ArmFault(1, platform::kUserCanceledError);
  float rgb[3] = {};
  const float grey = 0.5f;
  // Colour conversion does not touch the document, yet its calls pass the same gate.
  EXPECT_EQ(ColorConversionSuiteTable().ConvertSampleColor(platform::kColorSpaceGrey, &grey,
                                                           platform::kColorSpaceRgb, rgb, nullptr),
            platform::kUserCanceledError);
  // GetArtType was called once in this test, and arming further faults did not clear the count.
  // Named looks into the document directly and adds nothing to it.
  EXPECT_EQ(Session().Gate().OperationCount(platform::kArtSuiteName, "GetArtType"), 1u);
}

TEST_F(DocumentSuitesTest, WithoutAnOpenDocumentTheSuitesSaySo) {
  // From here on the test must not use Doc() or Named, which dereference the current document.
  Session().CloseDocument();
  std::int32_t count = 0;
  EXPECT_EQ(Layers().CountLayers(&count), platform::kCantHappenError);
  // ValidArt has no error code to return, so without a document it simply answers 0.
  EXPECT_EQ(Arts().ValidArt(nullptr), 0);
  // An ASSERT, because back() on an empty list would be undefined behaviour.
  ASSERT_FALSE(Session().Diagnostics().empty());
  // The last entry still names CountLayers although ValidArt was called after it, so that question
  // left no message of its own at the end.
  EXPECT_NE(Session().Diagnostics().back().find("CountLayers"), std::string::npos);
}

}  // namespace
}  // namespace zelta::host
