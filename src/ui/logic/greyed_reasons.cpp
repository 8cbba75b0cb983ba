/*
 * Chooses the tooltip for a greyed Create or Launch from the held settings. Each function first
 * returns an empty text if its control is enabled, then tests the causes in turn; the last return
 * covers what remains, so the order of the tests matters.
 */
#include "ui/logic/greyed_reasons.h"

#include "settings/settings_file.h"

namespace orlavin::ui {

std::string createGreyedReason(const settings::HeldValues& held) {
    if (held.createEnabled) {
        return {};
    }
    // Only the control field's rule greys Create while an image folder is set.
    if (settings::anyCategoryPathSet(held)) {
        return "Create is off because the CONTROL MENU field was emptied. Click it and choose "
               "the folder for the index page, or choose an image folder again.";
    }
    // No path counts as set by now, so one that is not empty was turned down for its length, as
    // "C:\" with its three characters is.
    for (const std::string& path : held.categoryPaths) {
        if (!path.empty()) {
            return "Create is off: an image folder of three characters or fewer, such as a "
                   "drive's root, does not count. Click a yellow field and choose a folder "
                   "inside it.";
        }
    }
    return "Create is off until an image folder is chosen. Click one of the yellow fields "
           "BACKGROUNDS... to ASSORTED IMAGES... and choose its folder.";
}

std::string launchGreyedReason(const settings::HeldValues& held, paths::PathStyle style) {
    if (held.browserBoxEnabled) {
        return {};
    }
    const std::string program(paths::browserProgramName(style));
    const std::string usually = " (" + std::string(paths::factsOf(style).browserFolderHint) + ")";
    const std::string folder = settings::runValue(held.netscapeLine);
    // Tested first because the last message names the folder and would have a gap in its place.
    if (folder.empty()) {
        return "Launch is off: no NetScape folder is set. Click Set Path and choose the folder "
               "that holds " +
               program + usually + ".";
    }
    return "Launch is off: " + program + " is not in " + folder +
           ". Click Set Path and choose the folder that holds it" + usually + ".";
}

}  // namespace orlavin::ui
