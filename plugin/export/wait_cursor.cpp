#include "plugin/export/wait_cursor.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace zelta {

#if defined(_WIN32)

namespace {
HCURSOR gSavedCursor = nullptr;
bool gCursorSaved = false;
}  // namespace

void SetWaitCursor() {
  HCURSOR wait = LoadCursorA(nullptr, MAKEINTRESOURCEA(32514));
  if (!gCursorSaved) {
    gSavedCursor = SetCursor(wait);
    gCursorSaved = true;
  } else {
    SetCursor(wait);
  }
}

void RestoreCursor() {
  if (gCursorSaved) SetCursor(gSavedCursor);
  gSavedCursor = nullptr;
  gCursorSaved = false;
}

#else

// Hosts on other systems draw their own busy state; only the pairing is kept.
namespace {
bool gCursorSaved = false;
}  // namespace

void SetWaitCursor() { gCursorSaved = true; }
void RestoreCursor() { gCursorSaved = false; }

#endif

}  // namespace zelta
