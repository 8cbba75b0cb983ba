// The window program on Windows: the platform's real services, the session
// over them, the main window, and the message loop.

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include "commands/session.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/interruption.h"
#include "platform/launcher.h"
#include "platform/path_style.h"
#include "platform/user_directories.h"
#include "ui/win32/main_window.h"
#include "ui/win32/program_data.h"
#include "ui/win32/win32_desktop.h"
#include "ui/win32/win32_sound_player.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    using namespace orlavin;
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    platform::NativeFileSystem files;
    platform::NativeDirectories directories;
    platform::SystemClock clock;
    platform::NativeLauncher launcher;
    win32::Win32SoundPlayer sound;
    win32::Win32Desktop desktop(instance);
    const platform::SystemStopSignal stop;
    const std::unique_ptr<platform::ImageShrinker> shrinker = platform::makeNativeShrinker();
    platform::Platform platform{files, directories, clock, launcher,
                                sound, desktop,     stop,  *shrinker};
    commands::Session session(platform, platform::nativePathStyle());

    win32::MainWindow window(instance, session, desktop);
    if (!window.create()) {
        MessageBoxW(nullptr, L"The main window could not be made.", L"Orlavin",
                    MB_OK | MB_ICONERROR);
        return 1;
    }
    win32::installMissingSounds(directories.configDirectory());
    // Start-up fills the window once, at its end: no refresh at each save in it.
    window.startUp();
    desktop.onRepaint = [&window] { window.refresh(); };

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!window.takesMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
