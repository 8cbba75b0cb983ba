// The help window on Windows: the help file's text in a read-only edit
// control that fills the window. No HTML view is linked, so the text is laid
// out as plain lines by ui/logic, from the same help file the Qt window shows.

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/windows_text.h"
#include "ui/logic/help_text.h"
#include "ui/win32/dialogs.h"
#include "ui/win32/dpi.h"
#include "ui/win32/modal.h"
#include "ui/win32/wide.h"

namespace orlavin::win32 {

namespace {

constexpr int kTextId = 100;
constexpr UINT_PTR kEscapeSubclass = 1;

struct HelpState {
    HWND text = nullptr;
    std::unique_ptr<Fonts> fonts;
};

HWND helpWindow = nullptr;  // the one help window, while it is open

// Escape closes the window from its text, where the focus stays.
LRESULT CALLBACK textProc(HWND text, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR) {
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        PostMessageW(GetParent(text), WM_CLOSE, 0, 0);
        return 0;
    }
    if (message == WM_CHAR && wParam == 0x1B) {
        return 0;  // no beep for the Escape that closes
    }
    return DefSubclassProc(text, message, wParam, lParam);
}

LRESULT CALLBACK helpProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = stateOf<HelpState>(window, message, lParam);
    switch (message) {
        case WM_SIZE:
            if (state && state->text) {
                MoveWindow(state->text, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            }
            return 0;
        case WM_SETFOCUS:
            if (state && state->text) {
                SetFocus(state->text);
            }
            return 0;
        case WM_CTLCOLORSTATIC:
            // Read-only, yet on the white of a page to read.
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        case WM_DPICHANGED: {
            takeSuggestedPlace(window, lParam);
            state->fonts = std::make_unique<Fonts>(HIWORD(wParam));
            SendMessageW(state->text, WM_SETFONT, reinterpret_cast<WPARAM>(state->fonts->plain()),
                         TRUE);
            return 0;
        }
        case WM_NCDESTROY:
            delete state;
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            helpWindow = nullptr;
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND makeHelpWindow(HINSTANCE instance, HWND owner) {
    WNDCLASSEXW known{};
    if (!GetClassInfoExW(instance, kHelpClass, &known)) {
        registerWindowClass(instance, kHelpClass, helpProc);
    }
    const UINT dpi = dpiOf(owner);
    auto* state = new HelpState;
    HWND window = CreateWindowExW(
        0, kHelpClass, shown(ui::kHelpWindowTitle).c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
        CW_USEDEFAULT, scaled(640, dpi), scaled(560, dpi), owner, nullptr, instance, state);
    if (!window) {
        delete state;
        return nullptr;
    }
    state->fonts = std::make_unique<Fonts>(dpiOf(window));
    state->text = CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_EDITW, L"",
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 0,
        0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId)), instance, nullptr);
    SetWindowSubclass(state->text, textProc, kEscapeSubclass, 0);
    SendMessageW(state->text, WM_SETFONT, reinterpret_cast<WPARAM>(state->fonts->plain()), FALSE);
    RECT client;
    GetClientRect(window, &client);
    MoveWindow(state->text, 0, 0, client.right, client.bottom, FALSE);
    return window;
}

// The whole of a file, or why it could not be read.
bool readWhole(const std::wstring& path, std::string& content) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    content.clear();
    char buffer[16384];
    DWORD got = 0;
    bool whole = true;
    while ((whole = ReadFile(file, buffer, sizeof buffer, &got, nullptr) != 0) && got > 0) {
        content.append(buffer, got);
    }
    CloseHandle(file);
    return whole;
}

std::wstring besideProgram(const std::wstring& relative) {
    std::wstring program(32768, L'\0');
    program.resize(GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
    return program.substr(0, program.find_last_of(L'\\') + 1) + relative;
}

}  // namespace

std::string helpText() {
    // As on Linux: the current folder's orlavin.hlp first, then the installed one.
    std::wstring installed = besideProgram(shown(ORLAVIN_DATA_FROM_BIN "/orlavin.hlp"));
    std::replace(installed.begin(), installed.end(), L'/', L'\\');
    for (const std::wstring& path : {std::wstring(L"orlavin.hlp"), installed}) {
        if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
            continue;
        }
        std::string html;
        if (!readWhole(path, html)) {
            return ui::helpUnreadable(platform::windows::narrow(path),
                                      "Windows error " + std::to_string(GetLastError()));
        }
        return ui::helpPlainText(html);
    }
    // The copy built into the program, for a program run from its build folder.
    HRSRC found = FindResourceW(nullptr, L"ORLAVIN_HLP", MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (!bytes) {
        return ui::helpUnreadable("orlavin.hlp",
                                  "it is neither in the current folder nor "
                                  "installed with the program");
    }
    return ui::helpPlainText(std::string_view(bytes, SizeofResource(nullptr, found)));
}

void openHelpWindow(HINSTANCE instance, HWND owner, const std::string& text) {
    if (!helpWindow) {
        helpWindow = makeHelpWindow(instance, owner);
    }
    if (!helpWindow) {
        MessageBoxW(owner, L"The help window could not be made.", L"Orlavin", MB_OK | MB_ICONERROR);
        return;
    }
    HWND edit = GetDlgItem(helpWindow, kTextId);
    SetWindowTextW(edit, withCrLf(shown(text)).c_str());
    // From its first line, wherever it was scrolled to before.
    SendMessageW(edit, EM_SETSEL, 0, 0);
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    // Minimised, it comes back where it was.
    ShowWindow(helpWindow, IsIconic(helpWindow) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(helpWindow);
    SetFocus(edit);
}

}  // namespace orlavin::win32
