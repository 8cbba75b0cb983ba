#pragma once
// The colour names a Category can be given: the colour dialog's seven panels,
// top to bottom. The window offers them as panels, the batch command by name.

#include <array>
#include <string_view>

#include "settings/text.h"

namespace orlavin::settings {

inline constexpr std::array<std::string_view, 7> kColourNames = {"BLACK",  "BLUE", "GREEN", "RED",
                                                                 "YELLOW", "GRAY", "WHITE"};

// Whether a text is one of them, in any letter case.
inline bool isColourName(std::string_view text) {
    const std::string upper = asciiUpper(text);
    for (std::string_view name : kColourNames) {
        if (upper == name) {
            return true;
        }
    }
    return false;
}

}  // namespace orlavin::settings
