#include "commands/generation_run.h"

#include "generation/completion.h"
#include "generation/control_screen.h"
#include "generation/image_list.h"
#include "generation/writer_choice.h"
#include "pages/category_writer.h"
#include "settings/settings_file.h"

namespace orlavin::commands {

using generation::HistoryFile;
using generation::succeeded;
using platform::Picture;
using settings::Category;

void GenerationRun::create(bool mayLaunch) {
    platform_.desktop.showPicture(Picture::Clearing);
    saveAndReadBack();
    HistoryFile history(platform_.files, paths_.historyFile, listener_);
    history.reset();
    platform_.desktop.closePicture(Picture::Clearing);
    platform_.desktop.showPicture(Picture::Creating);

    generation::deriveControlScreen(context_);
    generation::deriveUrls(context_, paths_);
    context_.quote = '"';
    writeControlScreenHead(history);
    for (Category category : settings::kCategories) {
        if (context_.categories[category].active) {
            writeCategory(category, history);
        }
    }
    succeeded(listener_,
              generation::writeControlScreenFooter(platform_.files, context_.controlScreenPath,
                                                   platform_.clock),
              "finish control screen", context_.controlScreenPath);
    generation::completeRun(held_, context_, paths_, platform_, listener_, mayLaunch);
}

void GenerationRun::saveAndReadBack() {
    succeeded(listener_, settings::saveSettings(held_, paths_, platform_.files), "save settings",
              paths_.settingsFile);
    platform_.desktop.repaint();
    platform_.desktop.setBusyPointer(true);

    std::error_code ec;
    const settings::RunSettings read =
        settings::readRunSettings(platform_.files, paths_.settingsFile, ec);
    succeeded(listener_, ec, "read settings", paths_.settingsFile);
    context_.style = paths_.style;
    generation::takeRunSettings(context_, read);
    // The boxes show what was read back; setting them runs no handler.
    held_.tiling = read.tiling;
    held_.autoClean = read.autoClean;
    held_.launch = read.launch;
    settings::tickLaunchBox(held_);
}

void GenerationRun::writeControlScreenHead(HistoryFile& history) {
    if (context_.controlScreenPath.empty()) {
        listener_.passedOver({"write control screen", "", "no control folder chosen"});
    }
    bool created = false;
    succeeded(
        listener_,
        generation::writeControlScreenHead(platform_.files, context_.controlScreenPath, created),
        "write control screen", context_.controlScreenPath);
    if (created) {
        history.append(context_.controlScreenPath);
    }
}

void GenerationRun::writeCategory(Category category, HistoryFile& history) {
    const generation::ListFiles lists(paths_);
    context_.listedDirectory = context_.categories[category].directory;
    context_.writer = generation::chooseWriter(context_, category);
    context_.pageCount = 0;
    generation::makeImageList(platform_.files, lists, context_, listener_);
    if (context_.writer.series) {
        generation::splitIntoPages(platform_.files, lists, context_, listener_);
    }
    pages::WriterEnvironment env{context_, paths_, platform_.files, history, lists, listener_};
    pages::writeCategoryPages(context_.writer, env);
    // A writer that ended early leaves its list files; none outlives the run.
    generation::removeListFiles(platform_.files, lists, context_.pageCount);
}

}  // namespace orlavin::commands
