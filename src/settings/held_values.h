#pragma once
// Every value the main window holds and shows: what a save writes and what
// start-up and Default Settings restore. Plain data, so no window is needed to save.

#include <array>
#include <string>

namespace orlavin::settings {

inline constexpr int kCategoryCount = 5;

enum class DisplayOption { A, B };                         // SSOption1, SSOption2
enum class PageBreaksOption { None, All, Sixty, Ninety };  // none, SSOption3, 4, 5

// Break Areas boxes are numbered by Category 1 to 5; display-style boxes exist
// for Categories 2, 3 and 5 only.
inline constexpr std::array<int, 3> kOverrideCategories = {2, 3, 5};

struct HeldValues {
    // text1 (the control directory), then Text2, text3, Text4, text5, text6 (Categories 1 to 5).
    std::array<std::string, 6> pathFields;
    // CategoryColours: entry 0 Backgrounds to entry 4 Assorted Images; a ColourName or empty.
    std::array<std::string, kCategoryCount> categoryColours;

    DisplayOption displayOption = DisplayOption::A;
    PageBreaksOption pageBreaksOption = PageBreaksOption::None;
    std::string pageBreaks;  // "0", "60" or "90"

    std::array<bool, kCategoryCount> breakBoxes{};  // Breakset1 to Breakset5
    std::string breakAreasLine;                     // held whole: line 9
    std::array<bool, 3> overrideBoxes{};            // DSet2, DSet3, DSet5
    std::string styleOverrideLine;                  // held whole: line 14
    std::string netscapeLine;                       // held whole: line 10

    std::string tiling;       // "ON", "OFF", or as read
    std::string autoClean;    //
    std::string launch;       //
    bool tilingBox = false;   // Checktile
    bool cleanBox = false;    // FileClean
    bool browserBox = false;  // CheckBrowser
    bool browserBoxEnabled = true;

    std::string logoFlag;  // "Y", "N", or empty before it was ever set
    bool logoVisible = false;
    bool createEnabled = false;  // Button_Create

    const std::string& controlPath() const { return pathFields[0]; }
    // Category 1 to 5.
    const std::string& categoryPath(int category) const { return pathFields[category]; }
};

// The Break Areas line as the boxes give it: "Break Areas=" + digits 1..5 of the ticked boxes.
std::string breakAreasLineFromBoxes(const HeldValues& held);
// The Style Override line: "Style Override=" + digits 2, 3, 5 of the ticked boxes.
std::string styleOverrideLineFromBoxes(const HeldValues& held);

// Ticks the Tiling, Auto Clean and Launch boxes whose switch, upper-cased, is "ON".
void tickSwitchBoxes(HeldValues& held);

// The Create rule for the Categories: some Category path holds four or more characters.
bool anyCategoryPathSet(const HeldValues& held);

}  // namespace orlavin::settings
