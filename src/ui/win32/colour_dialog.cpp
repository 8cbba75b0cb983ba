/*
 * Shows a small modal window of coloured buttons and returns the name of the colour clicked.
 * chooseColour keeps the dialog's state on its own stack, hands its address to the window, builds
 * the controls, gives them fonts and waits in runModal until colourProc calls endModal. colourProc
 * turns a control id back into a panel number through panelOf, both to paint a panel and to answer
 * a click. The result travels in the state's chosen string, which starts as the caller's current
 * colour, so closing without a choice returns that.
 */
#include "ui/win32/colour_dialog.h"

#include <memory>

#include "ui/logic/colour_panels.h"
#include "ui/logic/forms.h"
#include "ui/win32/dpi.h"
#include "ui/win32/form_controls.h"
#include "ui/win32/modal.h"
#include "ui/win32/wide.h"

namespace orlavin::win32 {

namespace {

// What colourProc and chooseColour share for one showing of the dialog. It owns the fonts the
// controls draw with, so it has to outlive the modal loop.
struct ColourState {
    explicit ColourState(std::string kept) : chosen(std::move(kept)) {}
    // wordFont is still null when the window could not be made; DeleteObject then has nothing to
    // delete.
    ~ColourState() { DeleteObject(wordFont); }
    // A copy would delete the same wordFont a second time.
    ColourState(const ColourState&) = delete;
    ColourState& operator=(const ColourState&) = delete;
    HFONT wordFont = nullptr;
    FormControls controls{ui::colourForm()};
    std::unique_ptr<Fonts> fonts;
    std::string chosen;
};

// The panel of a control id; -1 for none.
int panelOf(const ColourState& state, int id) {
    for (size_t i = 0; i < ui::kColourPanels.size(); ++i) {
        if (ui::control(state.controls.form(), "SSPanel1(" + std::to_string(i) + ")").id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The font, from `font` down to seven tenths of its size, in which no word of
// the text is wider than the label: a word is never broken.
HFONT wordFittingFont(HWND label, HFONT font, const std::wstring& text) {
    // The font returned belongs to the caller, who deletes it. At seven tenths it is returned even
    // if a word is still too wide.
    RECT area;
    GetClientRect(label, &area);
    LOGFONTW shape{};
    GetObjectW(font, sizeof shape, &shape);
    const LONG full = shape.lfHeight;
    HDC dc = GetDC(label);
    HFONT made = nullptr;
    for (int tenths = 10; tenths >= 7; --tenths) {
        DeleteObject(made);
        // Reckoned from the full height, so rounding does not pile up: a height of -15 gives -15,
        // -13, -12 and -10 for ten down to seven tenths.
        shape.lfHeight = full * tenths / 10;
        made = CreateFontIndirectW(&shape);
        HGDIOBJ old = SelectObject(dc, made);
        bool fits = true;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find(L' ', start);
            if (end == std::wstring::npos) {
                end = text.size();
            }
            SIZE size{};
            GetTextExtentPoint32W(dc, text.c_str() + start, static_cast<int>(end - start), &size);
            fits = fits && size.cx <= area.right;
            // Past the blank; after the last word this lands beyond the text and ends the loop.
            start = end + 1;
        }
        // The font must leave the device context before the next round deletes it.
        SelectObject(dc, old);
        if (fits) {
            break;
        }
    }
    ReleaseDC(label, dc);
    return made;
}

void drawPanel(const ColourState& state, const DRAWITEMSTRUCT& item) {
    const int panel = panelOf(state, static_cast<int>(item.CtlID));
    if (panel < 0) {
        return;
    }
    const ui::PreviewColour colour = ui::kColourPanels[static_cast<size_t>(panel)].shown;
    RECT r = item.rcItem;
    HBRUSH fill = CreateSolidBrush(RGB(colour.red, colour.green, colour.blue));
    FillRect(item.hDC, &r, fill);
    DeleteObject(fill);
    DrawEdge(item.hDC, &r, (item.itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    if (item.itemState & ODS_FOCUS) {
        // Three pixels in, so that the focus rectangle lies inside the edge just drawn.
        InflateRect(&r, -3, -3);
        DrawFocusRect(item.hDC, &r);
    }
}

LRESULT CALLBACK colourProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = stateOf<ColourState>(window, message, lParam);
    switch (message) {
        case WM_DRAWITEM:
            drawPanel(*state, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const int panel = panelOf(*state, id);
            // An owner-drawn button reports double clicks as well, hence the test for BN_CLICKED.
            if (panel >= 0 && HIWORD(wParam) == BN_CLICKED) {
                state->chosen = std::string(ui::kColourPanels[static_cast<size_t>(panel)].name);
                endModal(window);
            } else if (id == ui::kCancelId) {
                endModal(window);  // the colour stays as it was
            }
            return 0;
        }
        case WM_CLOSE:
            endModal(window);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

std::string chooseColour(HINSTANCE instance, HWND owner, std::string_view category,
                         const std::string& current) {
    ColourState state(current);
    const ui::Form& form = ui::colourForm();
    const UINT dpi = dpiOf(owner);
    HWND window = makeFormWindow(instance, owner, form, kColourDialogClass, colourProc,
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU, &state);
    if (!window) {
        MessageBoxW(owner, L"The colour dialog could not be opened.", L"Orlavin",
                    MB_OK | MB_ICONWARNING);
        return current;
    }
    state.controls.create(window, instance);
    state.fonts = std::make_unique<Fonts>(dpi);
    // Placed before the label's font is chosen, since wordFittingFont measures against the label's
    // final width. Small captions get the plain font here.
    state.controls.place(dpi, state.fonts->plain(), state.fonts->bold(), state.fonts->plain());
    // The Category it colours, since a title bar this narrow shows no title.
    std::string caption = ui::control(form, "ColouredCategory").caption;
    if (const size_t at = caption.find("%1"); at != std::string::npos) {
        caption.replace(at, 2, category);
    }
    HWND label = state.controls["ColouredCategory"];
    SetWindowTextW(label, shown(caption).c_str());
    state.wordFont = wordFittingFont(label, state.fonts->plain(), shown(caption));
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(state.wordFont), FALSE);
    SetFocus(state.controls["SSPanel1(0)"]);
    runModal(window, owner);
    return state.chosen;
}

}  // namespace orlavin::win32
