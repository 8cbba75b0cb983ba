/*
 * Works out what the held settings mean: options from item text, box states from switches, and
 * settings lines from ticked boxes. The lines are built from a key and Category digits.
 */
#include "settings/held_values.h"

#include "paths/path_style.h"
#include "settings/text.h"

namespace orlavin::settings {

namespace {

// Digits follow Category order: Buttons and Assorted Images ticked add "25" to the key.
std::string lineFromBoxes(int lineNumber, const PerCategory<bool>& boxes) {
    std::string line(keyOf(lineNumber));
    for (Category category : kCategories) {
        if (boxes[category]) {
            line += digitOf(category);
        }
    }
    return line;
}

}  // namespace

DisplayOption displayOptionOf(std::string_view item) {
    // Only the last character counts. An empty item stays empty here, since size() - 1 would wrap
    // round, and an unknown one gives B.
    const std::string_view last = item.substr(item.empty() ? 0 : item.size() - 1);
    return displayOptionNamed(last).value_or(DisplayOption::B);
}

DisplayOption defaultDisplayOption() {
    return displayOptionOf(defaultLineOf(LineKind::DisplayStyle));
}

PageBreaksOption defaultPageBreaksOption() {
    return pageBreaksOptionOf(defaultLineOf(LineKind::PageBreaks));
}

bool HeldValues::tilingBox() const {
    return isOn(switches.tiling);
}

bool HeldValues::cleanBox() const {
    return isOn(switches.autoClean);
}

bool HeldValues::logoVisible() const {
    return logoFlag == "Y";
}

std::string_view HeldValues::pageBreaks() const {
    return pageBreaksText(pageBreaksOption);
}

std::string breakAreasLineFromBoxes(const HeldValues& held) {
    return lineFromBoxes(kBreakAreasLine, held.breakBoxes);
}

std::string styleOverrideLineFromBoxes(const HeldValues& held) {
    PerCategory<bool> boxes;
    // The two background Categories stay false, so their digits 1 and 4 never reach this line.
    for (Category category : kTwoLayoutCategories) {
        boxes[category] = held.overrideBoxes[category];
    }
    return lineFromBoxes(kStyleOverrideLine, boxes);
}

void tickLaunchBox(HeldValues& held) {
    held.browserBox = isOn(held.switches.launch);
}

bool anyCategoryPathSet(const HeldValues& held) {
    for (const std::string& path : held.categoryPaths) {
        // A path no longer than a drive root counts as not set.
        if (path.size() > paths::kDriveRootLength) {
            return true;
        }
    }
    return false;
}

}  // namespace orlavin::settings
