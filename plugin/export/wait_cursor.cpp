/*
 * Swaps the cursor through a replaceable pair of function pointers. SetWaitCursor saves the cursor
 * it displaces, and RestoreCursor puts it back. The pair comes from USER32 on Windows and is empty
 * elsewhere, in which case neither function changes a cursor.
 */
#include "plugin/export/wait_cursor.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace zelta {
namespace {

constexpr std::int32_t kWaitCursorId = 32514;

#if defined(_WIN32)

// The cursor calls are looked up at run time: the library then imports nothing beyond
// KERNEL32 and the C runtime, and the host, a window program, has USER32 loaded anyway.
using LoadCursorFunction = HCURSOR(WINAPI*)(HINSTANCE, LPCSTR);
using SetCursorFunction = HCURSOR(WINAPI*)(HCURSOR);

struct User32Calls {
  LoadCursorFunction load = nullptr;
  SetCursorFunction set = nullptr;
};

// Looked up once, on first use; a function that is not found stays null.
const User32Calls& User32() {
  static const User32Calls calls = [] {
    User32Calls found;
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

CursorHandle LoadSystemCursor(std::int32_t resourceId) {
  return User32().load(nullptr, MAKEINTRESOURCEA(resourceId));
}

CursorHandle SetSystemCursor(CursorHandle cursor) {
  return User32().set(static_cast<HCURSOR>(cursor));
}

// Tests both pointers here because LoadSystemCursor and SetSystemCursor call them without a test
// of their own.
CursorCalls SystemCursorCalls() {
  if (User32().load == nullptr || User32().set == nullptr) return {};
  return {LoadSystemCursor, SetSystemCursor};
}

#else

// Hosts on other systems draw their own busy state.
CursorCalls SystemCursorCalls() { return {}; }

#endif

CursorCalls& Calls() {
  static CursorCalls calls = SystemCursorCalls();
  return calls;
}

CursorHandle gSavedCursor = nullptr;
// A separate flag is needed because null can be a saved cursor: SetCursor returns null when there
// was none.
bool gCursorSaved = false;

}  // namespace

void SetWaitCursor() {
  const CursorCalls& calls = Calls();
  if (calls.load == nullptr || calls.set == nullptr) return;
  CursorHandle wait = calls.load(kWaitCursorId);
  // Only the first call saves; a second one would otherwise store the wait cursor itself as the
  // one to restore.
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

CursorCalls UseCursorCalls(const CursorCalls& calls) {
  const CursorCalls before = Calls();
  Calls() = calls;
  return before;
}

}  // namespace zelta
