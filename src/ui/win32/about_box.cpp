// The About box and the first-start box: a form's labels and its OK button.

#include <algorithm>
#include <memory>

#include "ui/logic/about_text.h"
#include "ui/logic/forms.h"
#include "ui/win32/dialogs.h"
#include "ui/win32/dpi.h"
#include "ui/win32/form_controls.h"
#include "ui/win32/modal.h"
#include "ui/win32/wide.h"

namespace orlavin::win32 {

namespace {

constexpr COLORREF kNoticeGrey = RGB(128, 128, 128);

// Lives on runBox's stack while the window uses it through a pointer, and owns the italic font and
// the icon. It cannot be copied, as two copies would free the same handles.
struct BoxState {
    explicit BoxState(const ui::Form& form) : controls(form) {}
    ~BoxState() {
        DeleteObject(italic);
        if (icon) {
            DestroyIcon(icon);
        }
    }
    BoxState(const BoxState&) = delete;
    BoxState& operator=(const BoxState&) = delete;
    FormControls controls;
    std::unique_ptr<Fonts> fonts;
    HFONT italic = nullptr;
    HICON icon = nullptr;  // drawn over the picture's place, when the form has one
    UINT dpi = USER_DEFAULT_SCREEN_DPI;
};

// Runs once before the box is shown and again on each DPI change, so everything that depends on
// scale is rebuilt here.
void placeControls(HWND window, BoxState& state) {
    state.dpi = dpiOf(window);
    state.fonts = std::make_unique<Fonts>(state.dpi);
    state.controls.place(state.dpi, state.fonts->plain(), state.fonts->bold(),
                         state.fonts->plain());
    if (state.controls.form().name == ui::aboutForm().name) {
        // The notice in small grey italics, as the Qt box shows it.
        LOGFONTW shape{};
        // Starting from the plain font's description keeps its face and its size at this DPI; only
        // the slant changes.
        GetObjectW(state.fonts->plain(), sizeof shape, &shape);
        shape.lfItalic = TRUE;
        // Frees the italic of the earlier DPI; on the first call the handle is null and nothing is
        // freed.
        DeleteObject(state.italic);
        state.italic = CreateFontIndirectW(&shape);
        SendMessageW(state.controls["Label3"], WM_SETFONT, reinterpret_cast<WPARAM>(state.italic),
                     FALSE);
    }
}

// BeginPaint and EndPaint run even without an icon, because they mark the window as painted;
// otherwise WM_PAINT would keep coming.
void paintIcon(HWND window, const BoxState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (state.icon) {
        const FormControls::Control* image =
            state.controls.byId(ui::control(state.controls.form(), "Image1").id);
        const RECT r = FormControls::pixelsOf(image->place, state.dpi);
        // The largest square that fits, centred across and set at the top: a place 120 wide and 90
        // high at left 10 gives side 90 and left 10 + 15 = 25.
        const int side = std::min(r.right - r.left, r.bottom - r.top);
        DrawIconEx(dc, r.left + (r.right - r.left - side) / 2, r.top, state.icon, side, side, 0,
                   nullptr, DI_NORMAL);
    }
    EndPaint(window, &paint);
}

LRESULT CALLBACK boxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = stateOf<BoxState>(window, message, lParam);
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == ui::kOkId || LOWORD(wParam) == ui::kCancelId) {
                endModal(window);
            }
            return 0;
        case WM_CTLCOLORSTATIC:
            // The label's text is drawn without its own background, over the button-face brush
            // returned below.
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            // Only the About form gets an italic font, so labels in the first-start box keep the
            // default colour.
            if (state && state->italic &&
                reinterpret_cast<HWND>(lParam) == state->controls["Label3"]) {
                SetTextColor(reinterpret_cast<HDC>(wParam), kNoticeGrey);
            }
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        case WM_PAINT:
            if (state) {
                paintIcon(window, *state);
                return 0;
            }
            break;
        case WM_DPICHANGED: {
            // The window moves first, then the controls are placed for the new DPI. The full
            // repaint clears the icon drawn at the old scale.
            takeSuggestedPlace(window, lParam);
            placeControls(window, *state);
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        }
        default:
            break;
    }
    return modalDefault(window, message, wParam, lParam);
}

// Makes the box, lets `fill` write its texts, and runs it; false when it could not be made.
template <typename Fill>
bool runBox(HINSTANCE instance, HWND owner, const ui::Form& form, const wchar_t* className,
            Fill fill) {
    // Must outlive the window; runModal below holds this frame until the box ends.
    BoxState state(form);
    HWND window = makeFormWindow(instance, owner, form, className, boxProc,
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU, &state);
    if (!window) {
        return false;
    }
    state.controls.create(window, instance);
    // The texts are written after the controls exist and before they are placed and shown to the
    // user.
    fill(state);
    placeControls(window, state);
    SetFocus(GetDlgItem(window, ui::kOkId));
    runModal(window, owner);
    return true;
}

}  // namespace

void showAboutBox(HINSTANCE instance, HWND owner) {
    // Made outside the lambda because the plain message box below needs it too when the window
    // cannot be made.
    const std::wstring product = shown(
        ui::aboutProductLine(ORLAVIN_PRODUCT_NAME, ORLAVIN_VERSION_MAJOR, ORLAVIN_VERSION_MINOR));
    const bool made = runBox(instance, owner, ui::aboutForm(), kAboutClass, [&](BoxState& state) {
        SetWindowTextW(state.controls["Label1"], product.c_str());
        // The program's icon stands for the picture: no image library is linked.
        ShowWindow(state.controls["Image1"], SW_HIDE);
        // Loaded without LR_SHARED, so BoxState has to destroy it. If loading fails the handle is
        // null and paintIcon draws nothing.
        state.icon = static_cast<HICON>(
            LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 256, 256, LR_DEFAULTCOLOR));
    });
    if (!made) {
        MessageBoxW(owner, product.c_str(), shown(ui::aboutForm().title).c_str(),
                    MB_OK | MB_ICONINFORMATION);
    }
}

void showFirstStartBox(HINSTANCE instance, HWND owner, const std::string& text) {
    const ui::Form& form = ui::firstStartForm();
    const bool made = runBox(instance, owner, form, kMessageClass, [&](BoxState& state) {
        SetWindowTextW(state.controls["MessageText"], shown(text).c_str());
    });
    if (!made) {
        // A message box has a single text, so the note that the form shows in its own label is
        // added after a blank line.
        const std::wstring whole =
            shown(text) + L"\n\n" + shown(ui::control(form, "FirstStartNote").caption);
        MessageBoxW(owner, whole.c_str(), shown(form.title).c_str(),
                    MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
    }
}

}  // namespace orlavin::win32
