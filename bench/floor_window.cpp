// bench/startup's second yardstick under Wine: orlavin.exe's main window made
// the plain way and nothing more. Common Controls 6 from the same manifest,
// the icon, the menu, one system control for each row of the main window's
// table at its place, and a splash of the splash form's size shown and closed
// before the window shows; no fonts, settings, sounds or tooltips. What any
// program that shows this window pays, to set beside what orlavin.exe pays.

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <string>
#include <string_view>

#include "ui/logic/forms.h"

namespace {

using orlavin::ui::ControlKind;

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::wstring wide(std::string_view text) {
    std::wstring out(text.size(), L'\0');
    out.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(),
                                                       static_cast<int>(text.size()), out.data(),
                                                       static_cast<int>(out.size()))));
    return out;
}

int pixels(int twips) {
    return MulDiv(twips, static_cast<int>(GetDpiForSystem()), 1440);
}

// The system's control for a kind, as plain as it comes; none for a frame.
const wchar_t* classOf(ControlKind kind, DWORD& style) {
    switch (kind) {
        case ControlKind::Frame:
            return nullptr;
        case ControlKind::GroupBox:
            style = BS_GROUPBOX;
            return WC_BUTTONW;
        case ControlKind::Button:
        case ControlKind::ColourPanel:
            style = BS_PUSHBUTTON;
            return WC_BUTTONW;
        case ControlKind::CheckBox:
            style = BS_CHECKBOX;
            return WC_BUTTONW;
        case ControlKind::RadioButton:
            style = BS_AUTORADIOBUTTON;
            return WC_BUTTONW;
        case ControlKind::DriveList:
            style = CBS_DROPDOWNLIST;
            return WC_COMBOBOXW;
        case ControlKind::FolderTree:
            style = 0;
            return WC_TREEVIEWW;
        case ControlKind::TextBox:
            style = ES_MULTILINE | ES_READONLY;
            return WC_EDITW;
        default:
            style = SS_LEFT;
            return WC_STATICW;
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    using namespace orlavin::ui;
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = L"FloorWindow";
    RegisterClassExW(&windowClass);

    const Form& form = mainForm();
    HMENU menu = CreateMenu();
    for (const MenuEntry& entry : form.menu) {
        AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(entry.id), wide(entry.caption).c_str());
    }
    const TwipsRect frame = placeInForm(form, control(form, "SSFrame1"));
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT outer{0, 0, pixels(frame.width), pixels(frame.height)};
    AdjustWindowRectEx(&outer, style, TRUE, WS_EX_CONTROLPARENT);
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, L"FloorWindow", L"Floor window", style,
                                  pixels(form.left), pixels(form.top), outer.right - outer.left,
                                  outer.bottom - outer.top, nullptr, menu, instance, nullptr);
    if (!window) {
        return 1;
    }
    for (const ControlRow& row : form.rows) {
        DWORD kind = 0;
        const wchar_t* className = classOf(row.kind, kind);
        if (!className) {
            continue;
        }
        const TwipsRect place = placeInForm(form, row);
        CreateWindowExW(0, className, wide(row.caption).c_str(), WS_CHILD | WS_VISIBLE | kind,
                        pixels(place.left - frame.left), pixels(place.top - frame.top),
                        pixels(place.width), pixels(place.height), window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), instance, nullptr);
    }

    // The splash of a class of its own: the window's ends the program.
    WNDCLASSEXW pictureClass = windowClass;
    pictureClass.lpfnWndProc = DefWindowProcW;
    pictureClass.hIcon = nullptr;
    pictureClass.lpszClassName = L"FloorPicture";
    RegisterClassExW(&pictureClass);
    const Form& splash = splashForm();
    const DWORD splashStyle = WS_POPUP | WS_DISABLED | WS_CAPTION;
    const DWORD splashExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    RECT splashOuter{0, 0, pixels(splash.width), pixels(splash.height)};
    AdjustWindowRectEx(&splashOuter, splashStyle, FALSE, splashExStyle);
    HWND picture = CreateWindowExW(
        splashExStyle, L"FloorPicture", wide(splash.title).c_str(), splashStyle,
        pixels(splash.left), pixels(splash.top), splashOuter.right - splashOuter.left,
        splashOuter.bottom - splashOuter.top, window, nullptr, instance, nullptr);
    ShowWindow(picture, SW_SHOWNOACTIVATE);
    UpdateWindow(picture);
    DestroyWindow(picture);

    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
