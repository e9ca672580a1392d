// The wait cursor around an export, seen through cursor calls of the test's own: shown from
// the start, shown again after every object (the host may change it meanwhile), and the
// cursor from before the export put back at the end, whatever happened.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "host/core/host_session.h"
#include "platform/error_codes.h"
#include "plugin/export/wait_cursor.h"
#include "tests/export/host_export_fixture.h"

namespace zelta {
namespace {

using e2e::DocumentOf;
using e2e::Fill;
using e2e::LayerOf;
using e2e::RectangleOf;
using e2e::Rgb;

char gArrow, gBeam, gWait, gOther, gHostBusy;
CursorHandle const kArrow = &gArrow;
CursorHandle const kBeam = &gBeam;
CursorHandle const kWait = &gWait;
CursorHandle const kHostBusy = &gHostBusy;

// The cursor the system shows, and the resource ids asked for.
CursorHandle gShown = nullptr;
std::set<std::int32_t> gLoadedIds;

CursorHandle LoadTestCursor(std::int32_t resourceId) {
  gLoadedIds.insert(resourceId);
  return resourceId == 32514 ? kWait : &gOther;
}

CursorHandle ShowTestCursor(CursorHandle cursor) {
  CursorHandle before = gShown;
  gShown = cursor;
  return before;
}

class WaitCursorTest : public HostExportTest {
 protected:
  void SetUp() override {
    HostExportTest::SetUp();
    systemCalls_ = UseCursorCalls({LoadTestCursor, ShowTestCursor});
    Open(DocumentOf({LayerOf({RectangleOf(0, 100, 50, 50, Fill(Rgb(0, 0, 1))),
                              RectangleOf(100, 100, 150, 50, Fill(Rgb(0, 0, 1)))})}));
  }
  void TearDown() override {
    UseCursorCalls(systemCalls_);
    HostExportTest::TearDown();
  }

 private:
  CursorCalls systemCalls_;
};

TEST_F(WaitCursorTest, ShownWhileExportingAndTheCursorBeforePutBack) {
  // At every progress event: "W" when the wait cursor shows, "-" otherwise. Along with each
  // progress value the host shows a cursor of its own.
  std::string seen;
  onProgress_ = [&seen](const host::ProgressEvent& event) {
    seen += gShown == kWait ? "W" : "-";
    if (event.kind == host::ProgressEvent::Kind::kValue) gShown = kHostBusy;
  };
  for (CursorHandle before : {kArrow, kBeam}) {  // a second export saves its own cursor
    SCOPED_TRACE(before == kArrow ? "arrow" : "beam");
    gShown = before;
    gLoadedIds.clear();
    seen.clear();
    ASSERT_EQ(Export(DefaultSettings()), platform::kNoError);
    // The complex-object pass examines the two paths twice (pattern paint, many-stop
    // gradients) before the walk.
    EXPECT_EQ(TakeProgress(),
              "text | 'Examining path object(s)...    [0 of 2]' | 'Examining path object(s)...    [0 of 2]' | "
              "1/100000 | 100000/100000 | close");
    EXPECT_EQ(seen, "WWWWWW");
    EXPECT_EQ(gShown, before);
    EXPECT_EQ(gLoadedIds, std::set<std::int32_t>{32514});
  }
}

TEST_F(WaitCursorTest, PutBackWhicheverHostCallFails) {
  host::HostSession& session = host::HostSession::Instance();
  gShown = kArrow;
  const std::uint64_t start = session.CallCount();
  ASSERT_EQ(Export(DefaultSettings()), platform::kNoError);
  const std::uint64_t total = session.CallCount() - start;
  ASSERT_GT(total, 0u);
  for (std::uint64_t k = 1; k <= total; ++k) {
    SCOPED_TRACE(k);
    gShown = k % 2 == 0 ? kArrow : kBeam;
    const CursorHandle before = gShown;
    session.ArmFault(k, platform::kBadParameterError);
    Export(DefaultSettings());
    session.DisarmFaults();
    EXPECT_EQ(gShown, before);
  }
}

}  // namespace
}  // namespace zelta
