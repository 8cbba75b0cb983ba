#pragma once
// The main window on Windows: a view over the Session, as the Qt window is.
// Every click calls the Session's handler and then shows the held values
// again; setting a control from code runs no handler.

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "commands/session.h"
#include "ui/logic/run_report.h"
#include "ui/logic/window_commands.h"
#include "ui/win32/dpi.h"
#include "ui/win32/form_controls.h"
#include "ui/win32/win32_desktop.h"

namespace orlavin::win32 {

// The window's class name, for the test driver's FindWindow.
inline constexpr wchar_t kMainWindowClass[] = L"OrlavinMainWindow";

class MainWindow : public ui::CommandView {
  public:
    MainWindow(HINSTANCE instance, commands::Session& session, Win32Desktop& desktop);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Makes the window, hidden; false when it could not be made.
    bool create();
    // Start-up: the session's steps, the controls filled, the window shown.
    void startUp();
    // Shows the held values in the controls, running no handler.
    void refresh() override;
    // The keyboard of the window's controls (Tab, access keys); true when taken.
    bool takesMessage(MSG& message);
    HWND handle() const { return window_; }

  private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    void layOut(UINT dpi);
    void setOwnFonts();
    void makeTooltips();
    // Every tooltip's text from the held values; nothing before the tooltips are made.
    void showTips();
    void setTip(HWND control, const std::string& text);
    void command(int id, int notification, HWND control);
    void menuCommand(const std::string& name);
    void controlClicked(const std::string& name, HWND control);
    void mousePressed(bool right, POINT at);
    HBRUSH controlColour(HDC dc, HWND control);
    void paint();

    void showNote(const std::string& text) override;
    void showReport(const ui::RunReport& report) override;
    void changed(std::error_code saved) { commands_.changed(saved); }
    void pathFieldClicked(size_t field);
    void netscapePathClicked();
    // The path dialog for a field; its choice, or priorPath for Cancel entry.
    std::string choosePathFor(std::string_view fieldName, const std::string& priorPath);
    void exitClicked();
    void optionsClicked();

    HINSTANCE instance_;
    commands::Session& session_;
    Win32Desktop& desktop_;
    ui::WindowCommands commands_{session_, *this};
    FormControls controls_;
    HWND window_ = nullptr;
    HWND tooltip_ = nullptr;  // made once the window shows
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    std::unique_ptr<Fonts> fonts_;
    HBRUSH yellow_ = nullptr;
    std::array<HBRUSH, 5> previewBrushes_{};
    bool exiting_ = false;
};

}  // namespace orlavin::win32
