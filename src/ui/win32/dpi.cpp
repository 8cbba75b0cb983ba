/*
 * Finds the DPI to draw at and makes the three message fonts for it. A Fonts object owns its
 * handles and deletes them when it goes, so controls that outlive it need other fonts by then.
 */
#include "ui/win32/dpi.h"

namespace orlavin::win32 {

UINT dpiOf(HWND window) {
    // GetDpiForWindow gives 0 for a handle that is no window; 96 then stands in, so that later
    // scaling does not shrink sizes to nothing.
    const UINT dpi = window ? GetDpiForWindow(window) : GetDpiForSystem();
    return dpi != 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

Fonts::Fonts(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
        // An older system: the message font at the system's DPI, scaled to this one.
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        metrics.lfMessageFont.lfHeight =
            MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi),
                   static_cast<int>(GetDpiForSystem()));
    }
    plain_ = CreateFontIndirectW(&metrics.lfMessageFont);
    LOGFONTW bold = metrics.lfMessageFont;
    bold.lfWeight = FW_BOLD;
    bold_ = CreateFontIndirectW(&bold);
    LOGFONTW small = metrics.lfMessageFont;
    // Multiplied before it is divided, and the sign of the height survives: -12 becomes -9.
    small.lfHeight = small.lfHeight * 3 / 4;
    small_ = CreateFontIndirectW(&small);
}

Fonts::~Fonts() {
    DeleteObject(plain_);
    DeleteObject(bold_);
    DeleteObject(small_);
}

void setFontOfAll(HWND window, HFONT font) {
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EnumChildWindows(
        window,
        [](HWND child, LPARAM font) -> BOOL {
            SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(font));
}

}  // namespace orlavin::win32
