/*
 * Connects a window of named controls to a session's held values. A click arrives as WM_COMMAND,
 * is matched by the control's name and goes to a session or command method; refresh writes the
 * held values back into the controls. create must come before startUp, which shows the window and
 * posts messages to itself so that the tooltips and the report come after the first painting. The
 * window handle, DPI, fonts and control table are shared state, and a DPI change replaces the
 * fonts and places the controls again. Exit destroys the window, and WM_DESTROY then ends the
 * message loop.
 */
#include "ui/win32/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <string_view>

#include "platform/windows_text.h"
#include "settings/settings_file.h"
#include "ui/logic/colour_panels.h"
#include "ui/logic/forms.h"
#include "ui/logic/greyed_reasons.h"
#include "ui/logic/help_text.h"
#include "ui/logic/path_dialog_model.h"
#include "ui/logic/path_elision.h"
#include "ui/logic/path_fields.h"
#include "ui/win32/colour_dialog.h"
#include "ui/win32/dialogs.h"
#include "ui/win32/modal.h"
#include "ui/win32/path_dialog.h"
#include "ui/win32/report_window.h"
#include "ui/win32/wide.h"

namespace orlavin::win32 {

namespace {

using settings::Category;
using settings::DisplayOption;

// The timer would repeat, so its WM_TIMER handler kills it at the first tick: a note shows for
// 6000 ms and is hidden once.
constexpr UINT_PTR kNoteTimer = 1;
constexpr UINT kNoteMilliseconds = 6000;
// Private messages count up from WM_APP, where neither the system nor its control classes use
// numbers. A new one needs its own offset.
constexpr UINT kShowReportLater = WM_APP + 1;
constexpr UINT kMakeTooltipsLater = WM_APP + 2;
// Not WS_CLIPCHILDREN: a group box draws only its edge, the window the grey inside.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Both styles serve CreateWindowExW and AdjustWindowRectExForDpi. If the two calls were given
// different ones, the client area would no longer come out at the frame's size.
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
constexpr COLORREF kNoteNavy = RGB(0, 0, 128);

// Paired by index with settings::kDisplayOptions: refresh and controlClicked both use the same i
// for the name and the option, so the order must match.
constexpr std::array<std::string_view, 2> kDisplayOptions = {"SSOption1", "SSOption2"};
// Paired by index with settings::kPageBreaksChoices, which also sets the size. A choice added
// there without a name here would compile and leave an empty name at the end.
constexpr std::array<std::string_view, settings::kPageBreaksChoices.size()> kPageBreaksOptions = {
    "SSOption3", "SSOption4", "SSOption5"};

std::string colourButtonName(int i) {
    return "Button_BackColor(" + std::to_string(i) + ")";
}
std::string previewName(int i) {
    return "PreviewColor(" + std::to_string(i) + ")";
}
// Counts from one, unlike the colour buttons and previews: index 0 gives "Breakset1" but
// "PreviewColor(0)".
std::string breakBoxName(int i) {
    return "Breakset" + std::to_string(i + 1);
}
// Named by the category's digit, not by its index in settings::kCategories.
std::string overrideBoxName(Category category) {
    return std::string("DSet") + settings::digitOf(category);
}

void setTicked(HWND box, bool ticked) {
    const WPARAM state = ticked ? BST_CHECKED : BST_UNCHECKED;
    // A refresh sets every box, so one that already has the right state is left alone and does not
    // redraw.
    if (static_cast<WPARAM>(SendMessageW(box, BM_GETCHECK, 0, 0)) == state) {
        return;
    }
    // An automatic option button ticked walks every control of the window to
    // clear the others of its group (7 ms under Wine); the window sets each
    // of them anyway, so it is ticked as a plain one, and stays automatic for
    // the mouse and the keys.
    // BM_SETSTYLE takes the button's whole style word: only its type changes.
    const auto buttonStyle = static_cast<WPARAM>(GetWindowLongPtrW(box, GWL_STYLE) & 0xFFFF);
    // Only ticking needs the detour. The type is the low four bits: a style ending in 9
    // (BS_AUTORADIOBUTTON) ends in 4 (BS_RADIOBUTTON) while the tick is set, then gets its whole
    // old word back.
    const bool automatic = ticked && (buttonStyle & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
    if (automatic) {
        SendMessageW(box, BM_SETSTYLE, (buttonStyle & ~WPARAM{BS_TYPEMASK}) | BS_RADIOBUTTON,
                     FALSE);
    }
    SendMessageW(box, BM_SETCHECK, state, 0);
    if (automatic) {
        SendMessageW(box, BM_SETSTYLE, buttonStyle, FALSE);
    }
}

void setEnabled(HWND control, bool enabled) {
    // IsWindowEnabled gives a BOOL, so it is turned into a bool before the comparison;
    // EnableWindow is called only on a real change.
    if ((IsWindowEnabled(control) != FALSE) != enabled) {
        EnableWindow(control, enabled);
    }
}

// Its own flag, not IsWindowVisible: that is false for all while the window is hidden.
void setShown(HWND control, bool shown) {
    // SW_SHOWNA shows the control without activating it, so the keyboard focus stays where it is.
    if (((GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0) != shown) {
        ShowWindow(control, shown ? SW_SHOWNA : SW_HIDE);
    }
}

// The high bit of the result means "down", which makes the SHORT negative. GetKeyState tells the
// state as of the message being handled, not of this instant.
bool modifierDown(int key) {
    return GetKeyState(key) < 0;
}

// The main form's frame SSFrame1 fills the client area under the menu bar.
POINT frameOrigin() {
    const ui::TwipsRect frame =
        ui::placeInForm(ui::mainForm(), ui::control(ui::mainForm(), "SSFrame1"));
    // The POINT holds twips here, not pixels: it is the origin given to controls_ before any DPI
    // is known.
    return {frame.left, frame.top};
}

// The window's place on the screen at `dpi`: the form's corner, the frame's size
// with the title and menu bars around it.
RECT windowPlace(UINT dpi) {
    const ui::Form& form = ui::mainForm();
    const ui::TwipsRect frame = ui::placeInForm(form, ui::control(form, "SSFrame1"));
    RECT outer{0, 0, pixels(frame.width, dpi), pixels(frame.height, dpi)};
    AdjustWindowRectExForDpi(&outer, kStyle, TRUE, kExStyle, dpi);
    // Adding the bars moves the left and top below zero. With a left of -8 and a form corner at
    // 100 pixels the shift is 108, so the outer edge, not the client area, lands at 100.
    OffsetRect(&outer, pixels(form.left, dpi) - outer.left, pixels(form.top, dpi) - outer.top);
    return outer;
}

// The entries are commands directly in the bar, with no submenus. Each carries its table id, which
// command looks up again. The caller owns the menu until a window is made with it.
HMENU makeMenu() {
    HMENU bar = CreateMenu();
    for (const ui::MenuEntry& entry : ui::mainForm().menu) {
        AppendMenuW(bar, MF_STRING, static_cast<UINT_PTR>(entry.id), shown(entry.caption).c_str());
    }
    return bar;
}

}  // namespace

// Makes no window yet, only the yellow brush; the preview brushes come with the first refresh. The
// session and the desktop are held by reference and must outlive this object.
MainWindow::MainWindow(HINSTANCE instance, commands::Session& session, Win32Desktop& desktop)
    : instance_(instance),
      session_(session),
      desktop_(desktop),
      controls_(ui::mainForm(), frameOrigin()) {
    yellow_ = CreateSolidBrush(kPathYellow);
}

MainWindow::~MainWindow() {
    // window_ is null after exitClicked, so this destroys only a window that was not closed by
    // Exit. It goes before the brushes, since its controls paint with them.
    if (window_) {
        DestroyWindow(window_);
    }
    DeleteObject(yellow_);
    for (HBRUSH brush : previewBrushes_) {
        // A brush is still null here when refresh has never run; DeleteObject then just fails
        // without harm.
        DeleteObject(brush);
    }
}

bool MainWindow::create() {
    if (!registerWindowClass(instance_, kMainWindowClass, windowProc)) {
        return false;
    }
    // Made where it shows, at its size and with its menu, each control in its
    // place with its font: under Wine every later move of a window costs.
    // The title bar, the task bar and Alt+Tab name the program.
    const UINT systemDpi = dpiOf(nullptr);
    // The window's own monitor is not known until the window exists, so the system's DPI serves as
    // the first guess and is checked against the real one below.
    const RECT place = windowPlace(systemDpi);
    HMENU menu = makeMenu();
    // The last argument hands this object to windowProc, which has already set window_ by the time
    // the call returns. The assignment repeats that handle, or clears it on failure.
    window_ = CreateWindowExW(kExStyle, kMainWindowClass, L"Orlavin", kStyle, place.left, place.top,
                              place.right - place.left, place.bottom - place.top, nullptr, menu,
                              instance_, this);
    if (!window_) {
        // A menu belongs to its window only once the window is made, so after a failure it must be
        // destroyed here.
        DestroyMenu(menu);
        return false;
    }
    dpi_ = dpiOf(window_);
    fonts_ = std::make_unique<Fonts>(dpi_);
    controls_.create(window_, instance_, dpi_, fonts_->plain(), fonts_->bold(), fonts_->small());
    setOwnFonts();
    ShowWindow(controls_["Note"], SW_HIDE);
    // The logo's place shows the program's name: no image library is linked.
    SetWindowTextW(controls_["Picture1"], L"Orlavin");
    if (dpi_ != systemDpi) {
        // On a monitor of another DPI than the system's: its place at that one.
        const RECT at = windowPlace(dpi_);
        // The controls were already created at dpi_, so only the outer window has to change.
        SetWindowPos(window_, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Set last, when create can no longer fail, so the desktop is not given a window that was
    // never finished.
    desktop_.owner = window_;
    return true;
}

void MainWindow::setOwnFonts() {
    // Must run after each controls_.create or controls_.place, which are given the form's fonts,
    // so that these three end up bold.
    for (const char* name : {"Button_Create", "Picture1", "Note"}) {
        SendMessageW(controls_[name], WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->bold()), FALSE);
    }
}

void MainWindow::makeTooltips() {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_,
                               nullptr, instance_, nullptr);
    // Setting a maximum width, in pixels, is what lets a long tip wrap onto further lines.
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 400);
    // Create and Launch are greyed with a reason: a greyed control takes no
    // mouse, so their tips belong to the window over their places.
    for (const char* name : {"Button_Create", "CheckBrowser"}) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_SUBCLASS;
        // Without TTF_IDISHWND the tool is an area of the window, known by the window and a
        // number. layOut and showTips must use the same pair to find it again.
        tool.hwnd = window_;
        tool.uId = static_cast<UINT_PTR>(GetDlgCtrlID(controls_[name]));
        tool.rect = FormControls::pixelsOf(controls_.byWindow(controls_[name])->place, dpi_);
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // Comes after the tools are added, because showTips only updates the text of these two and an
    // update needs an existing tool.
    showTips();
}

void MainWindow::setTip(HWND control, const std::string& text) {
    // The tool points into this string, so it must live until the last message below is sent.
    const std::wstring wide = shown(text);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    // Added when first set; a window's tip is its control's. No text buffer:
    // the tip held so far would be copied into it whatever its length.
    tool.lpszText = nullptr;
    // The query doubles as a test: it fails for a control that has no tool yet, which is then
    // added. Later calls find the tool and only change its text.
    if (!SendMessageW(tooltip_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) {
        tool.lpszText = const_cast<wchar_t*>(wide.c_str());
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // Set again because the query may have written to the structure. For a tool just added, the
    // update merely repeats its text.
    tool.lpszText = const_cast<wchar_t*>(wide.c_str());
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void MainWindow::layOut(UINT dpi) {
    dpi_ = dpi;
    // The assignment destroys the old Fonts object, so the controls have to be given the new fonts
    // straight after it.
    fonts_ = std::make_unique<Fonts>(dpi);
    controls_.place(dpi, fonts_->plain(), fonts_->bold(), fonts_->small());
    setOwnFonts();

    const RECT outer = windowPlace(dpi);
    // Only the size is set: the corner was already moved to the suggested place by the
    // WM_DPICHANGED handler.
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    for (const char* name : {"Button_Create", "CheckBrowser"}) {
        if (!tooltip_) {
            break;  // made later, at this DPI
        }
        const FormControls::Control* control = controls_.byWindow(controls_[name]);
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = window_;
        tool.uId = static_cast<UINT_PTR>(control->row->id);
        tool.rect = FormControls::pixelsOf(control->place, dpi);
        SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // showPath takes the DPI, so the paths must be shown again at the new one. A window still
    // hidden is left for start-up to fill.
    if (IsWindowVisible(window_)) {
        refresh();
    }
    InvalidateRect(window_, nullptr, TRUE);
}

void MainWindow::startUp() {
    commands_.startUp();
    ShowWindow(window_, SW_SHOW);
    // Paints at once instead of waiting for the message loop, so the messages posted below are
    // handled after the first painting.
    UpdateWindow(window_);
    SetForegroundWindow(window_);
    // The tips show only under a resting mouse: made once the window is drawn.
    PostMessageW(window_, kMakeTooltipsLater, 0, 0);
    if (!commands_.report().empty()) {
        // Once the window shows: nothing more runs before it does.
        PostMessageW(window_, kShowReportLater, 0, 0);
    }
}

void MainWindow::refresh() {
    const settings::HeldValues& held = session_.held;
    for (size_t i = 0; i < ui::kPathFields.size(); ++i) {
        showPath(controls_[ui::kPathFields[i]], ui::pathShown(held, i), session_.paths.style, dpi_);
    }
    showPath(controls_["NetscapePath"], settings::runValue(held.netscapeLine), session_.paths.style,
             dpi_);
    for (int i = 0; i < settings::kCategoryCount; ++i) {
        const Category category = settings::kCategories[i];
        const ui::PreviewColour colour = ui::previewColour(held.categoryColours[category]);
        // The old brush is freed before its place is reused, otherwise each refresh would leak one
        // per category. The array has five places, so kCategoryCount must not exceed five.
        DeleteObject(previewBrushes_[static_cast<size_t>(i)]);
        previewBrushes_[static_cast<size_t>(i)] =
            CreateSolidBrush(RGB(colour.red, colour.green, colour.blue));
        // The control asks for its brush only when it paints, so without this it would keep
        // showing the old colour.
        InvalidateRect(controls_[previewName(i)], nullptr, TRUE);
        setTicked(controls_[breakBoxName(i)], held.breakBoxes[category]);
    }
    for (const Category category : settings::kTwoLayoutCategories) {
        setTicked(controls_[overrideBoxName(category)], held.overrideBoxes[category]);
    }
    for (size_t i = 0; i < kDisplayOptions.size(); ++i) {
        // Every option is set from its own comparison, so the ones not held are unticked here.
        // That is why setTicked can do without the automatic clearing of the group.
        setTicked(controls_[kDisplayOptions[i]],
                  held.displayOption == settings::kDisplayOptions[i]);
    }
    for (size_t i = 0; i < kPageBreaksOptions.size(); ++i) {
        setTicked(controls_[kPageBreaksOptions[i]],
                  held.pageBreaksOption == settings::kPageBreaksChoices[i].option);
    }
    setTicked(controls_["Checktile"], held.tilingBox());
    setTicked(controls_["FileClean"], held.cleanBox());
    HWND browser = controls_["CheckBrowser"];
    setTicked(browser, held.browserBox);
    setEnabled(browser, held.browserBoxEnabled);
    setEnabled(controls_["Button_Create"], held.createEnabled);
    setShown(controls_["Picture1"], held.logoVisible());
    showTips();
    InvalidateRect(window_, nullptr, TRUE);
}

void MainWindow::showTips() {
    if (!tooltip_) {
        return;  // made once the window shows, with every tip
    }
    const settings::HeldValues& held = session_.held;
    for (size_t i = 0; i < ui::kPathFields.size(); ++i) {
        setTip(controls_[ui::kPathFields[i]], ui::pathShown(held, i));
    }
    const std::string netscape = settings::runValue(held.netscapeLine);
    setTip(controls_["Label9"], ui::netscapeCaptionTip(session_.paths.style));
    // Once a path is held, the tip shows it; until then it tells what to choose.
    setTip(controls_["Button_Netpath"],
           netscape.empty() ? "Choose the folder that holds " +
                                  std::string(paths::browserProgramName(session_.paths.style))
                            : netscape);
    for (int i = 0; i < settings::kCategoryCount; ++i) {
        setTip(controls_[colourButtonName(i)], "Choose the page colour");
    }
    for (const auto& [name, reason] :
         {std::pair{"Button_Create", ui::createGreyedReason(held)},
          std::pair{"CheckBrowser", ui::launchGreyedReason(held, session_.paths.style)}}) {
        const std::wstring text = shown(reason);
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = window_;
        // Finds the area tools added in makeTooltips by the control's id. setTip would not find
        // them, as it looks for tools known by their window handle.
        tool.uId = static_cast<UINT_PTR>(GetDlgCtrlID(controls_[name]));
        tool.lpszText = const_cast<wchar_t*>(text.c_str());
        SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

bool MainWindow::takesMessage(MSG& message) {
    // When this is true, IsDialogMessageW has already processed the message, so the loop must not
    // dispatch it again. After Exit window_ is null and messages take the loop's ordinary path.
    return window_ && IsDialogMessageW(window_, &message);
}

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The object arrives with WM_NCCREATE and is kept in the window's user data. window_ is set
    // here because handle passes it to DefWindowProcW before CreateWindowExW has returned.
    // Messages that come earlier find no object and get the default handling.
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->handle(message, wParam, lParam)
                : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return reinterpret_cast<LRESULT>(
                controlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
        case WM_PAINT:
            paint();
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            // The casts to short keep the sign: a coordinate word of 0xFFFF means -1, not 65535.
            mousePressed(message == WM_RBUTTONDOWN,
                         {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
            return 0;
        case WM_SETCURSOR: {
            // A child control passes WM_SETCURSOR to its parent first, so this also covers the
            // controls. Returning TRUE stops the child from setting its own cursor afterwards.
            if (desktop_.busy()) {
                SetCursor(LoadCursorW(nullptr, IDC_WAIT));
                return TRUE;
            }
            // The fields that open the path dialog show a hand.
            const FormControls::Control* control =
                controls_.byWindow(reinterpret_cast<HWND>(wParam));
            if (control &&
                (control->row->kind == ui::ControlKind::PathField ||
                 control->row->name == "Label9" || control->row->name == "NetscapePath")) {
                SetCursor(LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
            break;
        }
        case WM_TIMER:
            if (wParam == kNoteTimer) {
                KillTimer(window_, kNoteTimer);
                ShowWindow(controls_["Note"], SW_HIDE);
                // The logo's place shows the program's name: no image library is linked.
                SetWindowTextW(controls_["Picture1"], L"Orlavin");
            }
            return 0;
        case kShowReportLater:
            commands_.showReport();
            return 0;
        case kMakeTooltipsLater:
            // Guards against a second tooltip window, which would replace the handle of the first.
            if (!tooltip_) {
                makeTooltips();
            }
            return 0;
        case WM_DPICHANGED: {
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            // Windows gives the same DPI in both words of wParam: 144 means a scale of 150%. The
            // move comes first because layOut keeps the corner it finds.
            layOut(HIWORD(wParam));
            return 0;
        }
        case WM_CLOSE:
            // The close button and Alt+F4 are Exit, with its Auto Clean: no
            // other way ends the program.
            if (!exiting_) {
                exitClicked();
            }
            // Returning 0 keeps DefWindowProcW from destroying the window itself, which matters
            // while an exit is already running.
            return 0;
        case WM_DESTROY:
            // Makes GetMessageW return 0, which ends the loop in WinMain with exit code 0.
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

HBRUSH MainWindow::controlColour(HDC dc, HWND control) {
    const FormControls::Control* found = controls_.byWindow(control);
    // Leaves the background behind the text undrawn, so the returned brush shows through it.
    SetBkMode(dc, TRANSPARENT);
    if (found) {
        const ui::ControlRow& row = *found->row;
        if (row.kind == ui::ControlKind::PathField) {
            // Here the text is drawn with its own background, in the same yellow as the brush, so
            // that the whole field has one colour.
            SetBkMode(dc, OPAQUE);
            SetBkColor(dc, kPathYellow);
            SetTextColor(dc, RGB(0, 0, 0));
            // The system does not free a brush returned for these messages, so the same one can be
            // given out each time and stays owned by this object.
            return yellow_;
        }
        if (row.kind == ui::ControlKind::ColourPreview) {
            for (int i = 0; i < settings::kCategoryCount; ++i) {
                if (row.name == previewName(i)) {
                    return previewBrushes_[static_cast<size_t>(i)];
                }
            }
        }
        if (row.kind == ui::ControlKind::SmallCaption) {
            SetTextColor(dc, kCaptionBlue);
        } else if (row.name == "Note") {
            SetTextColor(dc, kNoteNavy);
        }
    }
    // Also the answer for a control not in the table. A system colour brush is not ours and must
    // not be deleted.
    return GetSysColorBrush(COLOR_BTNFACE);
}

void MainWindow::paint() {
    PAINTSTRUCT paintState;
    HDC dc = BeginPaint(window_, &paintState);
    // A paint may come before create has made the fonts, hence the null.
    controls_.paintFrames(dc, dpi_, fonts_ ? fonts_->plain() : nullptr);
    EndPaint(window_, &paintState);
}

void MainWindow::command(int id, int notification, HWND control) {
    // A menu command comes without a control window, so it is found by its id. A click on a
    // control is found by its window instead.
    if (!control) {
        for (const ui::MenuEntry& entry : ui::mainForm().menu) {
            if (entry.id == id) {
                menuCommand(entry.name);
            }
        }
        return;
    }
    const FormControls::Control* found = controls_.byWindow(control);
    if (!found) {
        return;
    }
    // STN_CLICKED is BN_CLICKED's number: a click on a button or a field.
    if (notification == BN_CLICKED) {
        controlClicked(found->row->name, control);
    }
}

// Chooses by the entry's table name, not its caption, so a caption can change freely; a name with
// no branch here does nothing.
void MainWindow::menuCommand(const std::string& name) {
    if (name == "Reset") {
        commands_.defaultSettings();
    } else if (name == "Clear") {
        commands_.clearFiles();
    } else if (name == "Help") {
        session_.playHelpSound();
        openHelpWindow(instance_, window_, helpText());
    } else if (name == "About") {
        showAboutBox(instance_, window_);
    } else if (name == "Options") {
        optionsClicked();
    }
}

void MainWindow::optionsClicked() {
    commands_.optionsChosen(chooseOptions(instance_, window_, session_.options.options));
}

void MainWindow::controlClicked(const std::string& name, HWND control) {
    const auto field = std::find(ui::kPathFields.begin(), ui::kPathFields.end(), name);
    if (field != ui::kPathFields.end()) {
        // The position in kPathFields is the field number used by ui::pathShown and
        // ui::pathFieldChosen, as in refresh.
        pathFieldClicked(static_cast<size_t>(field - ui::kPathFields.begin()));
        return;
    }
    if (name == "Label9" || name == "NetscapePath" || name == "Button_Netpath") {
        netscapePathClicked();
        return;
    }
    // The state asked for is the opposite of the one shown: an unticked box gives true. This holds
    // only for a box that does not toggle itself before reporting the click; refresh then shows
    // what the session holds.
    const bool ticked = SendMessageW(control, BM_GETCHECK, 0, 0) != BST_CHECKED;
    for (int i = 0; i < settings::kCategoryCount; ++i) {
        const Category category = settings::kCategories[i];
        if (name == colourButtonName(i)) {
            changed(session_.colourChosen(
                category, chooseColour(instance_, window_, settings::nameOf(category),
                                       session_.held.categoryColours[category])));
            return;
        }
        if (name == breakBoxName(i)) {
            changed(session_.breakBoxClicked(category, ticked));
            return;
        }
        // Tried for every category, though refresh fills only those in kTwoLayoutCategories; a
        // name that belongs to no control simply never matches.
        if (name == overrideBoxName(category)) {
            changed(session_.overrideBoxClicked(category, ticked));
            return;
        }
    }
    for (size_t i = 0; i < kDisplayOptions.size(); ++i) {
        if (name == kDisplayOptions[i]) {
            changed(session_.displayOptionClicked(settings::kDisplayOptions[i]));
            return;
        }
    }
    for (size_t i = 0; i < kPageBreaksOptions.size(); ++i) {
        if (name == kPageBreaksOptions[i]) {
            // These options have no handler of their own: the choice is noted, not saved.
            session_.pageBreaksOptionSelected(settings::kPageBreaksChoices[i].option);
            // No save result exists to pass to changed, so the window is refreshed directly.
            refresh();
            return;
        }
    }
    if (name == "Checktile") {
        changed(session_.tilingClicked(ticked));
    } else if (name == "FileClean") {
        changed(session_.autoCleanClicked(ticked));
    } else if (name == "CheckBrowser") {
        changed(session_.launchClicked(ticked));
    } else if (name == "Button_Create") {
        commands_.create();
    } else if (name == "Button_Exit") {
        exitClicked();
    }
}

void MainWindow::mousePressed(bool right, POINT at) {
    const bool shift = modifierDown(VK_SHIFT);
    const bool control = modifierDown(VK_CONTROL);
    const bool alt = modifierDown(VK_MENU);
    std::optional<std::error_code> saved;
    HWND logo = controls_["Picture1"];
    RECT logoPlace;
    GetWindowRect(logo, &logoPlace);
    // The press is in client coordinates but GetWindowRect gives screen ones. Mapping the
    // rectangle as two points converts both of its corners.
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&logoPlace), 2);
    // A hidden logo does not count, so a press on its place goes on to the tests for the frame.
    // There too, invisible children are skipped.
    if (IsWindowVisible(logo) && PtInRect(&logoPlace, at)) {
        saved = session_.logoPressed(right, shift, control, alt);
    } else {
        // A press on a control, a group or a panel is not a press on the frame.
        if (ChildWindowFromPointEx(window_, at, CWP_SKIPINVISIBLE) != window_) {
            return;
        }
        for (const FormControls::Control& c : controls_.controls()) {
            const RECT r = FormControls::pixelsOf(c.place, dpi_);
            // SSFrame1 is left out because it fills the client area: counting it would rule out
            // every press on the frame itself.
            if (c.row->kind == ui::ControlKind::Frame && c.row->name != "SSFrame1" &&
                PtInRect(&r, at)) {
                return;
            }
        }
        saved = session_.framePressed(right, shift, control, alt);
    }
    // An empty result means there is nothing to report. A result that holds an error code of zero
    // is still passed on to changed.
    if (saved) {
        changed(*saved);
    }
}

void MainWindow::showReport(const ui::RunReport& report) {
    showReportWindow(instance_, window_, report);
}

void MainWindow::showNote(const std::string& text) {
    HWND note = controls_["Note"];
    const std::wstring wide = shown(text);
    // One line: in bold when it fits, else in the plain font, else the small one.
    RECT area;
    GetClientRect(note, &area);
    HDC dc = GetDC(note);
    // The small font is the last resort and is not measured. In a field 300 pixels wide, text of
    // 320 in bold and 290 in plain gets the plain font.
    HFONT chosen = fonts_->small();
    for (HFONT font : {fonts_->bold(), fonts_->plain()}) {
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        // The old font goes back before the DC is released, so that no font of ours stays selected
        // in it.
        SelectObject(dc, old);
        if (size.cx <= area.right) {
            chosen = font;
            break;
        }
    }
    ReleaseDC(note, dc);
    SendMessageW(note, WM_SETFONT, reinterpret_cast<WPARAM>(chosen), FALSE);
    SetWindowTextW(note, wide.c_str());
    ShowWindow(note, SW_SHOWNA);
    // Setting a timer whose id is already running restarts it, so a second note gets its full time
    // and is not hidden by the first one's tick.
    SetTimer(window_, kNoteTimer, kNoteMilliseconds, nullptr);
}

void MainWindow::pathFieldClicked(size_t field) {
    // Cancel entry gives back the field's path.
    const std::string chosen =
        choosePathFor(ui::pathFieldName(field), ui::pathShown(session_.held, field));
    // Runs after Cancel entry too, then with the path that was already shown.
    changed(ui::pathFieldChosen(session_, field, chosen));
}

void MainWindow::netscapePathClicked() {
    // No field holds the Netscape path: Cancel entry gives nothing back.
    changed(session_.netscapePathChosen(choosePathFor(ui::kBrowserFolderName, {})));
}

std::string MainWindow::choosePathFor(std::string_view fieldName, const std::string& priorPath) {
    platform::FileSystem& files = session_.platform().files;
    const paths::PathStyle style = session_.paths.style;
    // The model is built anew each time, so the drives and the start directory are those of the
    // moment the dialog opens.
    return choosePath(instance_, window_,
                      ui::PathDialogModel(files, ui::offeredDrives(files, style),
                                          session_.paths.startDirectory, style),
                      priorPath, fieldName);
}

void MainWindow::exitClicked() {
    // Set before the exit steps, so that a WM_CLOSE arriving while they run does not start them a
    // second time.
    exiting_ = true;
    commands_.exit();
    DestroyWindow(window_);
    // Cleared only after DestroyWindow, since handle still passes window_ on for the messages sent
    // during it. The null then tells takesMessage and the destructor that the window is gone.
    window_ = nullptr;
}

}  // namespace orlavin::win32
