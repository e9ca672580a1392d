#include "plugin/export/wait_cursor.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace zelta {

#if defined(_WIN32)

namespace {

// The cursor calls are looked up at run time: the library then imports nothing beyond
// KERNEL32 and the C runtime, and the host, a window program, has USER32 loaded anyway.
using LoadCursorFunction = HCURSOR(WINAPI*)(HINSTANCE, LPCSTR);
using SetCursorFunction = HCURSOR(WINAPI*)(HCURSOR);

struct CursorCalls {
  LoadCursorFunction load = nullptr;
  SetCursorFunction set = nullptr;
};

const CursorCalls& Calls() {
  static const CursorCalls calls = [] {
    CursorCalls found;
    HMODULE user = GetModuleHandleA("user32.dll");
    if (user == nullptr) user = LoadLibraryA("user32.dll");
    if (user != nullptr) {
      found.load = reinterpret_cast<LoadCursorFunction>(
          reinterpret_cast<void*>(GetProcAddress(user, "LoadCursorA")));
      found.set = reinterpret_cast<SetCursorFunction>(
          reinterpret_cast<void*>(GetProcAddress(user, "SetCursor")));
    }
    return found;
  }();
  return calls;
}

HCURSOR gSavedCursor = nullptr;
bool gCursorSaved = false;

}  // namespace

void SetWaitCursor() {
  const CursorCalls& calls = Calls();
  if (calls.load == nullptr || calls.set == nullptr) return;
  HCURSOR wait = calls.load(nullptr, MAKEINTRESOURCEA(32514));
  if (!gCursorSaved) {
    gSavedCursor = calls.set(wait);
    gCursorSaved = true;
  } else {
    calls.set(wait);
  }
}

void RestoreCursor() {
  const CursorCalls& calls = Calls();
  if (gCursorSaved && calls.set != nullptr) calls.set(gSavedCursor);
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
