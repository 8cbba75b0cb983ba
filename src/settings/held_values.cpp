#include "settings/held_values.h"

#include "settings/text.h"

namespace orlavin::settings {

std::string breakAreasLineFromBoxes(const HeldValues& held) {
    std::string line = "Break Areas=";
    for (int i = 0; i < kCategoryCount; ++i) {
        if (held.breakBoxes[i]) {
            line += static_cast<char>('1' + i);
        }
    }
    return line;
}

std::string styleOverrideLineFromBoxes(const HeldValues& held) {
    std::string line = "Style Override=";
    for (size_t i = 0; i < kOverrideCategories.size(); ++i) {
        if (held.overrideBoxes[i]) {
            line += static_cast<char>('0' + kOverrideCategories[i]);
        }
    }
    return line;
}

void tickSwitchBoxes(HeldValues& held) {
    held.tilingBox = asciiUpper(held.tiling) == "ON";
    held.cleanBox = asciiUpper(held.autoClean) == "ON";
    held.browserBox = asciiUpper(held.launch) == "ON";
}

bool anyCategoryPathSet(const HeldValues& held) {
    for (int category = 1; category <= kCategoryCount; ++category) {
        if (held.categoryPath(category).size() >= 4) {
            return true;
        }
    }
    return false;
}

}  // namespace orlavin::settings
