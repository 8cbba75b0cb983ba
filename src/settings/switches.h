#pragma once
// The three switch lines of the settings file (Tiling, Auto Clean, Launch):
// which field holds each, and what counts as ON, once for every reader and writer.

#include <string>
#include <string_view>

#include "settings/text.h"

namespace orlavin::settings {

enum class Switch { Tiling, AutoClean, Launch };

// Each switch's value as read or held: "ON", "OFF", any text a hand-edited
// file holds, or empty before the switch was ever set.
struct SwitchValues {
    std::string tiling;
    std::string autoClean;
    std::string launch;

    std::string& operator[](Switch which) {
        return which == Switch::Tiling ? tiling : which == Switch::AutoClean ? autoClean : launch;
    }
    const std::string& operator[](Switch which) const {
        return const_cast<SwitchValues&>(*this)[which];
    }
    bool operator==(const SwitchValues&) const = default;
};

// The two words a switch is written with.
inline constexpr std::string_view kSwitchOn = "ON";
inline constexpr std::string_view kSwitchOff = "OFF";

constexpr std::string_view switchWord(bool on) {
    return on ? kSwitchOn : kSwitchOff;
}

// A switch is on when its value, upper-cased, is kSwitchOn.
inline bool isOn(std::string_view value) {
    return asciiUpper(value) == kSwitchOn;
}

}  // namespace orlavin::settings
