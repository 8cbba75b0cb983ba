#pragma once
// What one command of the window passed over, in plain words, and how many
// files it listed: the report window and the note after Create show these.

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "generation/run_listener.h"

namespace orlavin::ui {

// The commands that report, for the report's first line.
enum class Command { StartUp, Create, ClearFiles, DefaultSettings, Exit, Change, Options };

struct ReportEntry {
    std::string what;  // the step in plain words: what could not be done
    std::string path;  // may be empty
    std::string reason;
};

// One line of the list as the report window lays it out: a line that wraps
// keeps its indent on every row, and a path is never broken, so that no row
// of it reads as a name of its own (a break at a '-' does).
struct ReportLine {
    int indent = 0;  // in spaces, which `text` begins with
    bool path = false;
    std::string text;  // empty for the blank line between entries
};

class RunReport final : public generation::RunListener {
  public:
    // Starts collecting for a new command; what an earlier one left is dropped.
    void start(Command command);

    void passedOver(const generation::PassedOverStep& step) override;
    void fileListed(const std::string&) override { ++filesListed_; }
    void fileRemoved(const std::string&) override { ++filesRemoved_; }
    void smallVersionRemoved(const std::string&) override { ++smallVersionsRemoved_; }
    // The Options dialog's save: reported when it failed.
    void optionsSaved(std::error_code ec, const std::string& optionsFile);

    Command command() const { return command_; }
    bool empty() const { return entries_.empty(); }
    const std::vector<ReportEntry>& entries() const { return entries_; }
    int filesListed() const { return filesListed_; }
    int filesRemoved() const { return filesRemoved_; }
    int smallVersionsRemoved() const { return smallVersionsRemoved_; }

    // "Create HTML Files finished, but 2 steps could not be done:"
    std::string heading() const;
    // Every entry: what, then the path and the reason indented, one a line,
    // in the batch command's printable form; a blank line between entries.
    std::vector<ReportLine> lines() const;
    // The lines, each ended by a line break.
    std::string list() const;
    // The heading and the list: what the copy button copies.
    std::string text() const;

  private:
    Command command_ = Command::Change;
    std::vector<ReportEntry> entries_;
    int filesListed_ = 0;
    int filesRemoved_ = 0;
    int smallVersionsRemoved_ = 0;
};

// The short note after a Create: how many pages it wrote.
std::string createFinishedNote(int pages);
// The short note after Clear Files: how many pages it removed.
std::string clearFinishedNote(int pages, int smallVersions = 0);

// The line the first-start box adds below its text. The settings file is
// written by start-up's one save, after the box.
inline constexpr std::string_view kFirstStartNote =
    "This is Orlavin's first start: a new settings file is made when you click OK. "
    "Next, click the yellow fields to choose the folders of your images.";

}  // namespace orlavin::ui
