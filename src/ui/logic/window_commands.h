#pragma once
// The main window's commands as both front ends run them: the Session's work,
// the held values shown again, the note, then the report of what was passed
// over. The Qt window and the Win32 window each only draw what this decides.

#include <optional>
#include <string>
#include <system_error>

#include "commands/session.h"
#include "settings/options.h"
#include "ui/logic/run_report.h"

namespace orlavin::ui {

// What a front end shows after a command, each its own way.
class CommandView {
  public:
    virtual ~CommandView() = default;
    // The held values shown again, running no handler.
    virtual void refresh() = 0;
    // The short note beside the logo, for a few seconds.
    virtual void showNote(const std::string& text) = 0;
    // The report window; called only for a report that is not empty.
    virtual void showReport(const RunReport& report) = 0;
};

class WindowCommands {
  public:
    WindowCommands(commands::Session& session, CommandView& view)
        : session_(session), view_(view) {}

    // Start-up's steps and the values shown; the report waits for
    // showReport, once the window shows.
    void startUp();
    void create();
    void clearFiles();
    void defaultSettings();
    // Exit up to the end of the process, which the front end brings about.
    void exit();
    // A handler's save: the values shown again, a failed save reported.
    void changed(std::error_code saved);
    // The Options dialog's choice; nothing for Cancel.
    void optionsChosen(const std::optional<settings::Options>& chosen);
    // The report of the last command, when it passed something over.
    void showReport();

    const RunReport& report() const { return report_; }

  private:
    // A command begins: a new report, and a failing save told once more.
    void begin(Command command);

    commands::Session& session_;
    CommandView& view_;
    RunReport report_;
};

}  // namespace orlavin::ui
