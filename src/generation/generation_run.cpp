/*
 * Carries out one Create run, from saving the settings to the completion step. The settings are
 * read back into the shared context first, the old history is reset before pages are written, and
 * the active Categories are written in turn between the head and footer of the control screen.
 * Failures go to the listener through succeeded, whose result is not tested here, so the run
 * carries on.
 */
#include "generation/generation_run.h"

#include "generation/completion.h"
#include "generation/control_screen.h"
#include "generation/history_file.h"
#include "generation/image_list.h"
#include "pages/dispatch.h"
#include "settings/settings_file.h"

namespace orlavin::generation {

using platform::Picture;

void GenerationRun::create(bool mayLaunch) {
    platform::Desktop& desktop = platform_.desktop;
    desktop.showPicture(Picture::Clearing);
    saveAndReadBack();
    settings::tickSwitchBoxes(held_);  // what was read back; setting a box runs no handler

    HistoryFile history(platform_.files, paths_.historyFile, listener_);
    history.reset();
    desktop.closePicture(Picture::Clearing);
    desktop.showPicture(Picture::Creating);

    // Both calls rely on the style, folders and active flags that saveAndReadBack put into the
    // context.
    deriveControlScreen(context_);
    deriveUrls(context_, paths_);
    context_.quote = '"';
    if (context_.controlScreenPath.empty()) {
        listener_.passedOver({"write control screen", "", "no control folder chosen"});
    }
    // Stays false unless writeControlScreenHead sets it, so the history, whose files a later reset
    // deletes, lists the control screen only when it was reported as created.
    bool created = false;
    succeeded(listener_,
              writeControlScreenHead(platform_.files, context_.controlScreenPath, created),
              "write control screen", context_.controlScreenPath);
    if (created) {
        history.append(context_.controlScreenPath);
    }

    for (int category = 1; category <= kCategoryCount; ++category) {
        if (context_.category(category).active) {
            writeCategory(category, history);
        }
    }

    succeeded(
        listener_,
        writeControlScreenFooter(platform_.files, context_.controlScreenPath, platform_.clock),
        "finish control screen", context_.controlScreenPath);
    completeRun(held_, context_, paths_, platform_, listener_, mayLaunch);
}

void GenerationRun::saveAndReadBack() {
    succeeded(listener_, settings::saveSettings(held_, paths_, platform_.files), "save settings",
              paths_.settingsFile);
    platform_.desktop.repaint();
    platform_.desktop.setBusyPointer(true);

    std::error_code ec;
    // The run works from what the file gives, not from held_; after a failed save the two can
    // differ.
    const settings::RunSettings read =
        settings::readRunSettings(platform_.files, paths_.settingsFile, ec);
    succeeded(listener_, ec, "read settings", paths_.settingsFile);
    context_.style = paths_.style;
    takeRunSettings(context_, read);
    held_.tiling = read.tiling;
    held_.autoClean = read.autoClean;
    held_.launch = read.launch;
}

void GenerationRun::writeCategory(int category, HistoryFile& history) {
    const ListFiles lists(paths_);
    context_.listedDirectory = context_.category(category).directory;
    context_.dispatchCode = pages::dispatchCode(context_, category);
    // Cleared for each Category because removeListFiles goes by this count and must not see the
    // one before.
    context_.pageCount = 0;
    makeImageList(platform_.files, lists, context_, listener_);
    // Only even codes are paged: a code of 4 splits the image list, 5 leaves it whole.
    if (context_.dispatchCode % 2 == 0) {
        splitIntoPages(platform_.files, lists, context_, listener_);
    }
    pages::WriterEnvironment env{context_, paths_, platform_.files, history, lists, listener_};
    pages::writeForDispatchCode(context_.dispatchCode, env);
    // A writer that ended early leaves its list files; none outlives the run.
    removeListFiles(platform_.files, lists, context_.pageCount);
}

}  // namespace orlavin::generation
