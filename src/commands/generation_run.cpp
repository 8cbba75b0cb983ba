#include "commands/generation_run.h"

#include "generation/completion.h"
#include "generation/history_lock.h"
#include "generation/image_list.h"
#include "generation/run_errors.h"
#include "generation/writer_choice.h"
#include "pages/category_writer.h"
#include "platform/interruption.h"
#include "settings/settings_file.h"
#include "settings/text.h"

namespace orlavin::commands {

using generation::HistoryFile;
using generation::succeeded;
using platform::Picture;
using settings::Category;

namespace {

bool hasNul(const std::string& path) {
    return path.find('\0') != std::string::npos;
}

}  // namespace

void FollowOnFilter::passedOver(const generation::PassedOverStep& step) {
    using generation::Step;
    if (step.step == Step::ListFolder) {
        unlisted_.push_back(step);
    } else if (step.step == Step::CreatePage) {
        const std::string_view folder = paths::folderOfPath(step.path, context_.style);
        for (const generation::PassedOverStep& listing : unlisted_) {
            if (listing.path == folder && listing.reason == step.reason) {
                return;
            }
        }
    }
    listener_.passedOver(step);
}

generation::RunOutcome GenerationRun::create(bool mayLaunch,
                                             std::unique_ptr<platform::FileLock> held) {
    // One run at a time: another one's reset would delete this one's pages
    // and start its history afresh under it.
    if (!generation::startFolderKnown(paths_, listener_)) {
        return generation::RunOutcome::NotStarted;
    }
    if (!held) {
        held = generation::holdHistory(paths_, platform_.files, listener_);
    }
    if (!held) {
        return generation::RunOutcome::NotStarted;
    }
    const platform::StopRequests stopRequests;
    platform_.desktop.showPicture(Picture::Clearing);
    saveAndReadBack();
    HistoryFile history(platform_.files, paths_.historyFile, listener_, paths_.style,
                        platform_.stop);
    // Small versions of unchanged images are listed again, not made again.
    history.reset(generation::SmallVersions::Keep);
    platform_.desktop.closePicture(Picture::Clearing);
    platform_.desktop.showPicture(Picture::Creating);

    generation::makeFoldersAbsolute(context_, paths_);
    generation::deriveControlScreen(context_);
    generation::deriveUrls(context_, paths_);
    context_.controlScreenCreated = false;
    if (history.writable()) {
        writePages(history);
        if (!platform_.stop.requested()) {
            history.sweepUnclaimed();
        }
    } else {
        succeeded(listener_, generation::RunError::HistoryNotWritable, generation::Step::WritePages,
                  paths_.historyFile);
    }
    history.close();
    platform_.files.releaseFolder();
    if (platform_.stop.requested()) {
        succeeded(listener_, generation::RunError::RunStopped, generation::Step::StopRun,
                  paths_.historyFile);
        platform_.desktop.setBusyPointer(false);
        platform_.desktop.closePicture(Picture::Creating);
        return generation::RunOutcome::Stopped;
    }
    generation::completeRun(held_, context_, paths_, platform_, listener_, mayLaunch);
    return generation::RunOutcome::Finished;
}

void GenerationRun::writePages(HistoryFile& history) {
    writeControlScreenHead(history);
    for (Category category : settings::kCategories) {
        if (context_.categories[category].active && history.mayCreate()) {
            writeCategory(category, history);
            // Its list is let go: one listing of each folder of its tile pages records them.
            history.identifyListed();
        }
    }
    if (platform_.stop.requested()) {
        return;  // the run ends after the file at hand
    }
    succeeded(listener_,
              style_->writeControlScreenFooter(platform_.files, history, context_, platform_.clock),
              generation::Step::FinishControlScreen, context_.controlScreenPath);
}

void GenerationRun::saveAndReadBack() {
    settings::SettingsLines composed;
    settings::SaveFailure failure;
    const bool saved = saveNotice_.tell(
        listener_, settings::saveSettings(held_, paths_, platform_.files, &composed, &failure),
        failure);
    platform_.desktop.repaint();
    platform_.desktop.setBusyPointer(true);

    // A save that could not write leaves the old file: reading it back would
    // make the run use stale values, so it takes what the save meant to write.
    std::error_code ec;
    const settings::RunSettings read =
        saved ? settings::readRunSettings(platform_.files, paths_.settingsFile, ec)
              : settings::runSettingsFromLines(composed);
    succeeded(listener_, ec, generation::Step::ReadSettings, paths_.settingsFile);
    context_.style = paths_.style;
    generation::takeRunSettings(context_, read);
    // The boxes show what was read back; setting them runs no handler.
    held_.switches = read.switches;
    settings::tickLaunchBox(held_);
}

void GenerationRun::writeControlScreenHead(HistoryFile& history) {
    if (hasNul(context_.controlScreenPath)) {
        // Such a folder names no folder: as good as none chosen.
        succeeded(listener_, generation::RunError::NulInFolderName,
                  generation::Step::WriteControlScreen, context_.controlScreenPath);
        context_.controlScreenPath.clear();
    } else if (settings::hasLineBreak(context_.controlScreenPath)) {
        succeeded(listener_, generation::RunError::LineBreakInFolderName,
                  generation::Step::WriteControlScreen, context_.controlScreenPath);
        context_.controlScreenPath.clear();
    } else if (context_.controlScreenPath.empty()) {
        listener_.passedOver(
            {generation::Step::WriteControlScreen, "", "no control folder chosen"});
    }
    bool created = false;
    const std::error_code ec = style_->writeControlScreenHead(platform_.files, history,
                                                              context_.controlScreenPath, created);
    if (ec) {
        std::string path = context_.controlScreenPath;
        std::string reason = ec.message();
        // Not found, because its folder is not there: that folder is what to mend.
        const std::string folder(paths::folderOfPath(path, paths_.style));
        std::error_code looked;
        if (!created && platform_.files.kindOf(folder, looked) == platform::FileKind::Missing &&
            !looked) {
            path = folder;
            reason = "the control folder is missing";
        }
        if (!created) {
            reason += "; so no Category is linked from it";
        }
        listener_.passedOver({generation::Step::WriteControlScreen, path, reason});
    }
    context_.controlScreenCreated = created;
}

void GenerationRun::writeCategory(Category category, HistoryFile& history) {
    const std::string& directory = context_.categories[category].directory;
    if (hasNul(directory)) {
        // The system would cut the path at the NUL and list another folder.
        succeeded(listener_, generation::RunError::NulInFolderName, generation::Step::ListFolder,
                  directory);
        return;
    }
    context_.listedDirectory = directory;
    context_.writer = generation::chooseWriter(context_, category);
    const std::vector<std::string> folders =
        style_->foldersWrittenBy(context_.writer, context_, paths_);
    for (const std::string& folder : folders) {
        // The history holds one path a line: a page there could never be listed.
        if (settings::hasLineBreak(folder)) {
            succeeded(listener_, generation::RunError::LineBreakInFolderName,
                      generation::Step::CreatePage, folder);
            return;
        }
    }
    for (const std::string& folder : folders) {
        // The tile pages' folder in the start folder is made when a run first
        // writes there: a run without tile pages leaves no empty folders. One
        // that is there already is no failure.
        if (folder != directory) {
            (void)platform_.files.createDirectory(paths_.workDirectory);
            (void)platform_.files.createDirectory(folder);
        }
    }
    const std::vector<std::string> imageList =
        style_->listImages(platform_.files, context_, imageFilter_, listener_);
    listener_.categoryListed(category, generation::imageCountOf(imageList));
    context_.pageCount =
        context_.writer.series ? generation::pageCountOf(imageList.size(), context_.pageSize) : 0;
    pages::WriterEnvironment env{context_,  paths_,    platform_.files,   history,
                                 imageList, listener_, platform_.shrinker};
    style_->writeCategoryPages(context_.writer, env);
}

}  // namespace orlavin::commands
