#include "ui/win32/win32_desktop.h"

#include <string>

#include "ui/logic/forms.h"
#include "ui/win32/dialogs.h"
#include "ui/win32/dpi.h"
#include "ui/win32/wide.h"

namespace orlavin::win32 {

namespace {

constexpr wchar_t kPictureClass[] = L"OrlavinPicture";

// What a picture window says while the program works: no image library is
// linked, so the pictures are their words.
const wchar_t* pictureText(platform::Picture picture) {
    switch (picture) {
        case platform::Picture::Splash:
            return L"Orlavin " ORLAVIN_VERSION L"\nStarting\u2026";
        case platform::Picture::Clearing:
            return L"Orlavin\nClearing files\u2026";
        case platform::Picture::Creating:
            return L"Orlavin\nCreating HTML files\u2026";
        case platform::Picture::Browser:
            return L"Orlavin\nStarting the browser\u2026";
    }
    return L"Orlavin";
}

LRESULT CALLBACK pictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT area;
        GetClientRect(window, &area);
        FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
        const Fonts fonts(dpiOf(window));
        HGDIOBJ old = SelectObject(dc, fonts.bold());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        std::wstring text(
            reinterpret_cast<const wchar_t*>(GetWindowLongPtrW(window, GWLP_USERDATA)));
        InflateRect(&area, -scaled(16, dpiOf(window)), -scaled(16, dpiOf(window)));
        DrawTextW(dc, text.c_str(), -1, &area, DT_CENTER | DT_WORDBREAK);
        SelectObject(dc, old);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

Win32Desktop::Win32Desktop(HINSTANCE instance) : instance_(instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = pictureProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_WAIT);
    windowClass.lpszClassName = kPictureClass;
    RegisterClassExW(&windowClass);
}

Win32Desktop::~Win32Desktop() {
    for (auto& [picture, window] : pictures_) {
        DestroyWindow(window);
    }
}

void Win32Desktop::beep() {
    MessageBeep(MB_OK);
}

void Win32Desktop::setBusyPointer(bool busy) {
    if (busy) {
        ++busyDepth_;
    } else if (busyDepth_ > 0) {
        --busyDepth_;
    }
    // The main window answers WM_SETCURSOR with the wait cursor while busy;
    // this shows it now, without waiting for the mouse to move.
    SetCursor(LoadCursorW(nullptr, busyDepth_ > 0 ? IDC_WAIT : IDC_ARROW));
}

void Win32Desktop::showPicture(platform::Picture picture) {
    closePicture(picture);
    const ui::Form& form = ui::formOfPicture(picture);
    const UINT dpi = dpiOf(owner);
    // A bordered one has a title and a fixed single border; the others none.
    // Neither takes input, nor has a system menu or a place in the task bar.
    const bool bordered = form.frame == ui::FormFrame::FixedPicture;
    const DWORD style = WS_POPUP | WS_DISABLED | (bordered ? WS_CAPTION : WS_BORDER);
    const DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    RECT frame{0, 0, pixels(form.width, dpi), pixels(form.height, dpi)};
    AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi);
    HWND window =
        CreateWindowExW(exStyle, kPictureClass, shown(form.title).c_str(), style,
                        pixels(form.left, dpi), pixels(form.top, dpi), frame.right - frame.left,
                        frame.bottom - frame.top, owner, nullptr, instance_, nullptr);
    if (!window) {
        return;  // the work goes on without its picture
    }
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pictureText(picture)));
    pictures_[picture] = window;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    // The work that follows holds the thread: the window is drawn first.
    UpdateWindow(window);
}

void Win32Desktop::closePicture(platform::Picture picture) {
    const auto it = pictures_.find(picture);
    if (it != pictures_.end()) {
        DestroyWindow(it->second);
        pictures_.erase(it);
    }
}

void Win32Desktop::showMessage(const std::string& text, platform::MessageKind kind) {
    // Over the splash while it shows, so the box is not hidden behind it.
    const auto splash = pictures_.find(platform::Picture::Splash);
    HWND over = splash != pictures_.end() ? splash->second : owner;
    if (kind == platform::MessageKind::FirstStart) {
        showFirstStartBox(instance_, over, text);
        // The box gave its owner the input back; the splash takes none.
        if (splash != pictures_.end()) {
            EnableWindow(splash->second, FALSE);
        }
        return;
    }
    MessageBoxW(over, shown(text).c_str(), L"Orlavin",
                MB_OK | MB_ICONINFORMATION | (over ? 0 : MB_TASKMODAL) | MB_SETFOREGROUND);
}

void Win32Desktop::repaint() {
    if (onRepaint) {
        onRepaint();
    }
}

}  // namespace orlavin::win32
