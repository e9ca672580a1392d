// The Rasterize suite with the renderer's service installed: raster art of an art set at a
// resolution over bounds relative to the ruler origin, placed as asked, with progress and
// cancelling; and the bounds of an art set.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "host/core/host_session.h"
#include "host/document/library_services.h"
#include "host/core/suite_tables.h"
#include "host/render/rasterize_service.h"
#include "platform/error_codes.h"
#include "tests/render/art_building.h"

namespace zelta::host::testing {
namespace {

using platform::HostRect;

// The defaulted comparison lets a whole sequence of calls be checked with one EXPECT_EQ.
struct ProgressCall {
  std::int32_t current;
  std::int32_t total;
  friend bool operator==(const ProgressCall&, const ProgressCall&) = default;
};

// Kept at namespace scope because the progress callback receives only two numbers and no pointer
// to the test.
std::vector<ProgressCall> progressCalls;
std::size_t cancelAtCall = 0;  // 1-based; 0: never

// Answers 0 to cancel and 1 to go on. The call is recorded before the comparison, so cancelAtCall
// = 1 stops at the very first report, and 0 never matches a size of at least 1.
platform::HostBool ZELTA_CALL RecordProgress(std::int32_t current, std::int32_t total) {
  progressCalls.push_back({current, total});
  return progressCalls.size() == cancelAtCall ? 0 : 1;
}

class RasterizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One session serves all the tests here, so each starts and ends by resetting it.
    HostSession& session = HostSession::Instance();
    session.Reset();
    InstallRasterizeService();
    session.OpenDocument(std::make_unique<Document>());
    // The session has taken over the document; this plain pointer is good only until TearDown
    // closes it.
    document_ = session.CurrentDocument();
    layer_ = document_->AddLayer();
    ASSERT_EQ(document_->AppendArt(*layer_, platform::kArtTypeGroup, &group_), platform::kNoError);
    red_ = AppendRectangle(*document_, *group_, 10, 10, 30, 30, RgbOf(1, 0, 0));
    set_ = document_->NewArtSet();
    // The set refers to the square and not to its group, so the group can receive the raster
    // without the set changing.
    set_->members = {red_};
    // These outlive a test, so what an earlier one left behind must go.
    progressCalls.clear();
    cancelAtCall = 0;
  }
  void TearDown() override {
    HostSession::Instance().CloseDocument();
    HostSession::Instance().Reset();
  }

  static const platform::RasterizeSuite& Suite() { return RasterizeSuiteTable(); }

  // Calls the suite with the fixture's art set and RecordProgress, and hands the result back as
  // art instead of a handle. Type 0 is the RGB raster that the other tests ask for.
  platform::HostError Rasterize(float dpi, const HostRect& bounds, std::int16_t placement, Art* reference,
                                Art** raster, std::int32_t type = 0) {
    const platform::RasterizeSettings settings{type, dpi, 4, 0};
    platform::ArtHandle made = nullptr;
    // Looked up among the document's art, so a handle to something no longer there would come out
    // null and fail the check below.
    const platform::HostError result =
        Suite().Rasterize(set_, &settings, &bounds, placement, reference, &made, RecordProgress);
    *raster = document_->FindArt(made);
    EXPECT_EQ(*raster == nullptr, made == nullptr) << "the raster handed out is live art";
    return result;
  }

  // Walks the whole document, so a raster left behind anywhere is found and not just one beside
  // the reference art.
  std::size_t RasterCount() const {
    std::size_t count = 0;
    for (Art* art = document_->FirstInDocumentOrder(); art != nullptr; art = document_->NextInDocumentOrder(*art))
      count += art->type == platform::kArtTypeRaster ? 1 : 0;
    return count;
  }

  Document* document_ = nullptr;
  Layer* layer_ = nullptr;
  Art* group_ = nullptr;
  Art* red_ = nullptr;
  ArtSet* set_ = nullptr;
};

// The RGB of the raster's pixel that covers page (x, y).
std::array<int, 3> PixelOver(const Art& raster, double x, double y) {
  // The matrix stored with the art works in page coordinates, whereas GetRasterMatrix answers
  // relative to the ruler origin; x and y here must be page values.
  const platform::HostMatrix& m = raster.raster.matrix;
  // Inverts scale and offset only, which is enough for a raster that is not rotated or skewed.
  // With the 72 dpi raster from (10, 30), page (20, 20) is column (20 - 10) / 1 = 10 and row (20 -
  // 30) / -1 = 10.
  const int column = static_cast<int>(std::floor((x - m.tx) / m.a));
  const int row = static_cast<int>(std::floor((y - m.ty) / m.d));
  const RasterImage& image = *raster.raster.image;
  // -1 is no channel value, so a point outside the raster can never pass for a colour.
  if (column < 0 || row < 0 || column >= image.width || row >= image.height) return {-1, -1, -1};
  const std::uint8_t* p = image.Row(row) + column * 3;
  return {p[0], p[1], p[2]};
}

TEST_F(RasterizeTest, TheRasterCoversTheBoundsAtTheResolutionWherePlaced) {
  const struct {
    const char* label;
    float dpi;
    platform::HostPoint origin;
    HostRect bounds;  // relative to the origin
    std::int16_t placement;
    // Points times dpi / 72, rounded up: 20 points at 300 dpi make 83.3, so 84; 40 x 30 points at
    // 150 dpi make 83.3 x 62.5, so 84 x 63; 60 x 40 points at 36 dpi make exactly 30 x 20.
    std::int32_t width, height;
  } cases[] = {
      {"72 dpi, one pixel a point", 72.0f, {0, 0}, {10, 30, 30, 10}, platform::kPlaceAbove, 20, 20},
      {"300 dpi, sides rounded up", 300.0f, {0, 0}, {10, 30, 30, 10}, platform::kPlaceAbove, 84, 84},
      {"150 dpi with the origin moved", 150.0f, {100, 50}, {-95, -15, -55, -45}, platform::kPlaceInsideOnTop, 84, 63},
      {"36 dpi, wider than high", 36.0f, {-20, 0}, {20, 40, 80, 0}, platform::kPlaceInsideOnTop, 30, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Set before the call because the bounds are read against it: with the origin at (100, 50),
    // left -95 and top -15 mean page (5, 35).
    document_->SetOrigin(c.origin);
    // Placing above needs a sibling to go over, placing inside needs a container.
    Art* reference = c.placement == platform::kPlaceAbove ? red_ : group_;
    Art* raster = nullptr;
    ASSERT_EQ(Rasterize(c.dpi, c.bounds, c.placement, reference, &raster), platform::kNoError);
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->raster.image->colors, RasterColors::kRgb);
    EXPECT_EQ(raster->raster.image->width, c.width);
    EXPECT_EQ(raster->raster.image->height, c.height);
    if (c.placement == platform::kPlaceAbove) {
      // Siblings are linked from top to bottom, so the art above red_ is the one whose next is
      // red_.
      EXPECT_EQ(raster->next, red_);
      EXPECT_EQ(raster->parent, group_);
    } else {
      EXPECT_EQ(group_->firstChild, raster);
    }

    // The matrix, as the raster suite reports it, takes the pixels exactly onto the bounds.
    platform::HostMatrix m{};
    ASSERT_EQ(RasterSuiteTable().GetRasterMatrix(raster, &m), platform::kNoError);
    EXPECT_FLOAT_EQ(m.tx, c.bounds.left);
    EXPECT_FLOAT_EQ(m.ty, c.bounds.top);
    // Rounding up makes pixels slightly narrower instead of widening the raster: 20 points over 84
    // columns are 0.238 points each, not the 0.24 of an exact 300 dpi.
    EXPECT_FLOAT_EQ(m.a * c.width, c.bounds.right - c.bounds.left);
    // Rows run down while page y runs up, hence the minus sign.
    EXPECT_FLOAT_EQ(-m.d * c.height, c.bounds.top - c.bounds.bottom);
    EXPECT_EQ(m.b, 0.0f);
    EXPECT_EQ(m.c, 0.0f);

    // The square is red where it is, white around it.
    EXPECT_EQ(PixelOver(*raster, 20, 20), (std::array<int, 3>{255, 0, 0}));
    const double leftEdge = c.origin.h + c.bounds.left;
    // The red square starts at page x = 10, so only rasters starting well to its left have white
    // to probe; that is the last two cases, which start at 5 and 0.
    if (leftEdge < 8) {
      EXPECT_EQ(PixelOver(*raster, leftEdge + 1, 20), (std::array<int, 3>{255, 255, 255}));
    }

    // The plug-in reads the record and writes it back unchanged.
    platform::RasterRecord record{};
    ASSERT_EQ(RasterSuiteTable().GetRasterInfo(raster, &record), platform::kNoError);
    EXPECT_EQ(record.bounds.right, c.width);
    EXPECT_EQ(record.bounds.bottom, c.height);
    EXPECT_EQ(record.bitsPerPixel, 24);
    EXPECT_EQ(RasterSuiteTable().SetRasterInfo(raster, &record), platform::kNoError);
    // Removed so that the next case again finds the square alone in its group.
    document_->DisposeArt(*raster);
  }
}

TEST_F(RasterizeTest, ProgressIsReportedPerBandAndCancellingLeavesNoRaster) {
  // 600 rows at 72 dpi: bands from rows 0, 256 and 512, then the end.
  const HostRect bounds{0, 600, 40, 0};
  Art* raster = nullptr;
  ASSERT_EQ(Rasterize(72.0f, bounds, platform::kPlaceAbove, red_, &raster), platform::kNoError);
  EXPECT_EQ(progressCalls, (std::vector<ProgressCall>{{0, 600}, {256, 600}, {512, 600}, {600, 600}}));
  document_->DisposeArt(*raster);

  // Call 4 is the closing report of 600 out of 600, so even a raster whose rows are all drawn is
  // dropped when the answer is to cancel.
  for (std::size_t stopAt : {1u, 2u, 4u}) {
    SCOPED_TRACE(stopAt);
    // RecordProgress compares the length of this list with cancelAtCall, so the count has to start
    // again from zero.
    progressCalls.clear();
    cancelAtCall = stopAt;
    const std::size_t artBefore = document_->ArtCount();
    EXPECT_EQ(Rasterize(72.0f, bounds, platform::kPlaceAbove, red_, &raster), platform::kUserCanceledError);
    EXPECT_EQ(raster, nullptr);
    EXPECT_EQ(progressCalls.size(), stopAt) << "no further work after the answer";
    EXPECT_EQ(document_->ArtCount(), artBefore);
    EXPECT_EQ(RasterCount(), 0u);
  }
}

TEST_F(RasterizeTest, RefusedRequestsMakeNoRaster) {
  // Comparisons with NaN are false, so a check that only refuses values of zero or less would let
  // it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const HostRect square{10, 30, 30, 10};
  const struct {
    const char* label;
    float dpi;
    std::int32_t type;
    HostRect bounds;
    std::int16_t placement;
    // Every refusal but one is a bad parameter. At 30000 dpi the 20 point square is valid but
    // needs 8334 x 8334 pixels, over 200 million bytes at three a pixel, and is answered as lack
    // of memory.
    platform::HostError expected;
  } cases[] = {
      {"no resolution", 0.0f, 0, square, platform::kPlaceAbove, platform::kBadParameterError},
      {"a negative resolution", -72.0f, 0, square, platform::kPlaceAbove, platform::kBadParameterError},
      {"a resolution that is no number", nan, 0, square, platform::kPlaceAbove, platform::kBadParameterError},
      {"a type other than RGB", 72.0f, 1, square, platform::kPlaceAbove, platform::kBadParameterError},
      {"right of left", 72.0f, 0, {30, 30, 10, 10}, platform::kPlaceAbove, platform::kBadParameterError},
      {"no height", 72.0f, 0, {10, 10, 30, 10}, platform::kPlaceAbove, platform::kBadParameterError},
      {"inside a path", 72.0f, 0, square, platform::kPlaceInsideOnTop, platform::kBadParameterError},
      {"beyond the page", 72.0f, 0, {10, 30, 1e7f, 10}, platform::kPlaceAbove, platform::kBadParameterError},
      {"too many pixels", 30000.0f, 0, square, platform::kPlaceAbove, platform::kOutOfMemoryError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Art* raster = nullptr;
    EXPECT_EQ(Rasterize(c.dpi, c.bounds, c.placement, red_, &raster, c.type), c.expected);
    EXPECT_EQ(raster, nullptr);
    EXPECT_EQ(RasterCount(), 0u);
  }
  const platform::RasterizeSettings settings{0, 72.0f, 4, 0};
  // Starts as a real handle, so the check for null shows that a refused call clears it.
  platform::ArtHandle made = red_;
  EXPECT_EQ(Suite().Rasterize(set_, &settings, &square, platform::kPlaceAbove, nullptr, &made, nullptr),
            platform::kBadParameterError);
  EXPECT_EQ(made, nullptr);
  // From here on set_ is only a stale handle, which the suite must refuse even though all other
  // arguments are good.
  document_->DisposeArtSet(*set_);
  EXPECT_EQ(Suite().Rasterize(set_, &settings, &square, platform::kPlaceAbove, red_, &made, nullptr),
            platform::kBadParameterError);
}

TEST_F(RasterizeTest, WithoutTheServiceRasterizeCannot) {
  TheLibraryServices().rasterize = nullptr;
  Art* raster = nullptr;
  EXPECT_EQ(Rasterize(72.0f, {10, 30, 30, 10}, platform::kPlaceAbove, red_, &raster), platform::kCantHappenError);
  EXPECT_EQ(raster, nullptr);
  EXPECT_EQ(RasterCount(), 0u);
  // The service table is shared beyond this test, so the entry taken out above is put back.
  InstallRasterizeService();
}

TEST_F(RasterizeTest, ArtSetBoundsAreTheMembersTogetherRelativeToTheOrigin) {
  Art* mesh = nullptr;
  ASSERT_EQ(document_->AppendArt(*layer_, platform::kArtTypeMesh, &mesh), platform::kNoError);
  mesh->mesh = RectangularMesh(2, 2, 40, 20, 80, 60, [](std::int32_t, std::int32_t) { return RgbOf(0, 0, 1); });
  // Its top edge bulges to y = 75.
  mesh->mesh.vertices[6].tangents[MeshTangentIndex(0, 0)] = {45.0f, 80.0f};
  // Index 7 is the middle vertex of the top row, three vertices to a row. The control points reach
  // y = 80 but the curve only 75, and the expected top of 75 - 50 = 25 shows that the curve is
  // measured, not its control points.
  mesh->mesh.vertices[7].tangents[MeshTangentIndex(0, 1)] = {55.0f, 80.0f};
  Art* clipGroup = nullptr;
  ASSERT_EQ(document_->AppendArt(*layer_, platform::kArtTypeGroup, &clipGroup), platform::kNoError);
  clipGroup->clipped = true;
  // Art is appended at the bottom, so the clip path, added first, lies above the green square it
  // clips.
  AppendRectangle(*document_, *clipGroup, 0, 0, 5, 5, RgbOf(0, 0, 0))->style.clip = true;
  AppendRectangle(*document_, *clipGroup, 0, 0, 50, 50, RgbOf(0, 1, 0));
  // Far larger than everything else, so it would change the result of any case that counted it.
  Art* hidden = AppendRectangle(*document_, *layer_, -100, -100, 100, 100, RgbOf(0, 0, 0));
  hidden->attributes |= platform::kArtHidden;
  document_->SetOrigin({100, 50});

  const struct {
    const char* label;
    std::vector<Art*> members;
    bool clipped;
    // Page coordinates minus the origin (100, 50). Path and mesh together span x 10 to 80 and y 10
    // to 75, giving left -90, top 25, right -20 and bottom -40; clipping cuts the group down to
    // the 5 x 5 clip path.
    HostRect expected;
  } cases[] = {
      {"a path and a mesh", {red_, mesh, hidden}, false, {-90, 25, -20, -40}},
      {"a clip group, all it holds", {clipGroup}, false, {-100, 0, -50, -50}},
      {"a clip group, clipped", {clipGroup}, true, {-100, -45, -95, -50}},
      {"nothing with geometry", {hidden}, false, {0, 0, 0, 0}},
      {"no members", {}, false, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    set_->members = c.members;
    // Filled with ones so that the all-zero answers have to be written by the call.
    HostRect bounds{1, 1, 1, 1};
    ASSERT_EQ(Suite().ComputeArtBounds(set_, &bounds, c.clipped ? 1 : 0), platform::kNoError);
    EXPECT_FLOAT_EQ(bounds.left, c.expected.left);
    EXPECT_FLOAT_EQ(bounds.top, c.expected.top);
    EXPECT_FLOAT_EQ(bounds.right, c.expected.right);
    EXPECT_FLOAT_EQ(bounds.bottom, c.expected.bottom);
  }
  document_->DisposeArtSet(*set_);
  HostRect bounds{};
  EXPECT_EQ(Suite().ComputeArtBounds(set_, &bounds, 0), platform::kBadParameterError);
}

}  // namespace
}  // namespace zelta::host::testing
