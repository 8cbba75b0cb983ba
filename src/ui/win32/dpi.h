#pragma once
// Places and sizes in twips turned into pixels at the DPI Windows reports for
// the window's monitor, and the system's message font at that DPI.

#include <windows.h>

namespace orlavin::win32 {

inline constexpr int kTwipsPerInch = 1440;

// Pixels of `twips` at `dpi`; 1440 twips make an inch.
inline int pixels(int twips, UINT dpi) {
    return MulDiv(twips, static_cast<int>(dpi), kTwipsPerInch);
}

// Pixels of a length given in device-independent pixels (96 an inch).
inline int scaled(int dips, UINT dpi) {
    return MulDiv(dips, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

// The DPI of the window's monitor (the system's before the window exists).
UINT dpiOf(HWND window);

// The system's message font at one DPI, plain, bold (the groups' captions) and
// small (the small captions: three quarters of its size).
class Fonts {
  public:
    explicit Fonts(UINT dpi);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    HFONT plain() const { return plain_; }
    HFONT bold() const { return bold_; }
    HFONT small() const { return small_; }

  private:
    HFONT plain_ = nullptr;
    HFONT bold_ = nullptr;
    HFONT small_ = nullptr;
};

// Sets the font of a window and of every control in it.
void setFontOfAll(HWND window, HFONT font);

}  // namespace orlavin::win32
