#include "batch/batch_command.h"

#include <algorithm>
#include <optional>
#include <string>

#include "batch/progress_report.h"
#include "batch/setting_names.h"
#include "commands/session.h"
#include "generation/generation_context.h"
#include "generation/history_lock.h"
#include "generation/run_errors.h"
#include "settings/options_file.h"
#include "settings/page_styles.h"
#include "settings/printable.h"
#include "settings/settings_file.h"

namespace orlavin::batch {

using settings::printable;
using settings::reportable;

namespace {

constexpr std::string_view kUsage =
    "usage: orlavin-batch create [--launch] [--quiet] [--image-types TYPES] [--page-style STYLE]\n"
    "       orlavin-batch options [--image-types TYPES] [--page-style STYLE]\n"
    "       orlavin-batch clear [--quiet]\n"
    "       orlavin-batch defaults [--force]\n"
    "       orlavin-batch set NAME=VALUE...\n"
    "       orlavin-batch show\n"
    "       orlavin-batch --help | --version\n";

constexpr std::string_view kHelp =
    "Writes the gallery pages that the Orlavin window's Create button writes,\n"
    "from the settings the window saved, or removes them again.\n"
    "\n"
    "  create [--launch]     delete the last run's pages, then write the pages of every\n"
    "                        Category and the control screen; with --launch, open the\n"
    "                        control screen in the browser when the settings ask for it\n"
    "  options               print the options in force, where each came from, and\n"
    "                        the lines of the options file that were not taken\n"
    "  clear                 delete every file the last run wrote\n"
    "  defaults [--force]    write the default settings, as the window's Default\n"
    "                        Settings does; --force replaces a settings file\n"
    "  set NAME=VALUE...     change settings as the window's controls do, and save\n"
    "  show                  print the settings in force, by the names set takes\n"
    "  --image-types TYPES   for this run: 'classic' (names holding .GIF or .JPG) or\n"
    "                        extensions such as 'gif jpg png webp avif svg'\n";
// Then the lines of --page-style, made from the table of page styles.
constexpr std::string_view kHelpAfterStyles =
    "  --quiet               print nothing but the steps that could not be done\n"
    "\n"
    "The options file (options.ini beside the settings) holds the same two options\n"
    "as 'image types = ...' and 'page style = ...'; the flags override it and save\n"
    "nothing.\n"
    "\n"
    "Every step that could not be done is reported on standard error, and create\n"
    "ends with a summary; at a terminal it also shows each Category's progress.\n";

constexpr size_t kHelpWidth = 80;

// `lead`, then the words of `text` from `column` on, wrapped at the help's
// width and each further line indented to the column.
std::string wrappedEntry(std::string lead, size_t column, std::string_view text) {
    lead.resize(std::max(column, lead.size()), ' ');
    std::string help;
    std::string line = std::move(lead);
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        if (line.size() > column && line.size() + 1 + word.size() > kHelpWidth) {
            help += line + "\n";
            line.assign(column, ' ');
        }
        line += line.size() > column ? " " : "";
        line += word;
        start = end + 1;
    }
    return help + line + "\n";
}

// The exit statuses, one an entry.
std::string exitStatusHelp() {
    std::string help = "Exit status:\n";
    for (const ExitStatus& entry : kExitStatuses) {
        std::string text(entry.meaning);
        if (!entry.examples.empty()) {
            text += " (" + std::string(entry.examples) + ")";
        }
        const std::string lead = "  " + std::to_string(entry.status) + "  ";
        help += wrappedEntry(lead, lead.size(), text);
    }
    return help;
}

// "  --page-style STYLE    for this run: 'classic' or 'modern' (cards ...)", from
// the table of page styles.
std::string pageStyleHelp() {
    std::string text = "for this run:";
    for (size_t i = 0; i < settings::kPageStyles.size(); ++i) {
        const settings::PageStyleName& name = settings::kPageStyles[i];
        const bool last = i + 1 == settings::kPageStyles.size();
        text += i == 0 ? " " : last ? " or " : ", ";
        text += "'" + std::string(name.word) + "'";
        if (!name.help.empty()) {
            text += " (" + std::string(name.help) + ")";
        }
    }
    return wrappedEntry("  --page-style STYLE", 24, text);
}

int usageError(std::ostream& err, std::string_view problem) {
    err << "orlavin-batch: " << problem << '\n' << kUsage;
    return kExitUsage;
}

struct Arguments {
    std::string command;
    bool launch = false;
    bool quiet = false;
    bool force = false;
    // set's NAME=VALUE pairs, checked once the start folder is known.
    std::vector<std::string> assignments;
    // Options given for this run, in the order given.
    std::vector<std::pair<settings::OptionKey, std::string>> options;
};

// An option's flag: "--image-types" for the key "image types".
std::string flagOf(const settings::OptionDef& def) {
    std::string flag = "--";
    for (char c : def.name) {
        flag += c == ' ' ? '-' : c;
    }
    return flag;
}

std::optional<settings::OptionKey> optionFlag(std::string_view argument) {
    for (const settings::OptionDef& def : settings::kOptionDefs) {
        if (argument == flagOf(def)) {
            return def.key;
        }
    }
    return std::nullopt;
}

// Parses what follows the command; a problem for the usage message, or nothing.
std::optional<std::string> parse(const std::vector<std::string>& arguments, Arguments& parsed) {
    parsed.command = arguments[0];
    if (parsed.command == "set") {
        parsed.assignments.assign(arguments.begin() + 1, arguments.end());
        if (parsed.assignments.empty()) {
            return std::string("set needs at least one NAME=VALUE");
        }
        return std::nullopt;
    }
    const bool create = parsed.command == "create";
    const bool takesOptions = create || parsed.command == "options";
    for (size_t i = 1; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        std::optional<std::string> value;
        if (const size_t equals = argument.find('='); equals != std::string_view::npos) {
            value = std::string(argument.substr(equals + 1));
            argument = argument.substr(0, equals);
        }
        const std::optional<settings::OptionKey> key = optionFlag(argument);
        if (takesOptions && key) {
            if (!value) {
                if (i + 1 == arguments.size()) {
                    return std::string(argument) + " needs a value";
                }
                value = arguments[++i];
            }
            settings::Options scratch;
            if (std::string reason; !settings::setOption(scratch, *key, *value, reason)) {
                return std::string(argument) + " '" + reportable(*value) +
                       "': " + reportable(reason);
            }
            parsed.options.emplace_back(*key, *value);
        } else if (!value && create && argument == "--launch" && !parsed.launch) {
            parsed.launch = true;
        } else if (!value && (create || parsed.command == "clear") && argument == "--quiet" &&
                   !parsed.quiet) {
            parsed.quiet = true;
        } else if (!value && parsed.command == "defaults" && argument == "--force" &&
                   !parsed.force) {
            parsed.force = true;
        } else {  // a switch takes no value
            return "unexpected argument '" + reportable(arguments[i]) + "'";
        }
    }
    if (!create && !takesOptions && parsed.command != "clear" && parsed.command != "defaults" &&
        parsed.command != "show") {
        return "unknown command '" + reportable(parsed.command) + "'";
    }
    return std::nullopt;
}

std::string_view originText(settings::OptionOrigin origin) {
    switch (origin) {
        case settings::OptionOrigin::File:
            return "options file";
        case settings::OptionOrigin::CommandLine:
            return "command line";
        case settings::OptionOrigin::Default:
            break;
    }
    return "default";
}

// The options in force as the options file would hold them, so the output can
// be kept as a file; where each came from and what was not taken as comments.
void printOptions(const commands::Session& session, std::ostream& out) {
    const settings::OptionsRead& read = session.options;
    out << "# " << printable(session.paths.optionsFile) << '\n';
    for (const settings::OptionDef& def : settings::kOptionDefs) {
        const auto index = static_cast<size_t>(def.key);
        out << def.name << " = " << printable(settings::formatOption(read.options, def.key))
            << "  # " << originText(read.origin[index]);
        if (read.origin[index] == settings::OptionOrigin::File) {
            out << ", line " << read.line[index];
        }
        out << '\n';
    }
    if (!read.problems.empty()) {
        out << "# not taken from the options file:\n";
        for (const settings::OptionProblem& problem : read.problems) {
            out << "# line " << problem.line << ": " << reportable(problem.text) << ": "
                << reportable(problem.reason) << '\n';
        }
    }
}

// The exit status when there is no settings file to read as start-up reads it.
std::optional<int> missingSettings(const commands::Session& session, platform::FileSystem& files,
                                   std::ostream& err) {
    const std::string& settingsFile = session.paths.settingsFile;
    std::error_code ec;
    if (files.kindOf(settingsFile, ec) != platform::FileKind::Regular) {
        err << "orlavin-batch: no settings file at " << reportable(settingsFile)
            << "; run 'orlavin-batch defaults' (or start orlavin) to make one\n";
        return kExitNotStarted;
    }
    // A file that cannot be read would be saved over with empty values.
    if (settings::readSettingsItems(files, settingsFile, ec); ec) {
        err << "orlavin-batch: cannot read the settings file " << reportable(settingsFile) << ": "
            << ec.message() << '\n';
        return kExitNotStarted;
    }
    return std::nullopt;
}

// A run saves its own values of the settings: a change made while it holds the
// history would be put back by it, so none is made then. The lock is held until
// the change is saved; with no state folder no run can be working.
std::optional<int> refusedDuringARun(const commands::Session& session, platform::FileSystem& files,
                                     std::unique_ptr<platform::FileLock>& lock, std::ostream& err) {
    generation::HistoryLock held = generation::lockHistory(session.paths, files);
    lock = std::move(held.lock);
    // No state folder, or a lock that cannot be had at all: no run holds it either.
    if (held.ec != generation::RunError::HistoryHeld) {
        return std::nullopt;
    }
    err << "orlavin-batch: a run holds " << printable(generation::historyLockPath(session.paths))
        << " and will save its own settings; nothing changed, try again once it has ended\n";
    return kExitNotStarted;
}

// Default Settings: the fifteen lines, in the settings folder made when missing.
int writeDefaults(commands::Session& session, platform::FileSystem& files, bool force,
                  ProgressReport& report, std::ostream& err) {
    const std::string settingsFile = session.paths.settingsFile;
    std::error_code ec;
    const bool there = files.kindOf(settingsFile, ec) != platform::FileKind::Missing || ec;
    if (there && !force) {
        err << "orlavin-batch: a settings file is already at " << reportable(settingsFile)
            << "; 'orlavin-batch defaults --force' replaces it\n";
        return kExitNotStarted;
    }
    std::unique_ptr<platform::FileLock> lock;
    if (const std::optional<int> status = refusedDuringARun(session, files, lock, err)) {
        return *status;
    }
    session.fixPaths(settings::PathCreation::SettingsOnly);
    if (session.paths.configDirectory.empty()) {
        const settings::SaveFailure missing = settings::missingSettingsFolder(session.paths);
        err << "orlavin-batch: " << missing.reason
            << (missing.path.empty() ? "" : " " + reportable(missing.path)) << '\n';
        return kExitNotStarted;
    }
    if (there) {
        session.restoreSettings(false);  // the logo flag is kept, as the window keeps it
    }
    session.defaultSettings(report);
    report.flush();
    return finishedStatus(report.stepsPassedOver());
}

// Every pair is checked before anything changes; then the window's handlers
// hold the values, and one save writes them.
int setSettings(commands::Session& session, platform::FileSystem& files,
                const std::vector<std::string>& arguments, std::ostream& err) {
    std::vector<Assignment> taken;
    for (const std::string& argument : arguments) {
        std::string problem;
        std::optional<Assignment> assignment = parseAssignment(
            argument, files, session.paths.startDirectory, session.paths.style, problem);
        if (!assignment) {
            return usageError(err, problem);
        }
        for (const Assignment& earlier : taken) {
            if (earlier.setting == assignment->setting) {
                return usageError(err, std::string(assignment->setting->name) + " is given twice");
            }
        }
        taken.push_back(std::move(*assignment));
    }
    if (const std::optional<int> status = missingSettings(session, files, err)) {
        return *status;
    }
    std::unique_ptr<platform::FileLock> lock;
    if (const std::optional<int> status = refusedDuringARun(session, files, lock, err)) {
        return *status;
    }
    session.restoreSettings(false);
    for (const Assignment& assignment : taken) {
        holdAssignment(session, assignment);
    }
    const bool launch = settings::isOn(session.held.switches.launch);
    if (const std::error_code ec = session.save(lock.get())) {
        err << "orlavin-batch: cannot save the settings file "
            << reportable(session.paths.settingsFile) << ": " << ec.message()
            << "; nothing changed\n";
        return kExitPassedOver;
    }
    if (launch && !settings::isOn(session.held.switches.launch)) {
        err << "orlavin-batch: launch is on, but the browser folder holds no "
            << paths::browserProgramName(session.paths.style) << ": a run takes it as off\n";
    }
    return kExitOk;
}

// The settings in force, one a line by the names set takes.
int showSettings(commands::Session& session, platform::FileSystem& files, std::ostream& out,
                 std::ostream& err) {
    if (const std::optional<int> status = missingSettings(session, files, err)) {
        return *status;
    }
    session.restoreSettings(false);
    // The browser check of the next save, without the save.
    settings::HeldValues checked = session.held;
    settings::checkBrowser(checked, session.paths, files);
    out << "# " << printable(session.paths.settingsFile) << '\n';
    for (const SettingName& setting : kSettingNames) {
        const std::string value = shownValue(setting, checked);
        out << setting.name << " =" << (value.empty() ? "" : " " + printable(value));
        if (setting.kind == SettingKind::Switch && setting.which == settings::Switch::Launch &&
            value != shownValue(setting, session.held)) {
            out << "  # on in the file, but the browser folder holds no "
                << paths::browserProgramName(session.paths.style);
        }
        out << '\n';
    }
    return kExitOk;
}

int statusOf(generation::RunOutcome outcome, const ProgressReport& report) {
    switch (outcome) {
        case generation::RunOutcome::NotStarted:
            return kExitNotStarted;
        case generation::RunOutcome::Stopped:
            return kExitPassedOver;
        case generation::RunOutcome::Finished:
            break;
    }
    return finishedStatus(report.stepsPassedOver());
}

}  // namespace

int runBatch(const std::vector<std::string>& arguments, platform::Platform& platform,
             std::ostream& out, std::ostream& err, ErrorStream errorStream) {
    if (arguments.empty()) {
        return usageError(err, "no command given");
    }
    const std::string& command = arguments[0];
    if (command == "--help" || command == "-h") {
        out << kUsage << '\n'
            << kHelp << pageStyleHelp() << kHelpAfterStyles << '\n'
            << exitStatusHelp() << "\nThe settings of set and show:\n"
            << settingNamesHelp();
        return kExitOk;
    }
    if (command == "--version") {
        out << "orlavin-batch " ORLAVIN_VERSION "\n";
        return kExitOk;
    }
    Arguments parsed;
    if (const std::optional<std::string> problem = parse(arguments, parsed)) {
        return usageError(err, *problem);
    }

    const ReportMode mode = parsed.quiet                           ? ReportMode::Quiet
                            : errorStream == ErrorStream::Terminal ? ReportMode::Terminal
                                                                   : ReportMode::Plain;
    ProgressReport report(err, platform.clock, mode);
    commands::Session session(platform, platform::nativePathStyle());
    if (command == "clear") {
        session.fixPaths(settings::PathCreation::HistoryOnly);  // clear makes nothing else
        const generation::RunOutcome outcome = session.clearFiles(report);
        report.flush();
        return statusOf(outcome, report);
    }

    // Look before fixing the paths for good, which creates the work directory.
    session.fixPaths(settings::PathCreation::Nothing);
    const auto takeOptions = [&](generation::RunListener& listener) {
        const std::error_code ec = session.readOptions(listener);
        for (const auto& [key, value] : parsed.options) {
            std::string reason;
            session.overrideOption(key, value, reason);  // checked with the arguments
        }
        return ec;
    };
    if (command == "options") {
        // The lines not taken are the output here; a file not read at all is reported.
        generation::IgnoringListener quietly;
        generation::succeeded(report, takeOptions(quietly), generation::Step::ReadOptions,
                              session.paths.optionsFile);
        report.flush();
        printOptions(session, out);
        return finishedStatus(report.stepsPassedOver());
    }

    if (command == "defaults") {
        return writeDefaults(session, platform.files, parsed.force, report, err);
    }
    if (command == "set") {
        return setSettings(session, platform.files, parsed.assignments, err);
    }
    if (command == "show") {
        return showSettings(session, platform.files, out, err);
    }

    if (const std::optional<int> status = missingSettings(session, platform.files, err)) {
        return *status;
    }
    // A run that cannot start writes nothing: the history is held before the
    // save and the work folder.
    session.fixPaths(settings::PathCreation::HistoryOnly);
    std::unique_ptr<platform::FileLock> held = session.holdHistory(report);
    if (!held || !generation::startFolderKnown(session.paths, report)) {
        report.flush();
        return kExitNotStarted;
    }
    session.fixPaths();
    takeOptions(report);
    session.restoreSettings(false);
    // One command: a save that fails here is not reported again by Create's.
    session.reportSave(report, session.save(held.get()));
    const generation::RunOutcome outcome = session.create(report, parsed.launch, std::move(held));
    report.finish();
    return statusOf(outcome, report);
}

}  // namespace orlavin::batch
