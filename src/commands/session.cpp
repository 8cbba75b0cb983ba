/*
 * Carries out the user's commands by changing the held values and, for most of them, writing the
 * settings file at once. The hold functions change memory alone; the Chosen, Clicked and Pressed
 * functions call them and return the result of save(). A failed save leaves its details in
 * saveFailure_, which reportSave() passes on, so the report has to come before another save.
 * fixPaths() must run first, since loading, saving and clearing take their file names from paths.
 * Saving and clearing both go through the history lock, which keeps them apart from a run.
 */
#include "commands/session.h"

#include "commands/generation_run.h"
#include "generation/history_file.h"
#include "generation/history_lock.h"
#include "generation/run_errors.h"
#include "platform/interruption.h"
#include "settings/default_settings.h"
#include "settings/settings_file.h"
#include "settings/switches.h"
#include "settings/text.h"

namespace orlavin::commands {

using platform::Picture;
using settings::asciiUpper;
using settings::Category;

void Session::playSound(settings::Sound sound) {
    platform_.sound.play(paths.soundFile(sound));
}

// The paths come first because even the start sound is looked up in them. The save comes after
// restoreSettings(), or it would write values that were not yet read over the user's file.
void Session::startUp(generation::RunListener& listener) {
    fixPaths();
    playSound(settings::Sound::Start);
    platform_.desktop.showPicture(Picture::Splash);
    // Asked before the save below, which writes the settings file: asked later, a first start
    // would look like any other.
    const FirstRunResult result = firstRunTest();
    readOptions(listener);
    // An undefined error counts as a later start here, so reading the settings file is still
    // tried.
    restoreSettings(result == FirstRunResult::FirstRun);
    reportSave(listener, save());
    platform_.desktop.closePicture(Picture::Splash);
}

void Session::fixPaths(settings::PathCreation creation) {
    paths = settings::fixPaths(style_, platform_.directories, platform_.files, creation);
    context.style = style_;
}

FirstRunResult Session::firstRunTest() {
    std::error_code ec;
    const platform::FileKind kind = platform_.files.kindOf(paths.settingsFile, ec);
    // Whatever stands under the settings file's name counts as found, even a folder. A first run
    // needs a kindOf() that worked and gave Missing; one that failed proves neither and ends in
    // the two messages below.
    if (!ec && kind != platform::FileKind::Missing) {
        return FirstRunResult::SettingsFound;
    }
    if (!ec) {
        platform_.desktop.showMessage("Error", platform::MessageKind::FirstStart);
        return FirstRunResult::FirstRun;
    }
    platform_.desktop.showMessage("Error", platform::MessageKind::Plain);
    platform_.desktop.showMessage("Undefined Error!", platform::MessageKind::Plain);
    return FirstRunResult::UndefinedError;
}

void Session::restoreSettings(bool firstRun) {
    // Emptied before the file is read, so that a second call does not keep paths from the first.
    held.controlPath.clear();
    held.categoryPaths.fill({});
    held.pageBreaksOption = settings::defaultPageBreaksOption();
    if (firstRun) {
        held.displayOption = settings::defaultDisplayOption();
    } else {
        std::error_code ec;
        settings::applySettingsItems(
            held, settings::readSettingsItems(platform_.files, paths.settingsFile, ec));
    }
    // Worked out last, because it depends on the category paths just read. After a first run these
    // are all empty.
    held.createEnabled = settings::anyCategoryPathSet(held);
}

std::error_code Session::readOptions(generation::RunListener& listener) {
    std::error_code ec;
    options = settings::readOptionsFile(platform_.files, paths.optionsFile, ec);
    generation::succeeded(listener, ec, generation::Step::ReadOptions, paths.optionsFile);
    for (const settings::OptionProblem& problem : options.problems) {
        listener.passedOver({generation::Step::ReadOptions, paths.optionsFile,
                             "line " + std::to_string(problem.line) + " (" + problem.text +
                                 "): " + problem.reason});
    }
    return ec;
}

bool Session::overrideOption(settings::OptionKey key, std::string_view value, std::string& reason) {
    if (!settings::setOption(options.options, key, value, reason)) {
        return false;
    }
    const auto index = static_cast<size_t>(key);
    options.origin[index] = settings::OptionOrigin::CommandLine;
    options.line[index] = 0;
    return true;
}

std::error_code Session::save(const platform::FileLock* heldLock) {
    // Declared outside the block so that a lock taken here lasts until the return and covers the
    // writing. With a lock passed in, none is taken: the caller's own would make this one look
    // held by another run.
    std::unique_ptr<platform::FileLock> lock;
    if (heldLock == nullptr) {
        // No state folder, or a lock that cannot be had at all: no run holds it either.
        generation::HistoryLock taken = generation::lockHistory(paths, platform_.files);
        // The one lock error that stops the save; after any other, `lock` may be null and the save
        // goes on. saveFailure_ is filled by hand because saveSettings() is not reached, and
        // reportSave() would otherwise name what blocked an earlier save.
        if (taken.ec == generation::RunError::HistoryHeld) {
            const std::error_code refused = generation::RunError::SettingsInUse;
            saveFailure_ = {paths.settingsFile, refused.message()};
            return refused;
        }
        lock = std::move(taken.lock);
    }
    const std::error_code ec =
        settings::saveSettings(held, paths, platform_.files, nullptr, &saveFailure_);
    // Done here as well as in tell(), since a handler's result may not reach reportSave(). A
    // failure that was told, then a save that worked, then a new failure: the last one is told
    // again.
    if (!ec) {
        saveNotice_.renew();
    }
    platform_.desktop.repaint();
    return ec;
}

void Session::reportSave(generation::RunListener& listener, std::error_code ec) {
    saveNotice_.tell(listener, ec, saveFailure_);
}

// The length is judged on the stored form of the path, not on the text passed in. This sets
// createEnabled from the control path alone, while holdCategoryPath() sets it from the category
// paths, so the later call decides.
void Session::holdControlPath(std::string_view path) {
    held.controlPath = paths::storedDirectory(path, style_);
    // A path as long as a drive root leaves the button as it was.
    if (held.controlPath.size() > paths::kDriveRootLength) {
        held.createEnabled = true;
    } else if (held.controlPath.size() < paths::kDriveRootLength) {
        held.createEnabled = false;
    }
}

void Session::holdCategoryPath(Category category, std::string_view path) {
    held.categoryPaths[category] = paths::storedDirectory(path, style_);
    // Asked of all categories, not just this one: emptying one path leaves Create enabled while
    // another is set.
    held.createEnabled = settings::anyCategoryPathSet(held);
}

void Session::holdNetscapePath(std::string_view path) {
    // The held value is the whole settings line, key and path in one string, so the key has to be
    // put back in front with each new path.
    held.netscapeLine = std::string(settings::keyOf(settings::kNetscapeLine)) +
                        paths::storedDirectory(path, style_);
}

void Session::holdColour(Category category, std::string_view colourName) {
    held.categoryColours[category] = asciiUpper(colourName);
}

void Session::holdBreakBox(Category category, bool ticked) {
    held.breakBoxes[category] = ticked;
    // The line is built anew from all the boxes, so the boxes and the text held for them agree
    // after each change.
    held.breakAreasLine = settings::breakAreasLineFromBoxes(held);
}

void Session::holdOverrideBox(Category category, bool ticked) {
    // For a category without two layouts the tick is ignored, yet the line is still rebuilt and
    // overrideBoxClicked() still saves.
    if (settings::hasTwoLayouts(category)) {
        held.overrideBoxes[category] = ticked;
    }
    held.styleOverrideLine = settings::styleOverrideLineFromBoxes(held);
}

void Session::holdDisplayOption(settings::DisplayOption option) {
    held.displayOption = option;
}

void Session::holdSwitch(settings::Switch which, bool ticked) {
    held.switches[which] = settings::switchWord(ticked);
    // The launch choice is held twice, as a switch word and as browserBox, which
    // browserLaunchWanted() reads. Both must change together.
    if (which == settings::Switch::Launch) {
        held.browserBox = ticked;
    }
}

void Session::holdLogo(bool shown) {
    held.logoFlag = shown ? "Y" : "N";
}

std::error_code Session::controlPathChosen(std::string_view path) {
    holdControlPath(path);
    return save();
}

std::error_code Session::categoryPathChosen(Category category, std::string_view path) {
    holdCategoryPath(category, path);
    return save();
}

std::error_code Session::netscapePathChosen(std::string_view path) {
    holdNetscapePath(path);
    return save();
}

std::error_code Session::colourChosen(Category category, std::string_view colourName) {
    holdColour(category, colourName);
    return save();
}

std::error_code Session::setOptions(const settings::Options& chosen) {
    // Copied before the next assignment overwrites it; the comparison after the save needs the old
    // values.
    const settings::Options before = options.options;
    // Held whatever the save gives, as a handler's settings are: the next run uses them.
    options.options = chosen;
    // With no settings folder the file's path names no folder: nothing is written.
    const std::error_code ec = paths.configDirectory.empty()
                                   ? std::make_error_code(std::errc::no_such_file_or_directory)
                                   : saveOptionsFile(platform_.files, paths.optionsFile, chosen);
    // Origins change only once the file holds the new values. An option given on the command line
    // and left alone in the dialog keeps CommandLine; one that was changed becomes File.
    if (!ec) {
        for (const settings::OptionDef& def : settings::kOptionDefs) {
            // Compared as the text formatOption() gives, so one loop serves options of every type.
            if (formatOption(before, def.key) != formatOption(chosen, def.key)) {
                const auto key = static_cast<std::size_t>(def.key);
                options.origin[key] = settings::OptionOrigin::File;
                options.line[key] = 0;  // the save may have moved it; not known here
            }
        }
    }
    return ec;
}

std::error_code Session::breakBoxClicked(Category category, bool ticked) {
    holdBreakBox(category, ticked);
    return save();
}

std::error_code Session::overrideBoxClicked(Category category, bool ticked) {
    holdOverrideBox(category, ticked);
    return save();
}

std::error_code Session::displayOptionClicked(settings::DisplayOption option) {
    holdDisplayOption(option);
    return save();
}

void Session::pageBreaksOptionSelected(settings::PageBreaksOption option) {
    held.pageBreaksOption = option;
}

std::error_code Session::switchClicked(settings::Switch which, bool ticked) {
    holdSwitch(which, ticked);
    return save();
}

std::error_code Session::tilingClicked(bool ticked) {
    return switchClicked(settings::Switch::Tiling, ticked);
}

std::error_code Session::autoCleanClicked(bool ticked) {
    return switchClicked(settings::Switch::AutoClean, ticked);
}

std::error_code Session::launchClicked(bool ticked) {
    return switchClicked(settings::Switch::Launch, ticked);
}

// An empty result means that the press was not meant for the logo and nothing changed; an error
// code without an error means that the change was saved. Callers have to tell the two apart.
std::optional<std::error_code> Session::logoPressed(bool rightButton, bool shift, bool control,
                                                    bool alt) {
    if (!rightButton || !shift || control || alt) {
        return std::nullopt;
    }
    holdLogo(!held.logoVisible());
    return save();
}

std::optional<std::error_code> Session::framePressed(bool rightButton, bool shift, bool control,
                                                     bool alt) {
    if (!rightButton || !shift || control || alt) {
        return std::nullopt;
    }
    // Sets the logo to shown where logoPressed() switches it over, so a press on the frame brings
    // a hidden logo back and never hides one.
    holdLogo(true);
    return save();
}

// The lock is moved into the run, so the caller no longer owns it afterwards. A null lock means
// that the caller holds none.
generation::RunOutcome Session::create(generation::RunListener& listener, bool mayLaunch,
                                       std::unique_ptr<platform::FileLock> lock) {
    return GenerationRun(held, context, paths, options.options, platform_, listener, saveNotice_)
        .create(mayLaunch, std::move(lock));
}

std::unique_ptr<platform::FileLock> Session::holdHistory(generation::RunListener& listener) {
    return generation::holdHistory(paths, platform_.files, listener);
}

// Both callers show the Clearing picture first, so each way out of here has to close it, the early
// one without a lock included.
generation::RunOutcome Session::clearGeneratedFiles(generation::RunListener& listener) {
    const std::unique_ptr<platform::FileLock> lock =
        generation::holdHistory(paths, platform_.files, listener);
    if (!lock) {
        platform_.desktop.closePicture(Picture::Clearing);
        return generation::RunOutcome::NotStarted;
    }
    // A clean-up only deletes: asked to stop, it still goes to its end, so
    // that the history never lists less than what is left.
    const platform::StopRequests stopRequests;
    platform_.desktop.setBusyPointer(true);
    generation::HistoryFile(platform_.files, paths.historyFile, listener, paths.style,
                            platform_.stop)
        .reset();
    platform_.files.releaseFolder();
    platform_.desktop.setBusyPointer(false);
    platform_.desktop.closePicture(Picture::Clearing);
    // The clean-up has already gone to its end: Stopped tells that a stop was asked for, not that
    // files were left. succeeded() is called for its report to the listener, and its result is not
    // needed.
    if (platform_.stop.requested()) {
        generation::succeeded(listener, generation::RunError::CleanUpStopped,
                              generation::Step::StopRun, paths.historyFile);
        return generation::RunOutcome::Stopped;
    }
    return generation::RunOutcome::Finished;
}

generation::RunOutcome Session::clearFiles(generation::RunListener& listener) {
    platform_.desktop.showPicture(Picture::Clearing);
    return clearGeneratedFiles(listener);
}

generation::RunOutcome Session::exit(generation::RunListener& listener) {
    playSound(settings::Sound::Finish);
    // The lock that save() takes is let go when it returns, so the clean-up below can take it
    // again. A save that fails is reported and does not hold up the exit.
    reportSave(listener, save());
    if (held.cleanBox()) {
        platform_.desktop.showPicture(Picture::Clearing);
        return clearGeneratedFiles(listener);
    }
    return generation::RunOutcome::Finished;
}

void Session::defaultSettings(generation::RunListener& listener) {
    platform_.desktop.setBusyPointer(true);
    // A failure of its own, told straight to the listener: it neither replaces the details in
    // saveFailure_ nor counts as told in saveNotice_.
    settings::SaveFailure failure;
    if (settings::applyDefaultSettings(held, paths, platform_.files, &failure)) {
        listener.passedOver({generation::Step::WriteDefaultSettings, failure.path, failure.reason});
    }
    platform_.desktop.setBusyPointer(false);
    platform_.desktop.repaint();
}

void Session::playHelpSound() {
    playSound(settings::Sound::Help);
}

}  // namespace orlavin::commands
