#include "ui/logic/run_report.h"

#include "settings/printable.h"

namespace orlavin::ui {

namespace {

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

void RunReport::start(Command command) {
    command_ = command;
    entries_.clear();
    filesListed_ = 0;
    filesRemoved_ = 0;
    smallVersionsRemoved_ = 0;
}

void RunReport::passedOver(const generation::PassedOverStep& step) {
    entries_.push_back({std::string(generation::wordsOf(step.step).plain), step.path, step.reason});
}

void RunReport::optionsSaved(std::error_code ec, const std::string& optionsFile) {
    generation::succeeded(*this, ec, generation::Step::SaveOptions, optionsFile);
}

std::string RunReport::heading() const {
    return std::string(headingStart(command_)) + counted(entries_.size(), "step", "steps") +
           " could not be done:";
}

std::vector<ReportLine> RunReport::lines() const {
    constexpr int kIndent = 4;
    const std::string indent(kIndent, ' ');
    std::vector<ReportLine> lines;
    for (const ReportEntry& entry : entries_) {
        if (!lines.empty()) {
            lines.push_back({});
        }
        lines.push_back({0, false, entry.what});
        // A name may hold a line break or a bidi control: shown as it is, it
        // could pass for another entry or read backwards.
        if (!entry.path.empty()) {
            lines.push_back({kIndent, true, indent + settings::reportable(entry.path)});
        }
        lines.push_back({kIndent, false, indent + settings::reportable(entry.reason)});
    }
    return lines;
}

std::string RunReport::list() const {
    std::string text;
    for (const ReportLine& line : lines()) {
        text += line.text + "\n";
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

std::string clearFinishedNote(int pages, int smallVersions) {
    if (pages == 0 && smallVersions == 0) {
        return "Clear Files found no page to remove";
    }
    std::string note =
        "Clear Files removed " + counted(static_cast<size_t>(pages), "page", "pages");
    if (smallVersions > 0) {
        note += " and " + counted(static_cast<size_t>(smallVersions), "small version of an image",
                                  "small versions of images");
    }
    return note;
}

}  // namespace orlavin::ui
