/*
 * Builds and runs dialogs as ordinary windows of the program's own classes, with a message loop of
 * their own. A caller makes the hidden window with makeFormWindow, fills it, then hands it to
 * runModal, which returns once the window is gone. The window procedure ends the dialog through
 * endModal, directly or by way of modalDefault; destroying the window is what stops runModal's
 * loop.
 */
#include "ui/win32/modal.h"

#include "ui/win32/dpi.h"
#include "ui/win32/wide.h"

namespace orlavin::win32 {

bool registerWindowClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = className;
    return RegisterClassExW(&windowClass) != 0;
}

HWND makeFormWindow(HINSTANCE instance, HWND owner, const ui::Form& form, const wchar_t* className,
                    WNDPROC procedure, DWORD style, void* state) {
    WNDCLASSEXW known{};
    if (!GetClassInfoExW(instance, className, &known)) {
        registerWindowClass(instance, className, procedure);
    }
    const UINT dpi = dpiOf(owner);
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    // The form's size is the client area, so the frame is grown around it. The left and top edges
    // turn negative, hence the subtractions: a 400 by 300 client with 8 pixel borders and a 31
    // pixel top becomes -8, -31, 408, 308, which is 416 by 339.
    RECT frame{0, 0, pixels(form.width, dpi), pixels(form.height, dpi)};
    AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    int left = pixels(form.left, dpi);
    int top = pixels(form.top, dpi);
    // The mark in form.left alone decides, and form.top is then ignored. An owner from 100 to 900
    // and a width of 416 give a left of 292, with 192 pixels on either side.
    if (form.left == ui::kCentredOnOwner) {
        RECT over{};
        GetWindowRect(owner, &over);
        left = (over.left + over.right - width) / 2;
        top = (over.top + over.bottom - height) / 2;
    }
    return CreateWindowExW(exStyle, className, shown(form.title).c_str(), style, left, top, width,
                           height, owner, nullptr, instance, state);
}

LRESULT modalDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        endModal(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void takeSuggestedPlace(HWND window, LPARAM lParam) {
    const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
    SetWindowPos(window, nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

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
        // Zero means WM_QUIT and -1 a failed call; both end the dialog, but only the first is
        // passed on.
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
    // Still there only when the loop was broken off, since endModal destroys the window itself.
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
