// The plug-in module shows the system's wait cursor while it exports and puts back the
// cursor it found. Windows only: elsewhere the module has no cursor calls.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "host/core/host_session.h"
#include "tests/e2e/export_fixture.h"

namespace zelta::e2e {
namespace {

class ProgressSinkGuard {
 public:
  explicit ProgressSinkGuard(host::ProgressSink sink) {
    host::HostSession::Instance().User().SetProgressSink(std::move(sink));
  }
  ~ProgressSinkGuard() { host::HostSession::Instance().User().SetProgressSink(nullptr); }
  ProgressSinkGuard(const ProgressSinkGuard&) = delete;
  ProgressSinkGuard& operator=(const ProgressSinkGuard&) = delete;
};

TEST_F(ExportTest, ShowsTheSystemWaitCursorAndPutsTheCursorBack) {
  const HCURSOR wait = LoadCursorA(nullptr, MAKEINTRESOURCEA(32514));
  ASSERT_NE(wait, nullptr);
  // At every progress event: "W" while the wait cursor shows, "-" otherwise.
  std::string seen;
  const ProgressSinkGuard guard([&seen, wait](const host::ProgressEvent&) {
    seen += GetCursor() == wait ? "W" : "-";
  });
  Open(DocumentOf({LayerOf({RectangleOf(0, 100, 50, 50, Fill(Rgb(0, 0, 1)))})}));
  for (const char* id : {MAKEINTRESOURCEA(32512), MAKEINTRESOURCEA(32513)}) {  // arrow, I-beam
    const HCURSOR before = LoadCursorA(nullptr, id);
    ASSERT_NE(before, nullptr);
    SetCursor(before);
    seen.clear();
    ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
    // The progress text, the complex-object pass examining the path twice (pattern paint,
    // many-stop gradients), one value, the close.
    EXPECT_EQ(seen, "WWWWW");
    EXPECT_EQ(GetCursor(), before);
  }
}

}  // namespace
}  // namespace zelta::e2e
