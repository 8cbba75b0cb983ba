#pragma once
// A form of the layout table made of the system's controls: one child window
// per row that needs one, placed in pixels at the window's DPI, created in
// tab order so that Tab, Shift+Tab and the access keys follow the table.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "paths/path_style.h"
#include "ui/logic/forms.h"

namespace orlavin::win32 {

class FormControls {
  public:
    struct Control {
        const ui::ControlRow* row;
        ui::TwipsRect place;  // within the window's client area
        HWND window;          // null for what the window paints itself (frames)
    };

    // `origin` is the form's point, in twips, that lies at the client area's top left.
    FormControls(const ui::Form& form, POINT origin = {0, 0});

    // Makes every control as a child of `parent`.
    void create(HWND parent, HINSTANCE instance);
    // Makes every control already placed at the DPI and with its font, as
    // place() would leave it: no move of each afterwards.
    void create(HWND parent, HINSTANCE instance, UINT dpi, HFONT plain, HFONT bold, HFONT small);
    // Places every control at the DPI and gives it its font.
    void place(UINT dpi, HFONT plain, HFONT bold, HFONT small);
    // The control of a row by name; throws std::out_of_range for a name the form lacks.
    HWND operator[](std::string_view name) const;
    const Control* byId(int id) const;
    const Control* byWindow(HWND window) const;
    // Draws the raised frames and their captions.
    void paintFrames(HDC dc, UINT dpi, HFONT plain) const;
    // A twips place as pixels in the client area at `dpi`.
    static RECT pixelsOf(const ui::TwipsRect& place, UINT dpi);

    const ui::Form& form() const { return form_; }
    const std::vector<Control>& controls() const { return controls_; }

  private:
    // Makes the controls; placed at `dpi` with their fonts when `plain` is given.
    void make(HWND parent, HINSTANCE instance, UINT dpi, HFONT plain, HFONT bold, HFONT small);

    const ui::Form& form_;
    std::vector<Control> controls_;
};

// Shows a path in a field, shortened in its middle to the field's width.
void showPath(HWND field, const std::string& path, paths::PathStyle style, UINT dpi);

// The colours the window gives the program's own kinds of controls.
inline constexpr COLORREF kPathYellow = RGB(255, 255, 192);
inline constexpr COLORREF kCaptionBlue = RGB(0, 0, 160);

}  // namespace orlavin::win32
