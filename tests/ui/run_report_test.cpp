// The report of passed-over steps in plain words, and the note after Create.

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "settings/printable.h"
#include "ui/logic/run_report.h"

namespace orlavin::testing {
namespace {

using ui::Command;
using ui::RunReport;

// Walks the whole step table, so a row added later is checked without touching this test. The sets
// hold views into the table's own text, with nothing copied.
TEST(StepWords, EachStepHasItsOwnNameAndSentence) {
    std::set<std::string_view> names;
    std::set<std::string_view> sentences;
    for (const generation::StepWords& words : generation::kStepWords) {
        // insert gives false in second when the value is already held, so of two equal rows the
        // later one fails and is named in the message.
        EXPECT_TRUE(names.insert(words.name).second) << words.name;
        EXPECT_TRUE(sentences.insert(words.plain).second) << words.plain;
        // One sentence is let off the common opening. A new step worded in any other way fails
        // here until it is added to this condition.
        EXPECT_TRUE(words.plain.starts_with("Could not") || words.plain == "Wrote no page at all")
            << words.plain;
    }
}

TEST(RunReport, ListsEachStepInPlainWordsWithItsPathAndReason) {
    RunReport report;
    report.start(Command::Create);
    // The path is empty here: the expected text goes straight from the sentence to the reason,
    // with no blank indented row between.
    report.passedOver({generation::Step::WriteControlScreen, "", "no control folder chosen"});
    report.passedOver(
        {generation::Step::CreatePage, "/art/buttons/buttons.htm", "Permission denied"});
    // The whole layout in one string: the heading with its count in the plural, a blank line, then
    // the entries in the order they were passed over, parted by a blank line.
    EXPECT_EQ(report.text(),
              "Create HTML Files finished, but 2 steps could not be done:\n"
              "\n"
              "Could not write the index page (orlavin.htm)\n"
              "    no control folder chosen\n"
              "\n"
              "Could not create a gallery page\n"
              "    /art/buttons/buttons.htm\n"
              "    Permission denied\n");
}

// The window lays the list out by its lines: the path and the reason keep
// their indent on every row, and the path alone is never broken.
TEST(RunReport, ListLinesTellTheirIndentAndWhichIsAPath) {
    RunReport report;
    report.start(Command::Create);
    report.passedOver({generation::Step::WriteControlScreen, "", "no control folder chosen"});
    report.passedOver({generation::Step::CreatePage, "/my-art/buttons.htm", "Permission denied"});
    struct Expected {
        int indent;
        bool path;
        std::string_view text;
    };
    // The blank line between two entries is a row of its own with indent 0. An indented row still
    // carries its four spaces in the text, so the indent is told besides the text, not taken out
    // of it.
    const std::vector<Expected> expected = {
        {0, false, "Could not write the index page (orlavin.htm)"},
        {4, false, "    no control folder chosen"},
        {0, false, ""},
        {0, false, "Could not create a gallery page"},
        {4, true, "    /my-art/buttons.htm"},
        {4, false, "    Permission denied"},
    };
    const std::vector<ui::ReportLine> lines = report.lines();
    // Stops the test on a mismatch, since the loop below indexes both vectors by the same i.
    ASSERT_EQ(lines.size(), expected.size());
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].indent, expected[i].indent) << i;
        EXPECT_EQ(lines[i].path, expected[i].path) << i;
        EXPECT_EQ(lines[i].text, expected[i].text) << i;
        joined += lines[i].text + "\n";
    }
    // With a line break put back after each row, the rows give the list again: splitting loses
    // nothing else.
    EXPECT_EQ(joined, report.list());
}

// A name with a line break would pass for two lines of the report, one with
// a right-to-left override would read backwards: both shown escaped.
TEST(RunReport, ANameCannotPassForAnotherLineOrReadBackwards) {
    RunReport report;
    report.start(Command::ClearFiles);
    report.passedOver({generation::Step::DeleteGeneratedFile,
                       "/art/x.htm\n    Permission denied\n\nCould not\u202Elmth.gif", "Busy"});
    // Each escaped byte shows as two hex digits in angle brackets: a line break is <0a>, and the
    // override U+202E is three bytes in UTF-8, <e2><80><ae>. The spaces after a break stay as they
    // are.
    EXPECT_EQ(report.list(),
              "Could not delete a page of the last Create\n"
              "    /art/x.htm<0a>    Permission denied<0a><0a>Could not<e2><80><ae>lmth.gif\n"
              "    Busy\n");
    // "/art/x.htm" is ten characters long, so the raw line break stands at index 10. Escaping
    // belongs to the shown list alone.
    EXPECT_EQ(report.entries()[0].path.find('\n'), 10u) << "the entry keeps the name as it is";
}

// A torn history line of megabytes is a short entry, cut as the batch
// command cuts it; the entry itself keeps it whole.
TEST(RunReport, ALongPathOrReasonIsCut) {
    RunReport report;
    report.start(Command::ClearFiles);
    // 3 + 50000 = 50003 bytes. The 49603 expected below as left out means 400 are kept, so a
    // change of kReportedBytes needs that number changed too.
    const std::string line = "/w/" + std::string(50000, 'x');
    report.passedOver({generation::Step::ReadHistory, line, "torn"});
    EXPECT_EQ(report.list(), "Could not read the list of pages Orlavin made\n    " +
                                 line.substr(0, settings::kReportedBytes) +
                                 "\u2026 (49603 more bytes)\n    torn\n");
}

// The same failed step is reported under each command: the heading changes with the command, while
// the entry's sentence depends on the step alone. A single step also shows the singular, "1 step".
TEST(RunReport, HeadingNamesTheCommandAndCountsTheSteps) {
    const std::vector<std::pair<Command, std::string>> cases = {
        {Command::StartUp, "Orlavin started, but 1 step could not be done:"},
        {Command::Create, "Create HTML Files finished, but 1 step could not be done:"},
        {Command::ClearFiles, "Clear Files finished, but 1 step could not be done:"},
        {Command::DefaultSettings, "Default Settings finished, but 1 step could not be done:"},
        {Command::Exit, "Before Orlavin ends: 1 step could not be done:"},
        {Command::Change, "Your change shows in the window, but 1 step could not be done:"},
        {Command::Options, "Your options hold until Orlavin ends, but 1 step could not be done:"},
    };
    for (const auto& [command, heading] : cases) {
        RunReport report;
        report.start(command);
        report.passedOver({generation::Step::SaveSettings, "/c/orlavin.ini", "Read-only"});
        EXPECT_EQ(report.heading(), heading);
        ASSERT_EQ(report.entries().size(), 1u);
        EXPECT_EQ(report.entries()[0].what, "Could not save your settings");
        EXPECT_EQ(report.entries()[0].path, "/c/orlavin.ini");
    }
}

TEST(RunReport, AFailedOptionsSaveNamesTheOptionsFile) {
    RunReport report;
    report.start(Command::Options);
    // An empty error code means success: the call adds no entry, so the report stays empty and the
    // later heading counts 1 step, not 2.
    report.optionsSaved({}, "/c/options.ini");
    EXPECT_TRUE(report.empty());
    report.optionsSaved(std::make_error_code(std::errc::no_space_on_device), "/c/options.ini");
    // The reason is the error code's own message, asked for here rather than spelled out because
    // its wording differs between standard libraries.
    EXPECT_EQ(report.text(),
              "Your options hold until Orlavin ends, but 1 step could not be done:\n"
              "\n"
              "Could not save your options (options.ini)\n"
              "    /c/options.ini\n"
              "    " +
                  std::make_error_code(std::errc::no_space_on_device).message() + "\n");
}

TEST(RunReport, ANewCommandLeavesItEmpty) {
    RunReport report;
    report.start(Command::Change);
    // An entry, a listed file and a removed file are all put in first, so that the second start
    // has each kind of state to clear. Anything left over would be counted towards the next
    // command.
    report.passedOver({generation::Step::ListFolder, "/gone", "No such file or directory"});
    report.fileListed("/web/orlavin.htm");
    report.fileRemoved("/web/buttons.htm");
    EXPECT_FALSE(report.empty());
    EXPECT_EQ(report.filesListed(), 1);
    EXPECT_EQ(report.filesRemoved(), 1);
    report.start(Command::Create);
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(report.filesListed(), 0);
    EXPECT_EQ(report.filesRemoved(), 0);
    EXPECT_EQ(report.command(), Command::Create);
}

// Zero, one and many are each worded apart, for both commands.
TEST(FinishedNotes, CountThePages) {
    EXPECT_EQ(ui::createFinishedNote(0), "Create finished: no page written");
    EXPECT_EQ(ui::createFinishedNote(1), "Create finished: 1 page written");
    EXPECT_EQ(ui::createFinishedNote(12), "Create finished: 12 pages written");
    EXPECT_EQ(ui::clearFinishedNote(0), "Clear Files found no page to remove");
    EXPECT_EQ(ui::clearFinishedNote(1), "Clear Files removed 1 page");
    EXPECT_EQ(ui::clearFinishedNote(124), "Clear Files removed 124 pages");
    // The second argument counts small images and may be left out, as above. It takes its own
    // singular or plural, apart from the pages: 2 pages with 1 version.
    EXPECT_EQ(ui::clearFinishedNote(2, 1),
              "Clear Files removed 2 pages and 1 small version of an image");
    // With images removed but no page, the note says "0 pages" instead of the "found no page"
    // wording, which would hide that 200 files went.
    EXPECT_EQ(ui::clearFinishedNote(0, 200),
              "Clear Files removed 0 pages and 200 small versions of images");
}

}  // namespace
}  // namespace orlavin::testing
