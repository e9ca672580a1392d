#pragma once
// The system wait cursor shown while an export works.

namespace zelta {

// Shows the wait cursor; the first call remembers the cursor to restore.
void SetWaitCursor();
// Puts the remembered cursor back and forgets it.
void RestoreCursor();

}  // namespace zelta
