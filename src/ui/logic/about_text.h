#pragma once

#include <string>
#include <string_view>

namespace orlavin::ui {

// The About box's first line: the name, then each version number with a blank for its sign.
inline std::string aboutProductLine(std::string_view productName, int major, int minor) {
    return std::string(productName) + " " + std::to_string(major) + ". " + std::to_string(minor);
}

}  // namespace orlavin::ui
