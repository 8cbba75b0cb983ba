#pragma once
// Every step a command can pass over, and the words for each: the short name
// `orlavin-batch` prints and the sentence the window lists. A new step is one
// enumerator and one row here.

#include <array>
#include <string_view>

namespace orlavin::generation {

enum class Step {
    SaveSettings,
    ReadOptions,  // a line of the options file that cannot be taken, or the file itself
    SaveOptions,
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
    CheckImages,        // a file named as an image whose content is none
    MakeSmallVersions,  // large images the image library could not make smaller
    WriteControlScreen,
    AddLinksToControlScreen,
    FinishControlScreen,
    CreatePage,
    WritePage,
    WriteTilePage,
    StartBrowser,
    LeaveChangedFile,  // a listed page that is no longer the one the run wrote
    LockHistory,       // another run holds the history: the command does not start
    FindStateFolder,   // no folder for the history: the command does not start
    FindStartFolder,   // no path for the start folder: Create does not start
    StopRun,           // asked to stop by a signal or the console
};

struct StepWords {
    Step step;
    std::string_view name;   // as orlavin-batch prints it: "write page"
    std::string_view plain;  // as the window lists it: "Could not write a gallery page"
};

inline constexpr std::array<StepWords, 27> kStepWords = {{
    {Step::SaveSettings, "save settings", "Could not save your settings"},
    {Step::ReadOptions, "read options", "Could not take a line of your options (options.ini)"},
    {Step::SaveOptions, "save options", "Could not save your options (options.ini)"},
    {Step::WriteDefaultSettings, "write default settings", "Could not save the default settings"},
    {Step::ReadSettings, "read settings", "Could not read your saved settings back"},
    {Step::ReadHistory, "read history", "Could not read the list of pages Orlavin made"},
    {Step::DeleteHistory, "delete history", "Could not delete the old list of pages Orlavin made"},
    {Step::CreateHistory, "create history",
     "Could not start a new list of the pages Orlavin makes"},
    {Step::AddToHistory, "add to history",
     "Could not add a page to the list of pages Orlavin made"},
    {Step::WriteHistory, "write history", "Could not finish the list of pages Orlavin made"},
    {Step::DeleteGeneratedFile, "delete generated file",
     "Could not delete a page of the last Create"},
    {Step::WritePages, "write pages", "Wrote no page at all"},
    {Step::ListFolder, "list folder", "Could not read the images of a folder"},
    {Step::CheckImages, "check images", "Could not take some files as images"},
    {Step::MakeSmallVersions, "make small versions",
     "Could not make small versions of some large images; their cards show the images "
     "themselves"},
    {Step::WriteControlScreen, "write control screen",
     "Could not write the index page (orlavin.htm)"},
    {Step::AddLinksToControlScreen, "add links to control screen",
     "Could not add links to the index page"},
    {Step::FinishControlScreen, "finish control screen", "Could not finish the index page"},
    {Step::CreatePage, "create page", "Could not create a gallery page"},
    {Step::WritePage, "write page", "Could not write a gallery page"},
    {Step::WriteTilePage, "write tile page", "Could not write a tiled background page"},
    {Step::StartBrowser, "start browser", "Could not open the index page in the browser"},
    {Step::LeaveChangedFile, "leave changed file",
     "Could not take a page as Orlavin's own: it changed since Orlavin wrote it, so it was "
     "left as it is"},
    {Step::LockHistory, "lock history",
     "Could not start: another Orlavin run is using the list of pages Orlavin made"},
    {Step::FindStateFolder, "find state folder",
     "Could not start: there is no folder to keep the list of pages Orlavin makes"},
    {Step::FindStartFolder, "find start folder",
     "Could not start: the folder Orlavin was started in has no path it can use"},
    {Step::StopRun, "stop run", "Could not finish: the run was stopped before its end, as asked"},
}};

// Each row stands at its step's place, so wordsOf is a plain index.
constexpr bool rowsInStepOrder() {
    for (std::size_t i = 0; i < kStepWords.size(); ++i) {
        if (static_cast<std::size_t>(kStepWords[i].step) != i) {
            return false;
        }
    }
    return static_cast<std::size_t>(Step::StopRun) + 1 == kStepWords.size();
}
static_assert(rowsInStepOrder(), "one row of kStepWords for each Step, in its order");

constexpr const StepWords& wordsOf(Step step) {
    return kStepWords[static_cast<std::size_t>(step)];
}

}  // namespace orlavin::generation
