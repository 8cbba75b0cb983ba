#include "ui/win32/modal.h"

namespace orlavin::win32 {

void runModal(HWND window, HWND owner) {
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) {
        EnableWindow(owner, FALSE);
    }
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    MSG message;
    bool quit = false;
    while (IsWindow(window)) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            quit = got == 0;
            break;
        }
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    if (ownerWasEnabled) {
        EnableWindow(owner, TRUE);
    }
    if (IsWindow(window)) {
        DestroyWindow(window);
    }
    if (quit) {
        PostQuitMessage(static_cast<int>(message.wParam));
    }
}

void endModal(HWND window) {
    HWND owner = GetWindow(window, GW_OWNER);
    if (owner) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    DestroyWindow(window);
}

}  // namespace orlavin::win32
