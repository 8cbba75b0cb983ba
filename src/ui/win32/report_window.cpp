/*
 * Shows a report in a resizable modal window and can put its text on the clipboard.
 * showReportWindow creates the controls, fills in heading and list, and calls setUp before the
 * modal loop starts. setUp chooses fonts and scale for the window's dpi and ends in layOut, which
 * also runs alone on each later change of size. The window procedure finds all of this through a
 * ReportState on the caller's stack.
 */
#include "ui/win32/report_window.h"

#include <memory>
#include <string>

#include "ui/logic/forms.h"
#include "ui/win32/dpi.h"
#include "ui/win32/form_controls.h"
#include "ui/win32/modal.h"
#include "ui/win32/wide.h"

namespace orlavin::win32 {

namespace {

constexpr wchar_t kReportClass[] = L"OrlavinReport";

struct ReportState {
    explicit ReportState(const ui::RunReport& shown) : report(shown) {}
    // A reference, not a copy: the caller's report must outlive the window, which holds because
    // showReportWindow returns only after the modal loop.
    const ui::RunReport& report;
    FormControls controls{ui::reportForm()};
    std::unique_ptr<Fonts> fonts;
    UINT dpi = USER_DEFAULT_SCREEN_DPI;
};

// The list takes what the window grows by; the buttons below it move down,
// those right of its middle move right.
void layOut(HWND window, ReportState& state) {
    RECT client;
    GetClientRect(window, &client);
    const ui::Form& form = state.controls.form();
    // Growth is measured against the form's designed size, and each place is worked out from the
    // form again, so repeated resizing adds up no error. A form 400 pixels wide in a client area
    // of 460 gives dx = 60; a smaller window gives a negative value and the list shrinks.
    const int dx = client.right - pixels(form.width, state.dpi);
    const int dy = client.bottom - pixels(form.height, state.dpi);
    for (const FormControls::Control& control : state.controls.controls()) {
        if (!control.window) {
            continue;
        }
        RECT r = FormControls::pixelsOf(control.place, state.dpi);
        if (control.row->kind == ui::ControlKind::TextBox) {
            r.right += dx;
            r.bottom += dy;
        } else if (control.row->kind == ui::ControlKind::Button) {
            // Compared in the form's own units, before scaling. In a form 300 wide, a button at
            // 160 moves right (320 > 300) and one at 140 stays (280).
            OffsetRect(&r, control.place.left * 2 > form.width ? dx : 0, dy);
        } else {
            r.right += dx;
        }
        MoveWindow(control.window, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
}

// Runs at the start and again after a change of dpi. The dpi is read first because fonts, places
// and layOut all scale by it.
void setUp(HWND window, ReportState& state) {
    state.dpi = dpiOf(window);
    state.fonts = std::make_unique<Fonts>(state.dpi);
    state.controls.place(state.dpi, state.fonts->plain(), state.fonts->bold(),
                         state.fonts->plain());
    layOut(window, state);
}

LRESULT CALLBACK reportProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = stateOf<ReportState>(window, message, lParam);
    switch (message) {
        case WM_SIZE:
            // WM_SIZE already arrives while the window is being created, before there are fonts or
            // controls to lay out.
            if (state && state->fonts) {
                layOut(window, *state);
            }
            return 0;
        case WM_DPICHANGED: {
            // The window moves first, since setUp then reads the dpi and client size it has in its
            // new place.
            takeSuggestedPlace(window, lParam);
            setUp(window, *state);
            return 0;
        }
        case WM_GETMINMAXINFO:
            // Windows asks for the size limits before WM_NCCREATE, when no state is attached yet.
            if (state) {
                auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
                info->ptMinTrackSize = {scaled(320, state->dpi), scaled(200, state->dpi)};
            }
            return 0;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id == ui::kOkId || id == ui::kCancelId) {
                endModal(window);
                return 0;
            }
            const FormControls::Control* control = state->controls.byId(id);
            if (control && control->row->name == "CopyReport") {
                if (!copyToClipboard(window, withCrLf(shown(state->report.text())))) {
                    MessageBoxW(window, L"The list could not be put on the clipboard.", L"Orlavin",
                                MB_OK | MB_ICONWARNING);
                }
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

bool copyToClipboard(HWND owner, const std::wstring& text) {
    if (!OpenClipboard(owner)) {
        return false;
    }
    // Makes owner the clipboard's owner and drops the old contents, which stay lost even if a
    // later step fails.
    EmptyClipboard();
    // CF_UNICODETEXT has to end in a null, so one more character is counted: "abc" takes 4 * 2 = 8
    // bytes.
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool done = false;
    if (memory) {
        void* target = GlobalLock(memory);
        memcpy(target, text.c_str(), bytes);
        GlobalUnlock(memory);
        done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        // Once SetClipboardData succeeds the memory belongs to the system; only after a failure is
        // it still ours to free.
        if (!done) {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
    return done;
}

void showReportWindow(HINSTANCE instance, HWND owner, const ui::RunReport& report) {
    ReportState state(report);
    HWND window = makeFormWindow(instance, owner, ui::reportForm(), kReportClass, reportProc,
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, &state);
    if (!window) {
        // Without a window the report still reaches the user, as plain text in a message box.
        MessageBoxW(owner, withCrLf(shown(report.text())).c_str(), L"Orlavin",
                    MB_OK | MB_ICONWARNING);
        return;
    }
    state.controls.create(window, instance);
    SetWindowTextW(state.controls["ReportHeading"], shown(report.heading()).c_str());
    SetWindowTextW(state.controls["ReportList"], withCrLf(shown(report.list())).c_str());
    setUp(window, state);
    SetFocus(GetDlgItem(window, ui::kOkId));
    SendMessageW(window, DM_SETDEFID, ui::kOkId, 0);
    runModal(window, owner);
}

}  // namespace orlavin::win32
