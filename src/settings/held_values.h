#pragma once
// Every value the main window holds and shows: what a save writes and what
// start-up and Default Settings restore. Plain data, so no window is needed to
// save. Each fact is stored once; what follows from it is derived.

#include <array>
#include <optional>
#include <string>

#include "settings/category.h"
#include "settings/page_breaks.h"
#include "settings/settings_lines.h"

namespace orlavin::settings {

enum class DisplayOption { A, B };  // SSOption1, SSOption2

inline constexpr std::array<DisplayOption, 2> kDisplayOptions = {DisplayOption::A,
                                                                 DisplayOption::B};

// The letter a Display Style line holds for an option.
constexpr std::string_view displayStyleLetter(DisplayOption option) {
    return option == DisplayOption::A ? "A" : "B";
}
// The option whose letter is exactly this text; nothing for any other text.
constexpr std::optional<DisplayOption> displayOptionNamed(std::string_view letter) {
    for (DisplayOption option : kDisplayOptions) {
        if (letter == displayStyleLetter(option)) {
            return option;
        }
    }
    return std::nullopt;
}
// Start-up's reading of a Display Style item: A when it ends in "A", else B.
DisplayOption displayOptionOf(std::string_view item);
// What the table's default lines select.
DisplayOption defaultDisplayOption();
PageBreaksOption defaultPageBreaksOption();

struct HeldValues {
    std::string controlPath;                   // text1
    PerCategory<std::string> categoryPaths;    // Text2, text3, Text4, text5, text6
    PerCategory<std::string> categoryColours;  // CategoryColours: a ColourName or empty

    DisplayOption displayOption = defaultDisplayOption();
    PageBreaksOption pageBreaksOption = PageBreaksOption::None;

    PerCategory<bool> breakBoxes;     // Breakset1 to Breakset5
    std::string breakAreasLine;       // held whole: line 9
    PerCategory<bool> overrideBoxes;  // DSet2, DSet3, DSet5: the two-layout Categories only
    std::string styleOverrideLine;    // held whole: line 14
    std::string netscapeLine;         // held whole: line 10

    // The Tiling and Auto Clean boxes show their switch; the launch box has its
    // own tick, since the browser check switches Launch off and leaves the tick as it is.
    SwitchValues switches;
    bool browserBox = false;  // CheckBrowser
    bool browserBoxEnabled = true;

    std::string logoFlag;        // "Y", "N", or empty before it was ever set
    bool createEnabled = false;  // Button_Create

    bool tilingBox() const;  // Checktile
    bool cleanBox() const;   // FileClean
    bool logoVisible() const;
    // The held Page Breaks: "0", "60" or "90" for the selected option, empty before any.
    std::string_view pageBreaks() const;
};

// The Break Areas line as the boxes give it: "Break Areas=" + digits 1..5 of the ticked boxes.
std::string breakAreasLineFromBoxes(const HeldValues& held);
// The Style Override line: "Style Override=" + digits 2, 3, 5 of the ticked boxes.
std::string styleOverrideLineFromBoxes(const HeldValues& held);

// Ticks the launch box when its switch, upper-cased, is "ON".
void tickLaunchBox(HeldValues& held);

// The Create rule for the Categories: some Category path holds four or more characters.
bool anyCategoryPathSet(const HeldValues& held);

}  // namespace orlavin::settings
