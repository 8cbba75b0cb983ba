#pragma once
// A window of the program's own run as a modal dialog of its owner.

#include <windows.h>

#include "ui/logic/forms.h"

namespace orlavin::win32 {

// A window class of the program's: the system's grey, an arrow, the program's icon.
bool registerWindowClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure);

// Makes a dialog window of a form, hidden: its class registered on first use
// (the system's grey, the program's icon), its client area the form's size at
// the owner's DPI, at the form's place or centred over the owner. `state`
// comes back through stateOf in its window procedure. Null when it failed.
HWND makeFormWindow(HINSTANCE instance, HWND owner, const ui::Form& form, const wchar_t* className,
                    WNDPROC procedure, DWORD style, void* state);

// The state makeFormWindow was given, kept at WM_NCCREATE; null before it.
template <typename State>
State* stateOf(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(
            window, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    }
    return reinterpret_cast<State*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// What a modal window does with a message it leaves: the close button ends
// it, the rest goes to DefWindowProcW.
LRESULT modalDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Moves and sizes a window as WM_DPICHANGED's `lParam` suggests.
void takeSuggestedPlace(HWND window, LPARAM lParam);

// Shows `window` and handles the messages of the program until it is
// destroyed, with `owner` disabled meanwhile. A WM_QUIT seen on the way is
// posted again for the main loop.
void runModal(HWND window, HWND owner);

// Ends a window that runModal runs: its owner is enabled first, so that the
// owner, not another program, becomes active.
void endModal(HWND window);

}  // namespace orlavin::win32
