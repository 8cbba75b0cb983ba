#include "generation/completion.h"

#include "settings/settings_file.h"

namespace orlavin::generation {

bool browserLaunchWanted(const settings::HeldValues& held, const GenerationContext& context) {
    // Without a control page written by this run there is nothing to open.
    return held.browserBoxEnabled && held.browserBox && context.netscapeSet &&
           context.controlScreenCreated;
}

void completeRun(const settings::HeldValues& held, const GenerationContext& context,
                 const settings::ProgramPaths& paths, platform::Platform& platform,
                 RunListener& listener, bool mayLaunch) {
    platform.desktop.beep();
    platform.desktop.setBusyPointer(false);
    platform.sound.play(paths.soundFile(settings::Sound::Completion));
    platform.desktop.closePicture(platform::Picture::Creating);
    if (!mayLaunch || !browserLaunchWanted(held, context)) {
        return;
    }
    platform.desktop.showPicture(platform::Picture::Browser);
    platform.desktop.closePicture(platform::Picture::Browser);
    // The browser the save's check found; when it has gone since, the first
    // name, so that the failure names what was looked for.
    std::error_code lookUp;
    const std::string program =
        settings::findBrowserProgram(context.netscapeDirectory, paths.style, platform.files, lookUp)
            .value_or(paths::joinPath(context.netscapeDirectory,
                                      paths::browserProgramName(paths.style), paths.style));
    // One argument, never a shell line: a path with blanks stays whole.
    std::error_code ec;
    const long task = platform.launcher.start(program, {context.controlScreenPath}, ec);
    if (!succeeded(listener, ec, Step::StartBrowser, program)) {
        return;
    }
    platform.launcher.bringToFront(task);
    platform.launcher.sendEnter();
}

}  // namespace orlavin::generation
