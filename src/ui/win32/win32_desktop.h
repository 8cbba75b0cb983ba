#pragma once
// The desktop services of the window program on Windows: MessageBoxW, the
// system's wait cursor while the program is busy, the picture windows that
// cover waiting times, and the repaint of the main window.

#include <windows.h>

#include <functional>
#include <map>

#include "platform/desktop.h"

namespace orlavin::win32 {

class Win32Desktop final : public platform::Desktop {
  public:
    explicit Win32Desktop(HINSTANCE instance);
    ~Win32Desktop() override;
    Win32Desktop(const Win32Desktop&) = delete;
    Win32Desktop& operator=(const Win32Desktop&) = delete;

    void beep() override;
    void setBusyPointer(bool busy) override;
    void showPicture(platform::Picture picture) override;
    void closePicture(platform::Picture picture) override;
    void showMessage(const std::string& text, platform::MessageKind kind) override;
    void repaint() override;

    bool busy() const { return busyDepth_ > 0; }
    // The window message boxes belong to: the main window once it exists.
    HWND owner = nullptr;
    // What a repaint does: the main window sets it once it exists.
    std::function<void()> onRepaint;

  private:
    HINSTANCE instance_;
    std::map<platform::Picture, HWND> pictures_;
    int busyDepth_ = 0;
};

}  // namespace orlavin::win32
