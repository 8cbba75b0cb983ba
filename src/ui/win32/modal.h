#pragma once
// A window of the program's own run as a modal dialog of its owner.

#include <windows.h>

namespace orlavin::win32 {

// Shows `window` and handles the messages of the program until it is
// destroyed, with `owner` disabled meanwhile. A WM_QUIT seen on the way is
// posted again for the main loop.
void runModal(HWND window, HWND owner);

// Ends a window that runModal runs: its owner is enabled first, so that the
// owner, not another program, becomes active.
void endModal(HWND window);

}  // namespace orlavin::win32
