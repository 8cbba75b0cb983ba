/*
 * Turns the rows of a layout form into child windows and keeps each row together with its place in
 * twips and its window handle. The constructor works out the places and the creation order; a
 * create call then makes the windows, and place() fits them to a DPI from the stored twips. Frames
 * get no window, so the owner has paintFrames() draw them while painting itself. The lookups by
 * name, id and handle search the same list, and showPath() works on any path field handle without
 * it.
 */
#include "ui/win32/form_controls.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <commctrl.h>

#include "ui/logic/path_elision.h"
#include "ui/win32/dpi.h"
#include "ui/win32/wide.h"

namespace orlavin::win32 {

namespace {

using ui::ControlKind;

struct WindowKind {
    const wchar_t* className;
    DWORD style;
};

// The cases return text styles of the static control, so only the label and caption kinds in
// windowKind() use the result.
DWORD alignStyle(ui::TextAlign align) {
    switch (align) {
        case ui::TextAlign::Centre:
            return SS_CENTER;
        case ui::TextAlign::Right:
            return SS_RIGHT;
        case ui::TextAlign::Left:
            break;
    }
    return SS_LEFT;
}

// The system's control for a kind; no class for what the window paints itself.
WindowKind windowKind(const ui::ControlRow& row) {
    const DWORD align = alignStyle(row.align);
    switch (row.kind) {
        case ControlKind::Frame:
            return {nullptr, 0};
        case ControlKind::GroupBox:
            return {WC_BUTTONW, BS_GROUPBOX};
        case ControlKind::Picture:
            return {WC_STATICW, SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX};
        case ControlKind::Label:
        case ControlKind::SmallCaption:
        case ControlKind::GroupCaption:
            // SS_NOTIFY makes a static control report clicks to its parent; without it a click on
            // the text would go unreported.
            return {WC_STATICW, align | SS_NOTIFY};
        case ControlKind::PathField:
            return {WC_STATICW, SS_LEFT | SS_NOTIFY | SS_NOPREFIX | SS_CENTERIMAGE | WS_BORDER};
        case ControlKind::Button:
            return {WC_BUTTONW, BS_PUSHBUTTON};
        case ControlKind::CheckBox:
            // Not the automatic style: a click only notifies the parent, which must set the tick
            // itself. The radio buttons below do switch themselves, within the WS_GROUP bounds
            // that make() sets.
            return {WC_BUTTONW, BS_CHECKBOX};
        case ControlKind::RadioButton:
            return {WC_BUTTONW, BS_AUTORADIOBUTTON};
        case ControlKind::DriveList:
            return {WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL};
        case ControlKind::FolderTree:
            return {WC_TREEVIEWW, TVS_HASLINES | TVS_SHOWSELALWAYS | TVS_DISABLEDRAGDROP |
                                      TVS_INFOTIP | WS_BORDER | WS_VSCROLL | WS_HSCROLL};
        case ControlKind::TextBox:
            return {WC_EDITW, ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER};
        case ControlKind::ColourPanel:
            return {WC_BUTTONW, BS_OWNERDRAW};  // its owner paints the colour
        case ControlKind::ColourPreview:
            return {WC_STATICW, SS_SUNKEN};
        case ControlKind::Line:
            return {WC_STATICW, SS_ETCHEDHORZ};
    }
    return {nullptr, 0};
}

// The fonts stay the caller's: a control given one by WM_SETFONT does not own it, so they must
// live as long as the controls use them.
HFONT fontOf(const ui::ControlRow& row, HFONT plain, HFONT bold, HFONT small) {
    switch (row.kind) {
        case ControlKind::GroupBox:
        case ControlKind::GroupCaption:
            return bold;
        case ControlKind::SmallCaption:
            return small;
        default:
            break;
    }
    return plain;
}

}  // namespace

// Keeps a reference to the form and pointers to its rows, so the form must outlive this object. No
// window exists yet, and the handles stay null until a create call.
FormControls::FormControls(const ui::Form& form, POINT origin) : form_(form) {
    for (const ui::ControlRow& row : form.rows) {
        ui::TwipsRect place = ui::placeInForm(form, row);
        place.left -= origin.x;
        place.top -= origin.y;
        controls_.push_back({&row, place, nullptr});
    }
    // The tab stops first and in tab order: the dialog manager walks the
    // children in the order they were made. The rest keep the table's order,
    // but group boxes come last, under the controls they hold.
    std::stable_sort(controls_.begin(), controls_.end(), [](const Control& a, const Control& b) {
        // A tab stop's key is its index, say 3; other rows get 2^29 and group boxes without an
        // index 2^30, far above any likely index. Equal keys keep the table's order because the
        // sort is stable.
        const auto key = [](const Control& c) {
            if (c.row->tabIndex >= 0) {
                return c.row->tabIndex;
            }
            return c.row->kind == ControlKind::GroupBox ? 1 << 30 : 1 << 29;
        };
        return key(a) < key(b);
    });
}

void FormControls::create(HWND parent, HINSTANCE instance) {
    // The null fonts tell make() to leave each control at zero size without a font, so place()
    // must follow before anything can be seen.
    make(parent, instance, USER_DEFAULT_SCREEN_DPI, nullptr, nullptr, nullptr);
}

void FormControls::create(HWND parent, HINSTANCE instance, UINT dpi, HFONT plain, HFONT bold,
                          HFONT small) {
    make(parent, instance, dpi, plain, bold, small);
}

// Meant to run once for an object: a second run would make another set of children and overwrite
// the handles of the first.
void FormControls::make(HWND parent, HINSTANCE instance, UINT dpi, HFONT plain, HFONT bold,
                        HFONT small) {
    const std::string* radioGroup = nullptr;  // the container of the radio group going on
    for (Control& control : controls_) {
        const ui::ControlRow& row = *control.row;
        const WindowKind kind = windowKind(row);
        if (!kind.className) {
            continue;
        }
        DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | kind.style;
        if (row.tabIndex >= 0) {
            style |= WS_TABSTOP;
            // Option buttons of one container are one group: the arrow keys move in it.
            const bool groupGoesOn =
                row.kind == ControlKind::RadioButton && radioGroup && *radioGroup == row.container;
            // With three option buttons of one container followed by a push button, the first
            // option and the push button get WS_GROUP. The second mark ends the option group, so
            // arrow keys and automatic unchecking stop there.
            if (!groupGoesOn) {
                style |= WS_GROUP;
            }
            radioGroup = row.kind == ControlKind::RadioButton ? &row.container : nullptr;
        }
        if (row.kind == ControlKind::Button && row.id == ui::kOkId) {
            style = (style & ~static_cast<DWORD>(BS_PUSHBUTTON)) | BS_DEFPUSHBUTTON;
        }
        const bool plainText =
            row.kind == ControlKind::PathField || row.caption.find('&') == std::string::npos;
        // Compares the class names as text, not as pointers. A path field always counts as plain,
        // since the path set later may hold an ampersand that must show as itself.
        if (plainText && kind.className == std::wstring_view(WC_STATICW)) {
            style |= SS_NOPREFIX;
        }
        const RECT r = plain ? pixelsOf(control.place, dpi) : RECT{};
        // For a child window the menu argument carries the control's id. If creation fails the
        // handle stays null, and place() passes over that row.
        control.window = CreateWindowExW(0, kind.className, shown(row.caption).c_str(), style,
                                         r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)),
                                         instance, nullptr);
        if (plain && control.window) {
            SendMessageW(control.window, WM_SETFONT,
                         reinterpret_cast<WPARAM>(fontOf(row, plain, bold, small)), FALSE);
        }
    }
}

// Position and size are rounded separately, so equal widths stay equal in pixels. At 120 DPI a
// left and width of 100 twips each give 8, so the right edge is 16, while a neighbour starting at
// 200 twips begins at 17.
RECT FormControls::pixelsOf(const ui::TwipsRect& place, UINT dpi) {
    const int left = pixels(place.left, dpi);
    const int top = pixels(place.top, dpi);
    return {left, top, left + pixels(place.width, dpi), top + pixels(place.height, dpi)};
}

// Starts from the stored twips each time, so repeated DPI changes add up no rounding. Neither the
// move nor the font change asks for a redraw; the caller must see to that.
void FormControls::place(UINT dpi, HFONT plain, HFONT bold, HFONT small) {
    for (const Control& control : controls_) {
        if (!control.window) {
            continue;
        }
        const RECT r = pixelsOf(control.place, dpi);
        MoveWindow(control.window, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
        SendMessageW(control.window, WM_SETFONT,
                     reinterpret_cast<WPARAM>(fontOf(*control.row, plain, bold, small)), FALSE);
    }
}

// A known name can still give null: for a frame, or before the controls are made.
HWND FormControls::operator[](std::string_view name) const {
    for (const Control& control : controls_) {
        if (control.row->name == name) {
            return control.window;
        }
    }
    throw std::out_of_range(form_.name + " has no control " + std::string(name));
}

// Finds rows without a window too, so the result's handle may be null. The pointer leads into this
// object's own list and must not outlive it.
const FormControls::Control* FormControls::byId(int id) const {
    for (const Control& control : controls_) {
        if (control.row->id == id) {
            return &control;
        }
    }
    return nullptr;
}

const FormControls::Control* FormControls::byWindow(HWND window) const {
    for (const Control& control : controls_) {
        // Frames hold a null handle, so without the second test a null window would match the
        // first of them.
        if (control.window == window && window) {
            return &control;
        }
    }
    return nullptr;
}

// Puts the DC's font back at the end but leaves its text colour and transparent background mode
// changed.
void FormControls::paintFrames(HDC dc, UINT dpi, HFONT plain) const {
    HGDIOBJ old = SelectObject(dc, plain);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (const Control& control : controls_) {
        if (control.row->kind != ControlKind::Frame) {
            continue;
        }
        RECT r = pixelsOf(control.place, dpi);
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
        if (!control.row->caption.empty()) {
            // A frame's own caption stands where the table puts it, vertically centred.
            const ui::TwipsRect inFrame = ui::frameCaptionPlace(*control.row);
            RECT text = pixelsOf({control.place.left + inFrame.left,
                                  control.place.top + inFrame.top, inFrame.width, inFrame.height},
                                 dpi);
            // The caption's leading blanks put it right of the frame's box in the
            // classic font; in the larger message font they would push it out of
            // the frame, so it starts after the box instead.
            std::wstring caption = shown(control.row->caption);
            // A caption of blanks alone finds no other character, so the whole of it is erased and
            // nothing is drawn.
            caption.erase(0, caption.find_first_not_of(L' '));
            for (const Control& held : controls_) {
                if (held.row->container == control.row->name && held.window) {
                    // The rightmost control held by the frame decides. At 96 DPI a box ending at
                    // pixel 40 moves a caption from 30 to 44, while one starting at 60 stays.
                    text.left =
                        std::max(text.left, pixelsOf(held.place, dpi).right + scaled(4, dpi));
                }
            }
            DrawTextW(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
    }
    SelectObject(dc, old);
}

void showPath(HWND field, const std::string& path, paths::PathStyle style, UINT dpi) {
    RECT area;
    GetClientRect(field, &area);
    // Measured in a memory DC of the screen's: the field's own would cost a
    // round to the window system (under Wine, the server) for its region.
    HDC dc = CreateCompatibleDC(nullptr);
    // The field's own font is selected, so the widths measured match the text as the field will
    // draw it.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0)));
    const auto width = [dc](std::string_view text) {
        const std::wstring wide = shown(text);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        return static_cast<int>(size.cx);
    };
    // The client area starts at zero, so its right edge is its width. At 144 DPI the 4 units held
    // back are 6 pixels, leaving 194 of 200 for the text.
    const std::wstring fitted =
        shown(ui::elidePath(path, area.right - scaled(4, dpi), width, style));
    // The field's font must be out of the DC before the DC is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    // Only a change: each new text is a round to the window system too.
    std::wstring held(static_cast<size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
    // The buffer has one place more for the terminating null. Cutting it to the count returned
    // drops that null, which would otherwise make the comparison below differ each time.
    held.resize(
        static_cast<size_t>(GetWindowTextW(field, held.data(), static_cast<int>(held.size()))));
    if (held != fitted) {
        SetWindowTextW(field, fitted.c_str());
    }
}

}  // namespace orlavin::win32
