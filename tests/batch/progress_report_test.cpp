// What the person at the terminal sees while orlavin-batch create runs, with
// the clock in the test's hands.

#include "batch/progress_report.h"

#include <gtest/gtest.h>

#include <sstream>

#include "settings/printable.h"
#include "support/fakes.h"

namespace orlavin::batch {
namespace {

using settings::Category;
using namespace std::chrono_literals;

class Report : public ::testing::Test {
  protected:
    // One Backgrounds folder of three images and one Bars folder of one, with a
    // step passed over among the Backgrounds.
    void run(ProgressReport& report) {
        report.fileListed("/web/orlavin.htm");
        report.categoryListed(Category::Backgrounds, 3);
        report.fileListed("/art/backs.htm");
        clock.ticks += 50ms;
        report.fileListed("/work/htmlwork/temp1/a.htm");  // too soon to redraw
        clock.ticks += 60ms;
        report.fileListed("/work/htmlwork/temp1/b.htm");
        report.passedOver(
            {generation::Step::CreatePage, "/work/htmlwork/temp1/c\x1b.htm", "Permission denied"});
        report.categoryListed(Category::Bars, 1);
        for (int i = 0; i < 1000; ++i) {
            report.fileListed("/art/bars/bar.htm");  // no clock tick: no redraw
        }
        clock.ticks = 3299ms;
        report.finish();
    }

    testing::FakeClock clock;
    std::ostringstream err;
};

TEST_F(Report, AtATerminalEachCategoryHasALineRewrittenInPlace) {
    ProgressReport report(err, clock, ReportMode::Terminal);
    run(report);
    const std::string backs = "\rBackgrounds: 3 images listed, 3 pages written";
    std::string expected;
    for (const std::string& piece : {
             std::string("\rBackgrounds: 3 images listed, 0 pages written"),
             backs,                                             // 110 ms on
             "\r" + std::string(backs.size() - 1, ' ') + "\r",  // out of the message's way
             std::string("orlavin-batch: create page: /work/htmlwork/temp1/c<1b>.htm: "
                         "Permission denied\n"),
             backs,
             backs + "\n",
             std::string("\rBars: 1 image listed, 0 pages written"),
             std::string("\rBars: 1 image listed, 1000 pages written\n"),
             std::string(
                 "orlavin-batch: 1004 pages written, 4 images, 3.2 s, 1 step passed over\n"),
         }) {
        expected += piece;
    }
    EXPECT_EQ(err.str(), expected);
}

TEST_F(Report, ElsewhereOnlyThePassedOverStepsAndTheSummary) {
    ProgressReport report(err, clock, ReportMode::Plain);
    run(report);
    EXPECT_EQ(err.str(),
              "orlavin-batch: create page: /work/htmlwork/temp1/c<1b>.htm: Permission denied\n"
              "orlavin-batch: 1004 pages written, 4 images, 3.2 s, 1 step passed over\n");
}

TEST_F(Report, QuietLeavesOnlyThePassedOverSteps) {
    ProgressReport report(err, clock, ReportMode::Quiet);
    run(report);
    EXPECT_EQ(err.str(),
              "orlavin-batch: create page: /work/htmlwork/temp1/c<1b>.htm: Permission denied\n");
}

// Small versions take a while each: the line moves with them, and the summary counts them apart.
TEST_F(Report, SmallVersionsAreCountedApartFromPages) {
    ProgressReport report(err, clock, ReportMode::Terminal);
    report.categoryListed(Category::AssortedImages, 2);
    clock.ticks += 150ms;
    report.smallVersionListed("/art/photos/.orlavin/a.jpg.0123456789abcdef.webp");
    report.fileListed("/art/photos/asst.htm");
    clock.ticks += 150ms;
    report.finish();
    EXPECT_EQ(err.str(),
              "\rAssorted Images: 2 images listed, 0 pages written"
              "\rAssorted Images: 2 images listed, 1 small version made, 0 pages written"
              // a blank over the longer line's "s"
              "\rAssorted Images: 2 images listed, 1 small version made, 1 page written \n"
              "orlavin-batch: 1 page written, 1 small version, 2 images, 0.3 s, 0 steps passed "
              "over\n");
}

TEST_F(Report, ARunWithNothingToDoStillSaysSo) {
    clock.ticks = 1000h;  // the clock's start is not the run's
    ProgressReport report(err, clock, ReportMode::Terminal);
    clock.ticks += 40ms;
    report.finish();
    EXPECT_EQ(err.str(), "orlavin-batch: 0 pages written, 0 images, 0.0 s, 0 steps passed over\n");
}

// A torn history line of megabytes is one short line of the report.
TEST_F(Report, ALongPathOrReasonIsCutToAShortLine) {
    ProgressReport report(err, clock, ReportMode::Quiet);
    const std::string line = "/w/" + std::string(50000, 'x');
    report.passedOver({generation::Step::ReadHistory, line, "reason " + line});
    report.flush();
    const std::string reason = "reason " + line;
    EXPECT_EQ(err.str(),
              "orlavin-batch: read history: " + line.substr(0, settings::kReportedBytes) +
                  "\u2026 (49603 more bytes): " + reason.substr(0, settings::kReportedBytes) +
                  "\u2026 (49610 more bytes)\n");
}

}  // namespace
}  // namespace orlavin::batch
