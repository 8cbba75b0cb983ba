/*
 * Shows a modal window for picking a folder and returns the text the user settles on. choosePath
 * keeps a PathState on its own stack, gives its address to the window and waits in runModal until
 * finish has stored the result. A change of drive or folder goes to the model first; showDirectory
 * then sets the drive list, path text and tree again from the model, whether the change worked or
 * not. Tree items carry their index in the model's entries, which is how a double click, Enter or
 * a tip leads back to a folder.
 */
#include "ui/win32/path_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "ui/logic/forms.h"
#include "ui/logic/path_fields.h"
#include "ui/win32/dpi.h"
#include "ui/win32/form_controls.h"
#include "ui/win32/modal.h"
#include "ui/win32/wide.h"

namespace orlavin::win32 {

namespace {

// The tree's Enter, passed on to the dialog.
constexpr UINT kOpenSelected = WM_APP + 1;
// Windows knows a subclass by its procedure and this id together, so setting and removing it must
// use the same value.
constexpr UINT_PTR kTreeKeys = 1;

// The result starts as the prior path, so a loop that ends without finish changes nothing.
struct PathState {
    PathState(ui::PathDialogModel opened, std::string prior)
        : model(std::move(opened)), priorPath(std::move(prior)), chosen(priorPath) {}
    ui::PathDialogModel model;
    std::string priorPath;
    // Must stay declared after priorPath: members are initialised in order of declaration, and
    // this one is copied from it.
    std::string chosen;
    FormControls controls{ui::pathForm()};
    // Kept as long as the dialog runs, because WM_SETFONT gives a control the font's handle and
    // not a copy.
    std::unique_ptr<Fonts> fonts;
    UINT dpi = USER_DEFAULT_SCREEN_DPI;
};

// Finds the id by the control's name in the form, so these ids are not constants and WM_COMMAND
// compares them with ifs rather than cases.
int idOf(std::string_view name) {
    return ui::control(ui::pathForm(), name).id;
}

// Rebuilds everything from the model and may be called at any time after the controls exist.
// Setting the drive list's selection by message sends no CBN_SELCHANGE, so this does not call
// itself again.
void showDirectory(PathState& state) {
    const ui::PathDialogModel& model = state.model;
    SendMessageW(state.controls["Drive1"], CB_SETCURSEL, static_cast<WPARAM>(model.driveIndex()),
                 0);
    showPath(state.controls["OpenPath"], model.openDirectory(), model.style(), state.dpi);

    HWND tree = state.controls["Dir1"];
    SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
    TreeView_DeleteAllItems(tree);
    HTREEITEM parent = TVI_ROOT;
    HTREEITEM current = nullptr;
    const auto& entries = model.entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::wstring label = shown(entries[i].label);
        TVINSERTSTRUCTW insert{};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.pszText = const_cast<wchar_t*>(label.c_str());
        // The index is good only until the model's entries change, which is why the tree is
        // refilled after every attempt to open something.
        insert.item.lParam = static_cast<LPARAM>(i);
        HTREEITEM item = TreeView_InsertItem(tree, &insert);
        if (entries[i].onOpenPath) {
            parent = item;
            current = item;
        }
    }
    // The tree is always open from the root down to the open folder.
    for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetChild(tree, item)) {
        TreeView_Expand(tree, item, TVE_EXPAND);
        // The open folder is expanded to show its subfolders, and the walk ends before it reaches
        // them.
        if (item == current) {
            break;
        }
    }
    // Drawn again before it scrolls: a tree not drawn keeps no scroll range.
    SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
    // With no entry on the open path there is nothing to select or scroll to.
    if (current) {
        TreeView_SelectItem(tree, current);
        // The subfolders in view as far as the open folder stays in it.
        HTREEITEM last = TreeView_GetChild(tree, current);
        for (HTREEITEM next = last; next; next = TreeView_GetNextSibling(tree, next)) {
            last = next;
        }
        // The order counts: the last subfolder is scrolled in first, then the open folder, so the
        // open folder wins when both do not fit.
        if (last) {
            TreeView_EnsureVisible(tree, last);
        }
        TreeView_EnsureVisible(tree, current);
        // Deep in a long path the open folder's name runs past the tree's
        // edge: the tree scrolls it into view, at most until it starts one level in.
        RECT place{};
        RECT area{};
        GetClientRect(tree, &area);
        // TRUE asks for the rectangle of the name alone. With the name from 50 to 260, a tree 200
        // wide and an indent of 12, the overhang is 60 but the name may move only 38, so the shift
        // is 38.
        if (TreeView_GetItemRect(tree, current, &place, TRUE) && place.right > area.right) {
            const int indent = static_cast<int>(TreeView_GetIndent(tree));
            const int shift = std::min(place.right - area.right, place.left - indent);
            // A name that already starts within the first indent gives zero or less and is left
            // where it is.
            if (shift > 0) {
                SendMessageW(tree, WM_HSCROLL,
                             MAKEWPARAM(SB_THUMBPOSITION, GetScrollPos(tree, SB_HORZ) + shift), 0);
            }
        }
    }
    InvalidateRect(tree, nullptr, TRUE);
}

// Gives the index stored by showDirectory, or -1 for no item or a failed read; open ignores
// negative values.
int entryOf(HWND tree, HTREEITEM item) {
    TVITEMW got{};
    got.mask = TVIF_PARAM;
    got.hItem = item;
    return item && TreeView_GetItem(tree, &got) ? static_cast<int>(got.lParam) : -1;
}

void open(PathState& state, int entry) {
    if (entry < 0) {
        return;
    }
    if (!state.model.openEntry(entry)) {
        MessageBeep(MB_OK);  // it cannot be read: the open folder stays
    }
    // Also after a refusal, so the selection returns from the folder that failed to the one still
    // open.
    showDirectory(state);
}

// The buttons and the close box all end here. The result is stored before the loop is told to end,
// since choosePath returns it right after.
void finish(HWND window, PathState& state, std::string path) {
    state.chosen = std::move(path);
    endModal(window);
}

// Enter in the tree opens the folder under the cursor and does not reach the
// default button.
LRESULT CALLBACK treeKeys(HWND tree, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR) {
    // Only WM_GETDLGCODE carries a MSG here, and it may be null, so the pointer is not read before
    // the message has been checked.
    const MSG* key = reinterpret_cast<const MSG*>(lParam);
    if (message == WM_GETDLGCODE && key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) {
        // Added to the tree's own answer rather than replacing it, so the keys the tree asks for
        // itself are kept.
        return DLGC_WANTMESSAGE | DefSubclassProc(tree, message, wParam, lParam);
    }
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        // Posted, not sent: opening a folder deletes the tree's items, and this way it happens
        // after the key message has returned.
        PostMessageW(GetParent(tree), kOpenSelected, 0, 0);
        return 0;
    }
    if (message == WM_CHAR && wParam == L'\r') {
        return 0;  // no beep
    }
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(tree, treeKeys, kTreeKeys);
    }
    return DefSubclassProc(tree, message, wParam, lParam);
}

LRESULT notified(PathState& state, const NMHDR& header) {
    HWND tree = state.controls["Dir1"];
    if (header.hwndFrom != tree) {
        return 0;
    }
    if (header.code == NM_DBLCLK) {
        // The item under the pointer: a double click beside the items opens nothing.
        const DWORD at = GetMessagePos();
        TVHITTESTINFO hit{};
        // The position is packed as two signed 16-bit screen coordinates. On a monitor left of the
        // main one x may be -10, which LOWORD gives as 65526; the cast to short restores the sign.
        hit.pt = {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
        ScreenToClient(tree, &hit.pt);
        TreeView_HitTest(tree, &hit);
        if (hit.flags & TVHT_ONITEM) {
            open(state, entryOf(tree, hit.hItem));
        }
        // A nonzero answer keeps the tree from also expanding or collapsing the item itself.
        return TRUE;
    }
    if (header.code == TVN_GETINFOTIPW) {
        // The whole path, where the tree shows one name.
        auto& tip = *reinterpret_cast<NMTVGETINFOTIPW*>(const_cast<NMHDR*>(&header));
        const int entry = static_cast<int>(tip.lParam);
        const auto& entries = state.model.entries();
        if (entry >= 0 && entry < static_cast<int>(entries.size()) && tip.cchTextMax > 0) {
            const std::wstring path = shown(entries[static_cast<size_t>(entry)].path);
            // Copies at most cchTextMax - 1 characters and the closing null, so a longer path is
            // cut off.
            lstrcpynW(tip.pszText, path.c_str(), tip.cchTextMax);
        }
    }
    return 0;
}

LRESULT CALLBACK pathProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = stateOf<PathState>(window, message, lParam);
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id == idOf("Drive1")) {
                // The list sends other notifications under the same id; they are swallowed without
                // effect.
                if (HIWORD(wParam) == CBN_SELCHANGE) {
                    const auto index = static_cast<int>(
                        SendMessageW(state->controls["Drive1"], CB_GETCURSEL, 0, 0));
                    if (!state->model.changeDrive(index)) {
                        MessageBeep(MB_OK);  // the previous drive and folder stay
                    }
                    showDirectory(*state);
                }
            } else if (id == ui::kOkId) {
                finish(window, *state, state->model.setThisPath());
            } else if (id == idOf("Command2")) {
                finish(window, *state, ui::PathDialogModel::trashThisEntry());
            } else if (id == ui::kCancelId) {
                finish(window, *state, ui::PathDialogModel::cancelEntry(state->priorPath));
            }
            return 0;
        }
        case WM_NOTIFY:
            return notified(*state, *reinterpret_cast<const NMHDR*>(lParam));
        case kOpenSelected: {
            HWND tree = state->controls["Dir1"];
            open(*state, entryOf(tree, TreeView_GetSelection(tree)));
            return 0;
        }
        case WM_CTLCOLORSTATIC:
            if (reinterpret_cast<HWND>(lParam) == state->controls["OpenPath"]) {
                const auto dc = reinterpret_cast<HDC>(wParam);
                SetBkMode(dc, TRANSPARENT);
                SetTextColor(dc, kCaptionBlue);
                // The brush fills the label's background. It belongs to the system and must not be
                // deleted.
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            }
            break;
        case WM_CLOSE:
            finish(window, *state, ui::PathDialogModel::cancelEntry(state->priorPath));
            // Not passed on, because DefWindowProcW would destroy the window itself instead of
            // leaving that to the modal loop's end.
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// The window holds a pointer to the local state, so this must not return while the window can
// still receive messages.
std::string choosePath(HINSTANCE instance, HWND owner, ui::PathDialogModel model,
                       const std::string& priorPath, std::string_view fieldName) {
    PathState state(std::move(model), priorPath);
    const ui::Form& form = ui::pathForm();
    state.dpi = dpiOf(owner);
    HWND window = makeFormWindow(instance, owner, form, kPathDialogClass, pathProc,
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU, &state);
    if (!window) {
        MessageBoxW(owner, L"The path dialog could not be opened; the path stays as it was.",
                    L"Orlavin", MB_OK | MB_ICONWARNING);
        return priorPath;
    }
    SetWindowTextW(window, shown(ui::pathDialogTitle(fieldName)).c_str());
    state.controls.create(window, instance);
    state.fonts = std::make_unique<Fonts>(state.dpi);
    state.controls.place(state.dpi, state.fonts->plain(), state.fonts->bold(),
                         state.fonts->small());
    SendMessageW(state.controls["Command1"], WM_SETFONT,
                 reinterpret_cast<WPARAM>(state.fonts->bold()), FALSE);
    HWND drives = state.controls["Drive1"];
    // Added in the model's order, because positions in the list serve as the model's drive indexes
    // in both directions.
    for (const std::string& drive : state.model.drives()) {
        SendMessageW(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown(drive).c_str()));
    }
    HWND tree = state.controls["Dir1"];
    // Set before the first showDirectory, which reads the indent back to limit its sideways
    // scroll.
    TreeView_SetIndent(tree, scaled(12, state.dpi));
    SetWindowSubclass(tree, treeKeys, kTreeKeys, 0);
    showDirectory(state);
    SetFocus(tree);
    runModal(window, owner);
    return state.chosen;
}

}  // namespace orlavin::win32
