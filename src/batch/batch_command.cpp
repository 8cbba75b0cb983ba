#include "batch/batch_command.h"

#include "batch/printable.h"
#include "batch/progress_report.h"
#include "commands/session.h"
#include "settings/settings_file.h"

namespace orlavin::batch {

namespace {

constexpr std::string_view kUsage =
    "usage: orlavin-batch create [--launch] [--quiet]\n"
    "       orlavin-batch clear [--quiet]\n"
    "       orlavin-batch --help | --version\n";

constexpr std::string_view kHelp =
    "Writes the gallery pages that the Orlavin window's Create button writes,\n"
    "from the settings the window saved, or removes them again.\n"
    "\n"
    "  create [--launch]  delete the last run's pages, then write the pages of every\n"
    "                     Category and the control screen; with --launch, open the\n"
    "                     control screen in the browser when the settings ask for it\n"
    "  clear              delete every file the last run wrote\n"
    "  --quiet            print nothing but the steps that could not be done\n"
    "\n"
    "Every step that could not be done is reported on standard error, and create\n"
    "ends with a summary; at a terminal it also shows each Category's progress.\n"
    "Exit status: 0 when the run reached its end, 1 without a settings file,\n"
    "2 for a usage error.\n";

int usageError(std::ostream& err, std::string_view problem) {
    err << "orlavin-batch: " << problem << '\n' << kUsage;
    return kExitUsage;
}

}  // namespace

int runBatch(const std::vector<std::string>& arguments, platform::Platform& platform,
             std::ostream& out, std::ostream& err, ErrorStream errorStream) {
    if (arguments.empty()) {
        return usageError(err, "no command given");
    }
    const std::string& command = arguments[0];
    if (command == "--help" || command == "-h") {
        out << kUsage << '\n' << kHelp;
        return kExitOk;
    }
    if (command == "--version") {
        out << "orlavin-batch " ORLAVIN_VERSION "\n";
        return kExitOk;
    }

    bool launch = false;
    bool quiet = false;
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (command == "create" && arguments[i] == "--launch" && !launch) {
            launch = true;
        } else if (arguments[i] == "--quiet" && !quiet) {
            quiet = true;
        } else {
            return usageError(err, "unexpected argument '" + printable(arguments[i]) + "'");
        }
    }
    if (command != "create" && command != "clear") {
        return usageError(err, "unknown command '" + printable(command) + "'");
    }

    const ReportMode mode = quiet                                  ? ReportMode::Quiet
                            : errorStream == ErrorStream::Terminal ? ReportMode::Terminal
                                                                   : ReportMode::Plain;
    ProgressReport report(err, platform.clock, mode);
    commands::Session session(platform, platform::nativePathStyle());
    if (command == "clear") {
        session.fixPaths(settings::PathCreation::HistoryOnly);  // clear makes nothing else
        session.clearFiles(report);
        report.flush();
        return kExitOk;
    }

    // Look before fixing the paths for good, which creates the work directory.
    session.fixPaths(settings::PathCreation::Nothing);
    const std::string& settingsFile = session.paths.settingsFile;
    std::error_code ec;
    if (platform.files.kindOf(settingsFile, ec) != platform::FileKind::Regular) {
        err << "orlavin-batch: no settings file at " << printable(settingsFile)
            << "; start orlavin once to make one\n";
        return kExitNoSettings;
    }
    // A file that cannot be read would be saved over with empty values.
    if (settings::readSettingsItems(platform.files, settingsFile, ec); ec) {
        err << "orlavin-batch: cannot read the settings file " << printable(settingsFile) << ": "
            << ec.message() << '\n';
        return kExitNoSettings;
    }
    session.fixPaths();
    session.restoreSettings(false);
    if (const std::error_code saved = session.save()) {
        report.passedOver(
            {generation::Step::SaveSettings, session.paths.settingsFile, saved.message()});
    }
    session.create(report, launch);
    report.finish();
    return kExitOk;
}

}  // namespace orlavin::batch
