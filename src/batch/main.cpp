/*
 * Builds the native platform services on the stack of main, bundles them into one Platform and
 * returns the result of runBatch as the exit status.
 */
#include <iostream>

#include "batch/batch_command.h"
#include "platform/image_shrinker.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
    using namespace orlavin::platform;
    NativeFileSystem files;
    NativeDirectories directories;
    SystemClock clock;
    NativeLauncher launcher;
    SilentSoundPlayer sound;
    HeadlessDesktop desktop(std::cerr);
    const SystemStopSignal stop;
    const std::unique_ptr<ImageShrinker> shrinker = makeNativeShrinker();
    Platform platform{files, directories, clock, launcher, sound, desktop, stop, *shrinker};
    using orlavin::batch::ErrorStream;
    // Standard error is tested, not standard output, so redirecting the output alone still leaves
    // the choice at Terminal.
    const ErrorStream errorStream =
        standardErrorIsTerminal() ? ErrorStream::Terminal : ErrorStream::File;
    return orlavin::batch::runBatch({argv + 1, argv + argc}, platform, std::cout, std::cerr,
                                    errorStream);
}
