// The Options dialog on Windows: the form's controls over ui::OptionsForm,
// which decides what each click does; this file only shows its state.

#include <memory>

#include "ui/logic/forms.h"
#include "ui/logic/options_form.h"
#include "ui/win32/dialogs.h"
#include "ui/win32/dpi.h"
#include "ui/win32/form_controls.h"
#include "ui/win32/modal.h"
#include "ui/win32/wide.h"

namespace orlavin::win32 {

namespace {

constexpr COLORREF kRefusalRed = RGB(160, 0, 0);

// What one run of the dialog holds. It lives on chooseOptions' stack and the window keeps only a
// pointer to it, which is sound because runModal does not return before the window is destroyed.
// The form is a working copy, so nothing reaches the caller's options from here.
struct OptionsState {
    explicit OptionsState(const settings::Options& current) : form(current) {}
    ui::OptionsForm form;
    FormControls controls{ui::optionsForm()};
    std::unique_ptr<Fonts> fonts;
    bool accepted = false;
};

// The names built here and in styleOptionName serve both to find a control in showForm and to
// recognise it in clicked, so they must match the names in the form's rows. Index 2 of the page
// styles, for example, is "PageStyle2".
std::string typeBoxName(size_t i) {
    return "Type_" + std::string(settings::kImageExtensions[i]);
}
std::string styleOptionName(size_t i) {
    return "PageStyle" + std::to_string(i);
}

// BM_SETCHECK sends no BN_CLICKED, so showing the state does not lead back into clicked.
void check(HWND button, bool on) {
    SendMessageW(button, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Every control as the form's state has it.
void showForm(OptionsState& state) {
    const ui::OptionsForm& form = state.form;
    // Both buttons follow the one flag, so exactly one of the pair is checked.
    check(state.controls["ImageTypesClassic"], form.classic());
    check(state.controls["ImageTypesList"], !form.classic());
    for (size_t i = 0; i < settings::kImageExtensions.size(); ++i) {
        HWND box = state.controls[typeBoxName(i)];
        check(box, form.ticked(i));
        EnableWindow(box, form.extensionsEnabled());
    }
    for (size_t i = 0; i < settings::kPageStyles.size(); ++i) {
        check(state.controls[styleOptionName(i)],
              form.pageStyle() == settings::kPageStyles[i].style);
    }
    SetWindowTextW(state.controls["OptionsRefusal"], shown(form.refusal()).c_str());
    EnableWindow(state.controls["OptionsOK"], form.acceptable());
}

// Changes the form first and then shows all of it again, because one click can alter other
// controls: the type boxes' enabling, the refusal text and the OK button. A name that matches
// nothing changes nothing.
void clicked(OptionsState& state, const std::string& name) {
    ui::OptionsForm& form = state.form;
    if (name == "ImageTypesClassic" || name == "ImageTypesList") {
        form.setClassic(name == "ImageTypesClassic");
    }
    for (size_t i = 0; i < settings::kImageExtensions.size(); ++i) {
        if (name == typeBoxName(i)) {
            // The new tick comes from the form's own state, not from the button, so the form stays
            // the one record of what is chosen.
            form.setTicked(i, !form.ticked(i));
        }
    }
    for (size_t i = 0; i < settings::kPageStyles.size(); ++i) {
        if (name == styleOptionName(i)) {
            form.setPageStyle(settings::kPageStyles[i].style);
        }
    }
    showForm(state);
}

// Used both at the start and after a change of DPI, since the fonts and the controls' places
// depend on it.
void placeControls(HWND window, OptionsState& state) {
    const UINT dpi = dpiOf(window);
    state.fonts = std::make_unique<Fonts>(dpi);
    state.controls.place(dpi, state.fonts->plain(), state.fonts->bold(), state.fonts->plain());
}

LRESULT CALLBACK optionsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = stateOf<OptionsState>(window, message, lParam);
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id == ui::kOkId) {
                // Enter reaches here with OK greyed too: a refused choice is not taken.
                if (state->form.acceptable()) {
                    state->accepted = true;
                    endModal(window);
                }
                return 0;
            }
            // Leaves accepted false, as the close button does through modalDefault, so
            // chooseOptions returns nothing.
            if (id == ui::kCancelId) {
                endModal(window);
                return 0;
            }
            const FormControls::Control* control = state->controls.byId(id);
            // Buttons may send other notifications through WM_COMMAND too; only a click may change
            // the form.
            if (control && HIWORD(wParam) == BN_CLICKED) {
                clicked(*state, control->row->name);
            }
            return 0;
        }
        case WM_CTLCOLORSTATIC:
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            // The state is null until WM_NCCREATE has stored it, hence the test before its
            // controls are looked up.
            if (state && reinterpret_cast<HWND>(lParam) == state->controls["OptionsRefusal"]) {
                SetTextColor(reinterpret_cast<HDC>(wParam), kRefusalRed);
            }
            // The brush belongs to the system and must not be deleted; it gives the text the same
            // grey as the window's class.
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        case WM_DPICHANGED: {
            // The window takes its new size first, then the fonts are made again and the controls
            // placed to suit.
            takeSuggestedPlace(window, lParam);
            placeControls(window, *state);
            return 0;
        }
        default:
            break;
    }
    return modalDefault(window, message, wParam, lParam);
}

}  // namespace

std::optional<settings::Options> chooseOptions(HINSTANCE instance, HWND owner,
                                               const settings::Options& current) {
    OptionsState state(current);
    HWND window = makeFormWindow(instance, owner, ui::optionsForm(), kOptionsClass, optionsProc,
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU, &state);
    if (!window) {
        MessageBoxW(owner, L"The Options dialog could not be made.", L"Orlavin",
                    MB_OK | MB_ICONERROR);
        return std::nullopt;
    }
    // The controls must exist before they can be placed or filled, and all of this happens while
    // the window is still hidden, as runModal is what shows it.
    state.controls.create(window, instance);
    placeControls(window, state);
    showForm(state);
    SetFocus(state.controls[state.form.classic() ? "ImageTypesClassic" : "ImageTypesList"]);
    runModal(window, owner);
    if (!state.accepted) {
        return std::nullopt;
    }
    return state.form.options();
}

}  // namespace orlavin::win32
