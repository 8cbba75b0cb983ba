#include "ui/logic/window_commands.h"

#include "platform/interruption.h"

namespace orlavin::ui {

void WindowCommands::begin(Command command) {
    report_.start(command);
    session_.beginCommand();
}

void WindowCommands::startUp() {
    begin(Command::StartUp);
    session_.startUp(report_);
    view_.refresh();
}

void WindowCommands::create() {
    begin(Command::Create);
    session_.create(report_);
    platform::passOnStopSignal();
    view_.refresh();
    view_.showNote(createFinishedNote(report_.filesListed()));
    showReport();
}

void WindowCommands::clearFiles() {
    begin(Command::ClearFiles);
    session_.clearFiles(report_);
    platform::passOnStopSignal();
    view_.refresh();
    view_.showNote(clearFinishedNote(report_.filesRemoved(), report_.smallVersionsRemoved()));
    showReport();
}

void WindowCommands::defaultSettings() {
    begin(Command::DefaultSettings);
    session_.defaultSettings(report_);
    view_.refresh();
    showReport();
}

void WindowCommands::exit() {
    begin(Command::Exit);
    session_.exit(report_);
    showReport();
}

void WindowCommands::changed(std::error_code saved) {
    // The save has already run when its result arrives here, so the report alone is started,
    // without the session's beginCommand().
    report_.start(Command::Change);
    session_.reportSave(report_, saved);
    view_.refresh();
    showReport();
}

void WindowCommands::optionsChosen(const std::optional<settings::Options>& chosen) {
    // Cancel returns before a new report starts, so the last command's report stays as it was.
    if (!chosen) {
        return;
    }
    report_.start(Command::Options);
    report_.optionsSaved(session_.setOptions(*chosen), session_.paths.optionsFile);
    showReport();
}

void WindowCommands::showReport() {
    if (!report_.empty()) {
        view_.showReport(report_);
    }
}

}  // namespace orlavin::ui
