// Drives orlavin.exe through window messages, one step per run, for
// tools/test-windows-gui: finds the main window by its class, a control by its
// name's id in the layout table, clicks, reads text and state. Prints what it
// reads; exits 1, saying why, when a step cannot be done in its time.

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/logic/forms.h"

namespace {

constexpr wchar_t kMainClass[] = L"OrlavinMainWindow";
constexpr wchar_t kReportClass[] = L"OrlavinReport";
constexpr wchar_t kMessageBoxClass[] = L"#32770";
constexpr wchar_t kPathClass[] = L"OrlavinPath";

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "gui_driver: %s\n", why.c_str());
    std::exit(1);
}

std::string narrow(const std::wstring& wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

std::wstring widen(const std::string& utf8) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), static_cast<int>(utf8.size()), out.data(), size);
    return out;
}

// A window's text through WM_GETTEXT, as another program reads it.
std::string textOf(HWND window) {
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 10000, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR got = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 10000, &got);
    text.resize(got);
    return narrow(text);
}

// Waits up to `seconds` for a visible top-level window of the class.
HWND waitFor(const wchar_t* className, double seconds) {
    for (int tenth = 0; tenth < seconds * 10; ++tenth) {
        HWND window = FindWindowW(className, nullptr);
        if (window && IsWindowVisible(window)) {
            return window;
        }
        Sleep(100);
    }
    return nullptr;
}

HWND mainWindow() {
    HWND window = waitFor(kMainClass, 30);
    if (!window) {
        fail("no main window");
    }
    return window;
}

// A control of the main window by its name in the layout table.
HWND control(HWND main, const std::string& name) {
    HWND found = GetDlgItem(main, orlavin::ui::control(orlavin::ui::mainForm(), name).id);
    if (!found) {
        fail("the main window has no control " + name);
    }
    return found;
}

// Waits until the program has handled what was sent before: its command done,
// or a modal window of its own open.
void waitIdle(HWND main) {
    DWORD_PTR ignored = 0;
    // A window gone (Exit) has nothing left to do.
    if (!SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &ignored) &&
        IsWindow(main)) {
        fail("the program did not answer in two minutes");
    }
}

int menuId(const std::string& name) {
    for (const orlavin::ui::MenuEntry& entry : orlavin::ui::mainForm().menu) {
        if (entry.name == name) {
            return entry.id;
        }
    }
    fail("no menu entry " + name);
}

// The text of a message box: its static control.
std::string messageText(HWND box) {
    std::string text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[32] = {};
        GetClassNameW(child, className, 32);
        if (std::wstring(className) == L"Static") {
            text += textOf(child);
        }
    }
    return text;
}

// The main window's client area from the screen, as a 24-bit BMP file.
void screenshot(HWND main, const char* file) {
    RECT area;
    GetWindowRect(main, &area);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    const DWORD rowBytes = static_cast<DWORD>((width * 3 + 3) & ~3);
    const DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42;
    header.bfOffBits = sizeof header + sizeof info.bmiHeader;
    header.bfSize = header.bfOffBits + imageBytes;
    FILE* out = std::fopen(file, "wb");
    if (!out) {
        fail(std::string("cannot write ") + file);
    }
    std::fwrite(&header, sizeof header, 1, out);
    std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out);
    std::fwrite(bits, imageBytes, 1, out);
    std::fclose(out);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// The path dialog, open.
HWND pathDialog() {
    HWND dialog = waitFor(kPathClass, 30);
    if (!dialog) {
        fail("no path dialog");
    }
    return dialog;
}

HWND pathControl(HWND dialog, const std::string& name) {
    HWND found = GetDlgItem(dialog, orlavin::ui::control(orlavin::ui::pathForm(), name).id);
    if (!found) {
        fail("the path dialog has no control " + name);
    }
    return found;
}

// The texts of a combo box's list.
std::vector<std::string> listed(HWND combo) {
    std::vector<std::string> texts;
    const auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::wstring text(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1,
                          L'\0');
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(wcslen(text.c_str()));
        texts.push_back(narrow(text));
    }
    return texts;
}

// Memory in the program's process: the tree's messages take pointers, which
// the system does not carry from one process to another.
class Remote {
  public:
    Remote(HWND window, size_t size) {
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        process_ =
            OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, id);
        at_ = process_ ? VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE,
                                        PAGE_READWRITE)
                       : nullptr;
        if (!at_) {
            fail("no memory in the program's process");
        }
    }
    ~Remote() {
        VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
        CloseHandle(process_);
    }
    Remote(const Remote&) = delete;
    Remote& operator=(const Remote&) = delete;

    char* at(size_t offset = 0) const { return static_cast<char*>(at_) + offset; }
    void write(const void* data, size_t size, size_t offset = 0) const {
        WriteProcessMemory(process_, at(offset), data, size, nullptr);
    }
    void read(void* data, size_t size, size_t offset = 0) const {
        ReadProcessMemory(process_, at(offset), data, size, nullptr);
    }

  private:
    HANDLE process_ = nullptr;
    void* at_ = nullptr;
};

HTREEITEM nextItem(HWND tree, UINT which, HTREEITEM from) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, which, reinterpret_cast<LPARAM>(from)));
}

std::string itemText(HWND tree, HTREEITEM item) {
    constexpr size_t kRoom = 1024;
    Remote remote(tree, sizeof(TVITEMW) + kRoom * sizeof(wchar_t));
    TVITEMW asked{};
    asked.mask = TVIF_TEXT;
    asked.hItem = item;
    asked.pszText = reinterpret_cast<wchar_t*>(remote.at(sizeof asked));
    asked.cchTextMax = kRoom;
    remote.write(&asked, sizeof asked);
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote.at()));
    std::wstring text(kRoom, L'\0');
    remote.read(text.data(), kRoom * sizeof(wchar_t), sizeof asked);
    text.resize(wcsnlen(text.c_str(), kRoom));
    return narrow(text);
}

// Each item of the tree that shows, indented by its depth; the selected one marked.
void printTree(HWND tree, HTREEITEM item, int depth) {
    const HTREEITEM selected = nextItem(tree, TVGN_CARET, nullptr);
    for (; item; item = nextItem(tree, TVGN_NEXT, item)) {
        std::printf("%s%s%s\n", std::string(static_cast<size_t>(depth) * 2, ' ').c_str(),
                    itemText(tree, item).c_str(), item == selected ? "  <" : "");
        printTree(tree, nextItem(tree, TVGN_CHILD, item), depth + 1);
    }
}

HTREEITEM findItem(HWND tree, HTREEITEM item, const std::string& label) {
    for (; item; item = nextItem(tree, TVGN_NEXT, item)) {
        if (itemText(tree, item) == label) {
            return item;
        }
        if (HTREEITEM below = findItem(tree, nextItem(tree, TVGN_CHILD, item), label)) {
            return below;
        }
    }
    return nullptr;
}

// A double click near the start of an item's text (a long name runs past the
// tree's edge), the pointer put there first.
void doubleClick(HWND tree, HTREEITEM item) {
    Remote remote(tree, sizeof(RECT));
    RECT place{};
    *reinterpret_cast<HTREEITEM*>(&place) = item;
    remote.write(&place, sizeof place);
    if (!SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(remote.at()))) {
        fail("the item is not shown");
    }
    remote.read(&place, sizeof place);
    POINT at{std::min((place.left + place.right) / 2, place.left + 8),
             (place.top + place.bottom) / 2};
    RECT area{};
    GetClientRect(tree, &area);
    if (!PtInRect(&area, at)) {
        fail("the item, at " + std::to_string(place.left) + ".." + std::to_string(place.right) +
             ", lies outside the tree's view, 0.." + std::to_string(area.right));
    }
    POINT onScreen = at;
    ClientToScreen(tree, &onScreen);
    SetCursorPos(onScreen.x, onScreen.y);
    const LPARAM where = MAKELPARAM(at.x, at.y);
    PostMessageW(tree, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageW(tree, WM_LBUTTONUP, 0, where);
    PostMessageW(tree, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
    PostMessageW(tree, WM_LBUTTONUP, 0, where);
}

// Waits until the dialog has handled what was sent before, or is gone.
void waitIdleOrGone(HWND window) {
    Sleep(200);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &ignored);
}

// A window of the class, visible, and the title it has; none when there is none.
bool visibleWindow(const wchar_t* className, std::string* title = nullptr) {
    HWND window = FindWindowW(className, nullptr);
    if (!window || !IsWindowVisible(window)) {
        return false;
    }
    if (title) {
        *title = textOf(window);
    }
    return true;
}

// Waits up to ten seconds for a window to go, after a key or button that ends it.
void waitGone(HWND window, const std::string& what) {
    for (int tenth = 0; IsWindow(window); ++tenth) {
        if (tenth > 100) {
            fail(what + " is still open");
        }
        Sleep(100);
    }
}

// A key pressed in a window of the program's: posted to its control that has
// the focus, where the program's message loop sees it.
void pressKey(HWND window, const std::string& key) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    HWND target = info.hwndFocus ? info.hwndFocus : window;
    const WPARAM code = key == "escape" ? VK_ESCAPE : key == "enter" ? VK_RETURN : 0;
    if (!code) {
        fail("no key " + key);
    }
    PostMessageW(target, WM_KEYDOWN, code, 1);
    PostMessageW(target, WM_KEYUP, code, static_cast<LPARAM>(0xC0000001));
}

// A window of the program's own that a menu entry opens, or the one already
// open (a screenshot's); fails when none shows.
HWND openedByMenu(const std::string& entry, const wchar_t* className) {
    HWND open = FindWindowW(className, nullptr);
    if (open && IsWindowVisible(open)) {
        return open;
    }
    HWND main = mainWindow();
    PostMessageW(main, WM_COMMAND, static_cast<WPARAM>(menuId(entry)), 0);
    HWND window = waitFor(className, 30);
    if (!window) {
        fail("the menu entry " + entry + " opened no window");
    }
    Sleep(200);
    return window;
}

// The first start: the splash, then over it the first-start box, whose text
// is printed; OK, then the main window with the splash gone.
void firstStart() {
    const orlavin::ui::Form& form = orlavin::ui::firstStartForm();
    HWND box = waitFor(L"OrlavinMessage", 30);
    if (!box) {
        fail("no first-start box");
    }
    std::string title;
    if (!visibleWindow(L"OrlavinPicture", &title)) {
        fail("no splash under the first-start box");
    }
    std::printf("splash '%s' under the box '%s'\n%s\n%s\n", title.c_str(), textOf(box).c_str(),
                textOf(GetDlgItem(box, orlavin::ui::control(form, "MessageText").id)).c_str(),
                textOf(GetDlgItem(box, orlavin::ui::control(form, "FirstStartNote").id)).c_str());
    PostMessageW(GetDlgItem(box, orlavin::ui::kOkId), BM_CLICK, 0, 0);
    waitGone(box, "the first-start box");
    mainWindow();
    std::printf("%s\n", visibleWindow(L"OrlavinPicture") ? "splash still shown"
                                                         : "splash closed, main window shown");
}

// The About box from the menu: its product line printed, then ended by a key.
void about(const std::string& key) {
    HWND box = openedByMenu("About", L"OrlavinAbout");
    const orlavin::ui::Form& form = orlavin::ui::aboutForm();
    std::printf("%s: %s\n", textOf(box).c_str(),
                textOf(GetDlgItem(box, orlavin::ui::control(form, "Label1").id)).c_str());
    std::printf("main window %s\n", IsWindowEnabled(mainWindow()) ? "enabled" : "disabled");
    pressKey(box, key);
    waitGone(box, "the About box");
    std::printf("closed by %s\n", key.c_str());
}

// The help window from the menu: its title and first lines, then Escape.
void help() {
    HWND window = openedByMenu("Help", L"OrlavinHelp");
    const std::string text = textOf(GetWindow(window, GW_CHILD));
    std::printf("%s\n%s\n", textOf(window).c_str(), text.substr(0, 200).c_str());
    pressKey(window, "escape");
    waitGone(window, "the help window");
    std::printf("closed by escape\n");
}

// The Options dialog from the menu: each control named clicked, what it then
// shows printed, and the last word (ok, escape, enter) ends it.
void options(const std::vector<std::string>& steps) {
    HWND dialog = openedByMenu("Options", L"OrlavinOptions");
    const orlavin::ui::Form& form = orlavin::ui::optionsForm();
    const auto item = [&](const std::string& name) {
        return GetDlgItem(dialog, orlavin::ui::control(form, name).id);
    };
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        PostMessageW(item(steps[i]), BM_CLICK, 0, 0);
        Sleep(200);
    }
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
    std::string ticked;
    for (const orlavin::ui::ControlRow& row : form.rows) {
        if ((row.kind == orlavin::ui::ControlKind::CheckBox ||
             row.kind == orlavin::ui::ControlKind::RadioButton) &&
            SendMessageW(item(row.name), BM_GETCHECK, 0, 0) == BST_CHECKED) {
            ticked += row.name + (IsWindowEnabled(item(row.name)) ? " " : "(greyed) ");
        }
    }
    std::printf("ticked: %s\nOK %s\nrefusal: %s\n", ticked.c_str(),
                IsWindowEnabled(item("OptionsOK")) ? "enabled" : "greyed",
                textOf(item("OptionsRefusal")).c_str());
    const std::string& last = steps.empty() ? "ok" : steps.back();
    if (last == "ok") {
        PostMessageW(item("OptionsOK"), BM_CLICK, 0, 0);
    } else {
        pressKey(dialog, last);
    }
    Sleep(300);
    if (IsWindow(dialog)) {
        std::printf("still open\n");
        pressKey(dialog, "escape");
    }
    waitGone(dialog, "the Options dialog");
    waitIdle(mainWindow());
}

}  // namespace

// Steps: main | message | click NAME | key NAME up|down|space | menu NAME | text NAME |
// enabled NAME | ticked NAME | colour INDEX | taborder | report | gone | screenshot FILE [CLASS] |
// path | pathopen LABEL | pathdrive DRIVE | pathclick NAME | pathkey NAME return|escape |
// run FOLDER PROGRAM | firststart | about KEY | help | options [NAME...] ok|escape|enter
int main() {
    // Places in the program's own pixels, whatever the DPI.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    // The arguments from the wide command line: names of folders are Unicode.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) {
        args.push_back(narrow(wide[i]));
    }
    LocalFree(wide);
    if (args.empty()) {
        fail("no step given");
    }
    const std::string& step = args[0];
    const auto name = [&args]() -> const std::string& {
        if (args.size() < 2) {
            fail(args[0] + " needs a control's name");
        }
        return args[1];
    };
    if (step == "main") {
        mainWindow();
    } else if (step == "message") {
        // A message box of the program's: its text printed, then OK.
        HWND box = waitFor(kMessageBoxClass, 30);
        if (!box) {
            fail("no message box");
        }
        std::printf("%s\n", messageText(box).c_str());
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    } else if (step == "click") {
        HWND main = mainWindow();
        // Posted: a command that opens a modal window does not hold the driver.
        // A path field is a text, which a press of the mouse clicks.
        HWND target = control(main, name());
        wchar_t className[32] = {};
        GetClassNameW(target, className, 32);
        if (std::wstring(className) == L"Static") {
            PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
            PostMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        } else {
            PostMessageW(target, BM_CLICK, 0, 0);
        }
        Sleep(200);
        waitIdle(main);
    } else if (step == "key") {
        // A key pressed on a control of the main window, where its message
        // loop's dialog manager sees it (the arrows move in a group).
        if (args.size() < 3) {
            fail("key needs a control and a key");
        }
        const WPARAM key = args[2] == "up"      ? VK_UP
                           : args[2] == "down"  ? VK_DOWN
                           : args[2] == "space" ? VK_SPACE
                                                : (fail("no key " + args[2]), WPARAM{0});
        HWND main = mainWindow();
        HWND target = control(main, name());
        PostMessageW(target, WM_KEYDOWN, key, 1);
        PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
        Sleep(200);
        waitIdle(main);
    } else if (step == "menu") {
        HWND main = mainWindow();
        PostMessageW(main, WM_COMMAND, static_cast<WPARAM>(menuId(name())), 0);
        Sleep(200);
        waitIdle(main);
    } else if (step == "text") {
        std::printf("%s\n", textOf(control(mainWindow(), name())).c_str());
    } else if (step == "enabled") {
        std::printf("%d\n", IsWindowEnabled(control(mainWindow(), name())) ? 1 : 0);
    } else if (step == "ticked") {
        std::printf(
            "%d\n",
            SendMessageW(control(mainWindow(), name()), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
    } else if (step == "report") {
        // The report window's heading and list printed, then OK.
        HWND report = waitFor(kReportClass, 30);
        if (!report) {
            fail("no report window");
        }
        const orlavin::ui::Form& form = orlavin::ui::reportForm();
        std::printf(
            "%s\n%s\n",
            textOf(GetDlgItem(report, orlavin::ui::control(form, "ReportHeading").id)).c_str(),
            textOf(GetDlgItem(report, orlavin::ui::control(form, "ReportList").id)).c_str());
        PostMessageW(report, WM_COMMAND, orlavin::ui::kOkId, 0);
    } else if (step == "colour") {
        // A panel of the colour dialog clicked, by its place from the top.
        HWND dialog = waitFor(L"OrlavinColour", 30);
        if (!dialog) {
            fail("no colour dialog");
        }
        const std::string panel = "SSPanel1(" + name() + ")";
        PostMessageW(GetDlgItem(dialog, orlavin::ui::control(orlavin::ui::colourForm(), panel).id),
                     BM_CLICK, 0, 0);
        Sleep(200);
        waitIdle(mainWindow());
    } else if (step == "taborder") {
        // Tab from the first stop round the window: the table's order, each
        // greyed control left out, as the dialog manager leaves it out, and of
        // a group of option buttons the one chosen (the one that is a tab stop).
        HWND main = mainWindow();
        std::vector<std::string> expected;
        for (const orlavin::ui::ControlRow* row : orlavin::ui::tabOrder(orlavin::ui::mainForm())) {
            HWND control = GetDlgItem(main, row->id);
            if (IsWindowEnabled(control) && (GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP)) {
                expected.push_back(row->name);
            }
        }
        HWND at = GetDlgItem(main, orlavin::ui::control(orlavin::ui::mainForm(), expected[0]).id);
        for (const std::string& want : expected) {
            const int id = GetDlgCtrlID(at);
            const orlavin::ui::ControlRow* got = nullptr;
            for (const orlavin::ui::ControlRow& row : orlavin::ui::mainForm().rows) {
                if (row.id == id) {
                    got = &row;
                }
            }
            if (!got || got->name != want) {
                fail("Tab reaches " + (got ? got->name : std::to_string(id)) +
                     " where the table has " + want);
            }
            at = GetNextDlgTabItem(main, at, FALSE);
        }
        std::printf("%zu tab stops in the table's order\n", expected.size());
    } else if (step == "path") {
        // The path dialog: its title, drives, open folder and tree.
        HWND dialog = pathDialog();
        HWND drives = pathControl(dialog, "Drive1");
        std::string offered;
        for (const std::string& drive : listed(drives)) {
            offered += (offered.empty() ? "" : "|") + drive;
        }
        std::printf("title: %s\ndrives: %s\ndrive: %s\nopen: %s\n", textOf(dialog).c_str(),
                    offered.c_str(), textOf(drives).c_str(),
                    textOf(pathControl(dialog, "OpenPath")).c_str());
        HWND tree = pathControl(dialog, "Dir1");
        printTree(tree, nextItem(tree, TVGN_ROOT, nullptr), 0);
    } else if (step == "pathopen") {
        HWND dialog = pathDialog();
        HWND tree = pathControl(dialog, "Dir1");
        HTREEITEM item = findItem(tree, nextItem(tree, TVGN_ROOT, nullptr), name());
        if (!item) {
            fail("the tree shows no " + name());
        }
        doubleClick(tree, item);
        waitIdleOrGone(dialog);
    } else if (step == "pathdrive") {
        // A drive chosen in the list, as the user's choice tells the dialog.
        HWND dialog = pathDialog();
        HWND drives = pathControl(dialog, "Drive1");
        const std::vector<std::string> offered = listed(drives);
        const auto found = std::find(offered.begin(), offered.end(), name());
        if (found == offered.end()) {
            std::string all;
            for (const std::string& drive : offered) {
                all += " " + drive;
            }
            fail("the drive list has no " + name() + ", only" + all);
        }
        const auto index = found - offered.begin();
        SendMessageW(drives, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(drives), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(drives));
        waitIdleOrGone(dialog);
    } else if (step == "pathclick") {
        HWND dialog = pathDialog();
        PostMessageW(pathControl(dialog, name()), BM_CLICK, 0, 0);
        waitIdleOrGone(dialog);
        waitIdle(mainWindow());
    } else if (step == "pathkey") {
        // A key pressed on a control of the dialog, as the keyboard sends it.
        if (args.size() < 3) {
            fail("pathkey needs a control and a key");
        }
        HWND dialog = pathDialog();
        const WPARAM key = args[2] == "escape" ? VK_ESCAPE : VK_RETURN;
        HWND target = pathControl(dialog, name());
        PostMessageW(target, WM_KEYDOWN, key, 1);
        PostMessageW(target, WM_KEYUP, key, 0xC0000001);
        waitIdleOrGone(dialog);
        waitIdle(mainWindow());
    } else if (step == "run") {
        // A program started in a folder (a network share, where a shell cannot
        // start one), waited for; its exit status is the driver's.
        if (args.size() < 3) {
            fail("run needs a folder and a program");
        }
        const std::wstring folder = widen(args[1]);
        std::wstring command = L"\"" + widen(args[2]) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        // The folder as the driver's own, which the program inherits: Wine 8
        // cannot open a share given as the new process's folder.
        if (!SetCurrentDirectoryW(folder.c_str())) {
            fail("cannot enter " + args[1] + ": error " + std::to_string(GetLastError()));
        }
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &started)) {
            fail("cannot start " + args[2] + " in " + args[1] + ": error " +
                 std::to_string(GetLastError()));
        }
        WaitForSingleObject(started.hProcess, INFINITE);
        DWORD status = 1;
        GetExitCodeProcess(started.hProcess, &status);
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
        return static_cast<int>(status);
    } else if (step == "gone") {
        for (int tenth = 0; FindWindowW(kMainClass, nullptr); ++tenth) {
            if (tenth > 300) {
                fail("the main window is still there");
            }
            Sleep(100);
        }
    } else if (step == "screenshot") {
        // The main window, or the top window of the class given.
        if (args.size() < 2) {
            fail("screenshot needs a file");
        }
        const std::wstring className =
            args.size() > 2 ? std::wstring(args[2].begin(), args[2].end()) : kMainClass;
        HWND window = waitFor(className.c_str(), 30);
        if (!window) {
            fail("no window to capture");
        }
        SetForegroundWindow(window);
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Sleep(500);
        screenshot(window, args[1].c_str());
    } else if (step == "firststart") {
        firstStart();
    } else if (step == "about") {
        about(name());
    } else if (step == "help") {
        help();
    } else if (step == "options") {
        options(std::vector<std::string>(args.begin() + 1, args.end()));
    } else {
        fail("no step " + step);
    }
    return 0;
}
