#pragma once
// The end of a run: tell the user the pages are ready and, when asked for and
// possible, open the control screen in the browser.

#include "generation/generation_context.h"
#include "generation/run_listener.h"
#include "platform/platform.h"
#include "settings/held_values.h"
#include "settings/program_paths.h"

namespace orlavin::generation {

// The launch box enabled and ticked, a Netscape directory of more than two
// characters, and a control page to open.
bool browserLaunchWanted(const settings::HeldValues& held, const GenerationContext& context);

void completeRun(const settings::HeldValues& held, const GenerationContext& context,
                 const settings::ProgramPaths& paths, platform::Platform& platform,
                 RunListener& listener, bool mayLaunch);

}  // namespace orlavin::generation
