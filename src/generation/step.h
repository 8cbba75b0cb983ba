#pragma once
// Every step a command can pass over, and the words for each: the short name
// `orlavin-batch` prints and the sentence the window lists. A new step is one
// enumerator and one row here.

#include <array>
#include <string_view>

namespace orlavin::generation {

enum class Step {
    SaveSettings,
    WriteDefaultSettings,
    ReadSettings,
    ReadHistory,
    DeleteHistory,
    CreateHistory,
    AddToHistory,
    WriteHistory,
    DeleteGeneratedFile,
    WritePages,
    ListFolder,
    CheckImages,  // a file named as an image whose content is none
    WriteControlScreen,
    AddLinksToControlScreen,
    FinishControlScreen,
    CreatePage,
    WritePage,
    WriteTilePage,
    StartBrowser,
};

struct StepWords {
    std::string_view name;   // as orlavin-batch prints it: "write page"
    std::string_view plain;  // as the window lists it: "Could not write a gallery page"
};

inline constexpr std::array<StepWords, 19> kStepWords = {{
    {"save settings", "Could not save your settings"},
    {"write default settings", "Could not save the default settings"},
    {"read settings", "Could not read your saved settings back"},
    {"read history", "Could not read the list of pages Orlavin made"},
    {"delete history", "Could not delete the old list of pages Orlavin made"},
    {"create history", "Could not start a new list of the pages Orlavin makes"},
    {"add to history", "Could not add a page to the list of pages Orlavin made"},
    {"write history", "Could not finish the list of pages Orlavin made"},
    {"delete generated file", "Could not delete a page of the last Create"},
    {"write pages", "Wrote no page at all"},
    {"list folder", "Could not read the images of a folder"},
    {"check images", "Could not take some files as images"},
    {"write control screen", "Could not write the index page (orlavin.htm)"},
    {"add links to control screen", "Could not add links to the index page"},
    {"finish control screen", "Could not finish the index page"},
    {"create page", "Could not create a gallery page"},
    {"write page", "Could not write a gallery page"},
    {"write tile page", "Could not write a tiled background page"},
    {"start browser", "Could not open the index page in the browser"},
}};

constexpr const StepWords& wordsOf(Step step) {
    return kStepWords[static_cast<std::size_t>(step)];
}

}  // namespace orlavin::generation
