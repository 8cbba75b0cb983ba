// The window program: the platform's real services, the session over them, the main window.

#include <QApplication>
#include <QStyleFactory>

#include "ui/widgets/main_window.h"
#include "ui/widgets/program_data.h"
#include "ui/widgets/qt_desktop.h"
#include "ui/widgets/qt_sound_player.h"

// Builds the services first, passes them to the session as one Platform, then runs the window's
// event loop until the application quits. Locals are destroyed in reverse order, so the window
// goes before the session, and the session before the services; keep the declarations in this
// order.
int main(int argc, char** argv) {
    using namespace orlavin;
    QApplication app(argc, argv);
    // Lets the desktop match the window to its installed entry and icon.
    QApplication::setDesktopFileName(ORLAVIN_APP_ID);
    QApplication::setStyle(QStyleFactory::create("Fusion"));

    platform::NativeFileSystem files;
    platform::NativeDirectories directories;
    platform::SystemClock clock;
    platform::NativeLauncher launcher;
    widgets::QtSoundPlayer sound;
    widgets::QtDesktop desktop;
    const platform::SystemStopSignal stop;
    const std::unique_ptr<platform::ImageShrinker> shrinker = platform::makeNativeShrinker();
    platform::Platform platform{files, directories, clock, launcher,
                                sound, desktop,     stop,  *shrinker};
    commands::Session session(platform, platform::nativePathStyle());

    widgets::MainWindow window(session);
    // Set only now because the desktop is built before the window. The lambda holds the window by
    // reference and the desktop outlives it, so it must not be called once the window is gone.
    desktop.onRepaint = [&window] { window.refresh(); };
    QObject::connect(&window, &widgets::MainWindow::exitRequested, &app, &QApplication::quit);

    widgets::installMissingSounds(QString::fromStdString(directories.configDirectory()));
    window.startUp();
    window.show();
    return QApplication::exec();
}
