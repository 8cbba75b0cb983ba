#include "ui/logic/run_report.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orlavin::ui {

namespace {

// Every step name the core reports, in the words the window uses.
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kPlainWords = {{
    {"save settings", "Could not save your settings"},
    {"save options", "Could not save your options (options.ini)"},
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
    {"write control screen", "Could not write the index page (orlavin.htm)"},
    {"add links to control screen", "Could not add links to the index page"},
    {"finish control screen", "Could not finish the index page"},
    {"create page", "Could not create a gallery page"},
    {"write page", "Could not write a gallery page"},
    {"write tile page", "Could not write a tiled background page"},
    {"start browser", "Could not open the index page in the browser"},
}};

std::string_view headingStart(Command command) {
    switch (command) {
        case Command::StartUp:
            return "Orlavin started, but ";
        case Command::Create:
            return "Create HTML Files finished, but ";
        case Command::ClearFiles:
            return "Clear Files finished, but ";
        case Command::DefaultSettings:
            return "Default Settings finished, but ";
        case Command::Exit:
            return "Before Orlavin ends: ";
        case Command::Options:
            return "Your options hold until Orlavin ends, but ";
        case Command::Change:
            break;
    }
    return "Your change shows in the window, but ";
}

std::string counted(size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

std::string plainWords(std::string_view step) {
    const auto found = std::find_if(kPlainWords.begin(), kPlainWords.end(),
                                    [step](const auto& entry) { return entry.first == step; });
    return std::string(found != kPlainWords.end() ? found->second : step);
}

void RunReport::start(Command command) {
    command_ = command;
    entries_.clear();
    filesListed_ = 0;
}

void RunReport::passedOver(const generation::PassedOverStep& step) {
    entries_.push_back({plainWords(step.step), step.path, step.reason});
}

void RunReport::saved(std::error_code ec, const std::string& settingsFile) {
    generation::succeeded(*this, ec, "save settings", settingsFile);
}

void RunReport::optionsSaved(std::error_code ec, const std::string& optionsFile) {
    generation::succeeded(*this, ec, "save options", optionsFile);
}

std::string RunReport::heading() const {
    return std::string(headingStart(command_)) + counted(entries_.size(), "step", "steps") +
           " could not be done:";
}

std::string RunReport::list() const {
    std::string text;
    for (const ReportEntry& entry : entries_) {
        if (!text.empty()) {
            text += "\n";
        }
        text += entry.what + "\n";
        if (!entry.path.empty()) {
            text += "    " + entry.path + "\n";
        }
        text += "    " + entry.reason + "\n";
    }
    return text;
}

std::string RunReport::text() const {
    return heading() + "\n\n" + list();
}

std::string createFinishedNote(int pages) {
    if (pages == 0) {
        return "Create finished: no page written";
    }
    return "Create finished: " + counted(static_cast<size_t>(pages), "page", "pages") + " written";
}

}  // namespace orlavin::ui
