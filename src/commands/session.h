#pragma once
// The program's commands over its state: the held values, the program paths
// and the generation context, each owned here once. Start-up, every handler's
// logic, Create, Clear Files, Default Settings and Exit. The window and the
// batch command both drive this object; the tests drive it without either.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "commands/save_notice.h"
#include "generation/generation_context.h"
#include "generation/run_listener.h"
#include "platform/platform.h"
#include "settings/held_values.h"
#include "settings/options_file.h"
#include "settings/program_paths.h"

namespace orlavin::commands {

enum class FirstRunResult { SettingsFound, FirstRun, UndefinedError };

class Session {
  public:
    Session(platform::Platform& platform, paths::PathStyle style)
        : platform_(platform), style_(style) {}

    settings::HeldValues held;
    generation::GenerationContext context;
    settings::ProgramPaths paths;
    settings::OptionsRead options;  // the options in force, and where each came from

    // Start-up, whole: paths, start sound, splash, first-run test, the settings
    // read into the held values, one save, splash closed. What it passes over
    // (the save) goes to the listener, as for every command below.
    void startUp(generation::RunListener& listener);
    // Its parts, for the batch command.
    void fixPaths(settings::PathCreation creation = settings::PathCreation::Everything);
    FirstRunResult firstRunTest();
    void restoreSettings(bool firstRun);
    // Reads the options file; each line it cannot take, or a file it cannot
    // read, is passed over and leaves the defaults in its place. The error of
    // a file that could not be read.
    std::error_code readOptions(generation::RunListener& listener);
    // An option given for one run, as on the command line: false, with the
    // reason, when the value cannot be taken. Nothing is saved.
    bool overrideOption(settings::OptionKey key, std::string_view value, std::string& reason);

    // Save settings: the whole file, the browser check, a repaint. A caller
    // that does not hold the history's lock (`heldLock`) has it taken for the
    // save: while a run holds it the save is refused (SettingsInUse), since
    // the run's own save would put its values back over this one.
    std::error_code save(const platform::FileLock* heldLock = nullptr);
    // Tells the listener of a failed save (the last one's error), naming what
    // blocked it: when it first fails, then once per command (see beginCommand).
    void reportSave(generation::RunListener& listener, std::error_code ec);
    // A command begins (start-up, Create, Clear Files, Default Settings, Exit;
    // for the batch command, its whole run): a save that still fails is told again.
    void beginCommand() { saveNotice_.renew(); }

    // A path dialog's result for a path field, the Netscape path, or a colour dialog's.
    std::error_code controlPathChosen(std::string_view path);
    std::error_code categoryPathChosen(settings::Category category, std::string_view path);
    std::error_code netscapePathChosen(std::string_view path);
    std::error_code colourChosen(settings::Category category, std::string_view colourName);
    // The Options dialog's choice: held at once, then saved to the OptionsFile; the save's error.
    std::error_code setOptions(const settings::Options& chosen);

    std::error_code breakBoxClicked(settings::Category category, bool ticked);     // Breakset1..5
    std::error_code overrideBoxClicked(settings::Category category, bool ticked);  // DSet2, 3, 5
    std::error_code displayOptionClicked(settings::DisplayOption option);
    void pageBreaksOptionSelected(settings::PageBreaksOption option);  // saves nothing
    std::error_code tilingClicked(bool ticked);
    std::error_code autoCleanClicked(bool ticked);
    std::error_code launchClicked(bool ticked);

    // What the handlers above change in the held values, without their save:
    // for a command that makes several changes and then saves once.
    void holdControlPath(std::string_view path);
    void holdCategoryPath(settings::Category category, std::string_view path);
    void holdNetscapePath(std::string_view path);
    void holdColour(settings::Category category, std::string_view colourName);
    void holdBreakBox(settings::Category category, bool ticked);
    void holdOverrideBox(settings::Category category, bool ticked);
    void holdDisplayOption(settings::DisplayOption option);
    void holdSwitch(settings::Switch which, bool ticked);
    void holdLogo(bool shown);

    // A mouse press on the logo, or on the frame around the window's contents.
    // Only the right button with Shift alone does anything: then the save's result.
    std::optional<std::error_code> logoPressed(bool rightButton, bool shift, bool control,
                                               bool alt);
    std::optional<std::error_code> framePressed(bool rightButton, bool shift, bool control,
                                                bool alt);

    // Create, Clear Files and Exit's clean-up hold the history for the whole
    // command: NotStarted, with the reason passed to the listener, when there is
    // no state folder or another run holds it.
    generation::RunOutcome create(generation::RunListener& listener, bool mayLaunch = true,
                                  std::unique_ptr<platform::FileLock> held = nullptr);
    // The history held for a command that writes before it runs (the batch
    // command's save and work folder): null, with the reason passed to the
    // listener, when the command cannot start. Then nothing is written.
    std::unique_ptr<platform::FileLock> holdHistory(generation::RunListener& listener);
    generation::RunOutcome clearFiles(generation::RunListener& listener);
    // Exit up to the end of the process, which the caller brings about.
    generation::RunOutcome exit(generation::RunListener& listener);
    void defaultSettings(generation::RunListener& listener);
    // Help's sound; the caller opens the help window.
    void playHelpSound();

    platform::Platform& platform() { return platform_; }

  private:
    generation::RunOutcome clearGeneratedFiles(generation::RunListener& listener);
    void playSound(settings::Sound sound);
    std::error_code switchClicked(settings::Switch which, bool ticked);

    platform::Platform& platform_;
    paths::PathStyle style_;
    SaveNotice saveNotice_;
    settings::SaveFailure saveFailure_;  // of the last save that failed
};

}  // namespace orlavin::commands
