#pragma once
// Create, from end to end: save and read back the settings, delete the last
// run's files, derive the context, write the control screen and every active
// Category's pages, and finish. A step that fails is passed over and reported,
// one cause one entry: a step that fails only because a reported one did is not
// reported again.

#include <memory>
#include <string>
#include <vector>

#include "commands/save_notice.h"
#include "generation/generation_context.h"
#include "generation/history_file.h"
#include "generation/image_filter.h"
#include "generation/run_listener.h"
#include "pages/page_style.h"
#include "platform/platform.h"
#include "settings/held_values.h"
#include "settings/options.h"
#include "settings/program_paths.h"

namespace orlavin::commands {

// Passes every step on to the listener but a page that cannot be created, for
// the same reason as a reported one, in a folder that could not be listed (a
// folder that is not there).
class FollowOnFilter final : public generation::RunListener {
  public:
    FollowOnFilter(generation::RunListener& listener, const generation::GenerationContext& context)
        : listener_(listener), context_(context) {}

    void passedOver(const generation::PassedOverStep& step) override;
    void fileListed(const std::string& path) override { listener_.fileListed(path); }
    void smallVersionListed(const std::string& path) override {
        listener_.smallVersionListed(path);
    }
    void fileRemoved(const std::string& path) override { listener_.fileRemoved(path); }
    void smallVersionRemoved(const std::string& path) override {
        listener_.smallVersionRemoved(path);
    }
    void categoryListed(settings::Category category, std::size_t images) override {
        listener_.categoryListed(category, images);
    }

  private:
    generation::RunListener& listener_;
    const generation::GenerationContext& context_;
    std::vector<generation::PassedOverStep> unlisted_;  // folders whose listing failed
};

class GenerationRun {
  public:
    GenerationRun(settings::HeldValues& held, generation::GenerationContext& context,
                  const settings::ProgramPaths& paths, const settings::Options& options,
                  platform::Platform& platform, generation::RunListener& listener,
                  SaveNotice& saveNotice)
        : held_(held),
          context_(context),
          paths_(paths),
          platform_(platform),
          filter_(listener, context),
          listener_(filter_),
          saveNotice_(saveNotice),
          style_(pages::makePageStyle(options.pageStyle)),
          imageFilter_(platform.files, options.imageTypes, paths.style, filter_) {}

    // mayLaunch: whether the browser may be started at the end at all (the
    // batch command asks for it explicitly); the usual conditions still apply.
    // NotStarted (the reason passed to the listener) when there is no state
    // folder or another run holds the history; Stopped when a signal or the
    // console asked it to stop. `held`: the history, when the caller took it
    // before its own first writes; else the run takes it.
    generation::RunOutcome create(bool mayLaunch = true,
                                  std::unique_ptr<platform::FileLock> held = nullptr);

  private:
    void saveAndReadBack();
    void writePages(generation::HistoryFile& history);
    void writeControlScreenHead(generation::HistoryFile& history);
    void writeCategory(settings::Category category, generation::HistoryFile& history);

    settings::HeldValues& held_;
    generation::GenerationContext& context_;
    const settings::ProgramPaths& paths_;
    platform::Platform& platform_;
    FollowOnFilter filter_;
    generation::RunListener& listener_;
    SaveNotice& saveNotice_;
    std::unique_ptr<pages::PageStyle> style_;  // the options' page style
    generation::ImageFilter imageFilter_;
};

}  // namespace orlavin::commands
