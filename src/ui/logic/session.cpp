/*
 * Changes the held values as the window's controls and commands ask. The handlers alter `held` and
 * end in save(), except the page-breaks choice, which saves nothing. fixPaths() must run first,
 * since the sounds, the first-run test, the reading and the saving take their places from `paths`.
 * The path and colour handlers read the dialog's answer from chosenPath and chosenColour, so the
 * caller sets those before the call.
 */
#include "ui/logic/session.h"

#include "generation/generation_run.h"
#include "generation/history_file.h"
#include "settings/default_settings.h"
#include "settings/settings_file.h"
#include "settings/text.h"

namespace orlavin::ui {

using platform::Picture;
using settings::asciiUpper;

const std::array<ColourPanel, 7> kColourPanels = {{
    {{0, 0, 0}, "BLACK"},
    {{0, 0, 255}, "BLUE"},
    {{0, 255, 0}, "GREEN"},
    {{255, 0, 0}, "RED"},
    {{255, 255, 0}, "YELLOW"},
    {{192, 192, 192}, "GRAY"},
    {{255, 255, 255}, "WHITE"},
}};

// Upper-cases just the given name, so the names in kColourPanels must stay in capitals to be
// found: "Red" becomes "RED" and gives 255, 0, 0.
PreviewColour previewColour(std::string_view colourName) {
    const std::string name = asciiUpper(colourName);
    for (const ColourPanel& panel : kColourPanels) {
        if (panel.name == name) {
            return panel.shown;
        }
    }
    return {192, 192, 192};  // any other text shows light grey, as GRAY does
}

std::string aboutProductLine(std::string_view productName, int major, int minor) {
    return std::string(productName) + " " + std::to_string(major) + ". " + std::to_string(minor);
}

void Session::playSound(std::string_view name) {
    platform_.sound.play(paths.inWindowsDirectory(name));
}

// The first-run test comes before the save, since that save makes the settings file the test looks
// for.
void Session::startUp() {
    fixPaths();
    playSound(kStartSound);
    platform_.desktop.showPicture(Picture::Splash);
    const FirstRunResult result = firstRunTest();
    restoreSettings(result == FirstRunResult::FirstRun);
    saveOnce();
    platform_.desktop.closePicture(Picture::Splash);
}

void Session::fixPaths() {
    paths = settings::fixPaths(style_, platform_.directories, platform_.files);
    context.style = style_;
}

// Whatever stands at the path counts as found unless its kind is Missing. A missing file shows one
// message; a failed lookup shows both and has its own result, so startUp() still tries to read the
// settings then.
FirstRunResult Session::firstRunTest() {
    std::error_code ec;
    const platform::FileKind kind = platform_.files.kindOf(paths.settingsFile, ec);
    if (!ec && kind != platform::FileKind::Missing) {
        return FirstRunResult::SettingsFound;
    }
    platform_.desktop.showMessage("Error");
    if (!ec) {
        return FirstRunResult::FirstRun;
    }
    platform_.desktop.showMessage("Undefined Error!");
    return FirstRunResult::UndefinedError;
}

// Empties the path fields first, so that paths held from an earlier call do not outlast it.
void Session::restoreSettings(bool firstRun) {
    for (std::string& field : held.pathFields) {
        field.clear();
    }
    held.pageBreaks = "0";
    if (firstRun) {
        held.displayOption = settings::DisplayOption::A;
    } else {
        std::error_code ec;
        settings::applySettingsItems(
            held, settings::readSettingsItems(platform_.files, paths.settingsFile, ec));
    }
    // The exact text decides: "60" and "90" pick their options, and the preset "0" or anything
    // else picks All.
    held.pageBreaksOption = held.pageBreaks == "60"   ? settings::PageBreaksOption::Sixty
                            : held.pageBreaks == "90" ? settings::PageBreaksOption::Ninety
                                                      : settings::PageBreaksOption::All;
    held.createEnabled = settings::anyCategoryPathSet(held);
}

std::error_code Session::saveOnce() {
    const std::error_code ec = save();
    held.logoVisible = held.logoFlag == "Y";
    return ec;
}

std::error_code Session::save() {
    const std::error_code ec = settings::saveSettings(held, paths, platform_.files);
    platform_.desktop.repaint();
    return ec;
}

void Session::beginPathField(int field) {
    priorPath = held.pathFields[field];
}

std::error_code Session::endPathField(int field) {
    priorPath.clear();
    std::string& caption = held.pathFields[field];
    caption = settings::storedDirectory(chosenPath, style_);
    // The control directory goes by the length of the stored text: an empty one turns Create off,
    // and "C:\WWW" with its six characters turns it on. The other fields ask whether a Category
    // path is set.
    if (field == 0) {
        // A drive root (three characters) leaves the button as it was.
        if (caption.size() > 3) {
            held.createEnabled = true;
        } else if (caption.size() < 3) {
            held.createEnabled = false;
        }
        return save();
    }
    const std::error_code ec = save();
    held.createEnabled = settings::anyCategoryPathSet(held);
    return ec;
}

std::error_code Session::netscapePathChosen() {
    held.netscapeLine = "Netscape=" + settings::storedDirectory(chosenPath, style_);
    return save();
}

std::error_code Session::colourChosen(int index) {
    held.categoryColours[index] = asciiUpper(chosenColour);
    return save();
}

std::error_code Session::breakBoxClicked(int category, bool ticked) {
    // Categories count from 1 and the boxes from 0, so Category 3 sets breakBoxes[2]. The box must
    // change before the line is rebuilt from the boxes.
    held.breakBoxes[category - 1] = ticked;
    held.breakAreasLine = settings::breakAreasLineFromBoxes(held);
    return save();
}

std::error_code Session::overrideBoxClicked(int category, bool ticked) {
    // A Category that is not in kOverrideCategories changes no box, yet the line is still rebuilt
    // and saved.
    for (size_t i = 0; i < settings::kOverrideCategories.size(); ++i) {
        if (settings::kOverrideCategories[i] == category) {
            held.overrideBoxes[i] = ticked;
        }
    }
    held.styleOverrideLine = settings::styleOverrideLineFromBoxes(held);
    return save();
}

std::error_code Session::displayOptionClicked(settings::DisplayOption option) {
    held.displayOption = option;
    return save();
}

void Session::pageBreaksOptionSelected(settings::PageBreaksOption option) {
    held.pageBreaksOption = option;
}

std::error_code Session::tilingClicked(bool ticked) {
    held.tilingBox = ticked;
    held.tiling = ticked ? "ON" : "OFF";
    return save();
}

std::error_code Session::autoCleanClicked(bool ticked) {
    held.cleanBox = ticked;
    held.autoClean = ticked ? "ON" : "OFF";
    return save();
}

std::error_code Session::launchClicked(bool ticked) {
    held.browserBox = ticked;
    held.launch = ticked ? "ON" : "OFF";
    return save();
}

bool Session::logoPressed(bool rightButton, bool shift, bool control, bool alt) {
    if (!rightButton || !shift || control || alt) {
        return false;
    }
    // A flag other than "Y" becomes "Y", so the first press on an empty flag shows the logo.
    held.logoFlag = held.logoFlag == "Y" ? "N" : "Y";
    held.logoVisible = held.logoFlag == "Y";
    save();
    return true;
}

bool Session::framePressed(bool rightButton, bool shift, bool control, bool alt) {
    if (!rightButton || !shift || control || alt) {
        return false;
    }
    // Sets the flag rather than flipping it, so a repeated press leaves the logo shown.
    held.logoFlag = "Y";
    held.logoVisible = true;
    save();
    return true;
}

void Session::create(generation::RunListener& listener, bool mayLaunch) {
    generation::GenerationRun(held, context, paths, platform_, listener).create(mayLaunch);
}

// Closes the Clearing picture that both callers open first; a new caller must open it too.
void Session::clearGeneratedFiles(generation::RunListener& listener) {
    platform_.desktop.setBusyPointer(true);
    generation::HistoryFile(platform_.files, paths.historyFile, listener).reset();
    platform_.desktop.setBusyPointer(false);
    platform_.desktop.closePicture(Picture::Clearing);
}

void Session::clearFiles(generation::RunListener& listener) {
    platform_.desktop.showPicture(Picture::Clearing);
    clearGeneratedFiles(listener);
}

void Session::exit(generation::RunListener& listener) {
    playSound(kFinishSound);
    save();
    // Case is ignored, so a held "on" also starts the cleaning.
    if (asciiUpper(held.autoClean) == "ON") {
        platform_.desktop.showPicture(Picture::Clearing);
        clearGeneratedFiles(listener);
    }
}

std::error_code Session::defaultSettings() {
    return settings::applyDefaultSettings(held, paths, platform_.files, platform_.desktop);
}

void Session::playHelpSound() {
    playSound(kHelpSound);
}

}  // namespace orlavin::ui
