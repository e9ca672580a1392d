#pragma once
// The system wait cursor shown while an export works.
#include <cstdint>

namespace zelta {

using CursorHandle = void*;

// The system's two cursor calls: load a standard cursor by its resource id, and show a
// cursor, answering the one shown before. With either missing no cursor is changed.
struct CursorCalls {
  CursorHandle (*load)(std::int32_t resourceId) = nullptr;
  CursorHandle (*set)(CursorHandle cursor) = nullptr;
};

// Shows the wait cursor; the first call remembers the cursor to restore.
void SetWaitCursor();
// Puts the remembered cursor back and forgets it.
void RestoreCursor();

// Uses these calls from now on instead of the system's and answers the ones used before.
// Tests watch the cursor through them; on systems without cursor calls nothing else would
// show it.
CursorCalls UseCursorCalls(const CursorCalls& calls);

}  // namespace zelta
