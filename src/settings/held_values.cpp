#include "settings/held_values.h"

#include "settings/text.h"

namespace orlavin::settings {

namespace {

bool isOn(std::string_view value) {
    return asciiUpper(value) == "ON";
}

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

std::string& HeldValues::switchValue(Switch which) {
    return which == Switch::Tiling ? tiling : which == Switch::AutoClean ? autoClean : launch;
}

const std::string& HeldValues::switchValue(Switch which) const {
    return const_cast<HeldValues&>(*this).switchValue(which);
}

bool HeldValues::tilingBox() const {
    return isOn(tiling);
}

bool HeldValues::cleanBox() const {
    return isOn(autoClean);
}

bool HeldValues::logoVisible() const {
    return logoFlag == "Y";
}

std::string_view HeldValues::pageBreaks() const {
    switch (pageBreaksOption) {
        case PageBreaksOption::All:
            return "0";
        case PageBreaksOption::Sixty:
            return "60";
        case PageBreaksOption::Ninety:
            return "90";
        case PageBreaksOption::None:
            break;
    }
    return {};
}

std::string breakAreasLineFromBoxes(const HeldValues& held) {
    return lineFromBoxes(kBreakAreasLine, held.breakBoxes);
}

std::string styleOverrideLineFromBoxes(const HeldValues& held) {
    PerCategory<bool> boxes;
    for (Category category : kTwoLayoutCategories) {
        boxes[category] = held.overrideBoxes[category];
    }
    return lineFromBoxes(kStyleOverrideLine, boxes);
}

void tickLaunchBox(HeldValues& held) {
    held.browserBox = isOn(held.launch);
}

bool anyCategoryPathSet(const HeldValues& held) {
    for (const std::string& path : held.categoryPaths) {
        if (path.size() >= 4) {
            return true;
        }
    }
    return false;
}

}  // namespace orlavin::settings
