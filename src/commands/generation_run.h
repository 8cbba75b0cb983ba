#pragma once
// Create, from end to end: save and read back the settings, delete the last
// run's files, derive the context, write the control screen and every active
// Category's pages, and finish. A step that fails is passed over and reported.

#include "generation/generation_context.h"
#include "generation/history_file.h"
#include "generation/image_filter.h"
#include "generation/run_listener.h"
#include "platform/platform.h"
#include "settings/held_values.h"
#include "settings/options.h"
#include "settings/program_paths.h"

namespace orlavin::commands {

class GenerationRun {
  public:
    GenerationRun(settings::HeldValues& held, generation::GenerationContext& context,
                  const settings::ProgramPaths& paths, const settings::Options& options,
                  platform::Platform& platform, generation::RunListener& listener)
        : held_(held),
          context_(context),
          paths_(paths),
          platform_(platform),
          listener_(listener),
          imageFilter_(platform.files, options.imageTypes, paths.style, listener) {}

    // mayLaunch: whether the browser may be started at the end at all (the
    // batch command asks for it explicitly); the usual conditions still apply.
    // NotStarted (the reason passed to the listener) when there is no state
    // folder or another run holds the history; Stopped when a signal or the
    // console asked it to stop.
    generation::RunOutcome create(bool mayLaunch = true);

  private:
    void saveAndReadBack();
    void clearLastRun();
    void writePages(generation::HistoryFile& history);
    void writeControlScreenHead(generation::HistoryFile& history);
    void writeCategory(settings::Category category, generation::HistoryFile& history);

    settings::HeldValues& held_;
    generation::GenerationContext& context_;
    const settings::ProgramPaths& paths_;
    platform::Platform& platform_;
    generation::RunListener& listener_;
    generation::ImageFilter imageFilter_;
};

}  // namespace orlavin::commands
