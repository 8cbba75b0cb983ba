// The main window's commands as both front ends run them: what each shows,
// and in which order, over a session of fakes.

#include "ui/logic/window_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session_world.h"

namespace orlavin::testing {
namespace {

// A front end that writes down what it is asked to show.
class RecordingView final : public ui::CommandView {
  public:
    std::vector<std::string> shown;
    void refresh() override { shown.push_back("refresh"); }
    void showNote(const std::string& text) override { shown.push_back("note: " + text); }
    void showReport(const ui::RunReport& report) override {
        shown.push_back("report: " + report.heading());
    }
};

struct CommandCase {
    const char* name;
    void (*run)(ui::WindowCommands&);
    std::vector<std::string> shown;
};

class WindowCommandsShow : public ::testing::TestWithParam<CommandCase> {};

// The values first, then the note, then the report: the report window, modal,
// lies over a window that already shows the command's outcome.
TEST_P(WindowCommandsShow, TheValuesThenTheNoteThenTheReport) {
    SessionWorld world;
    RecordingView view;
    ui::WindowCommands commands(world.session, view);
    commands.startUp();
    view.shown.clear();

    GetParam().run(commands);
    EXPECT_EQ(view.shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    EachCommand, WindowCommandsShow,
    ::testing::Values(
        CommandCase{"Create",
                    [](ui::WindowCommands& c) { c.create(); },
                    {"refresh", "note: Create finished: no page written",
                     "report: Create HTML Files finished, but 1 step could not be done:"}},
        CommandCase{"ClearFiles",
                    [](ui::WindowCommands& c) { c.clearFiles(); },
                    {"refresh", "note: Clear Files found no page to remove"}},
        CommandCase{
            "DefaultSettings", [](ui::WindowCommands& c) { c.defaultSettings(); }, {"refresh"}},
        CommandCase{"Change", [](ui::WindowCommands& c) { c.changed({}); }, {"refresh"}},
        CommandCase{
            "OptionsCancelled", [](ui::WindowCommands& c) { c.optionsChosen(std::nullopt); }, {}}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST(WindowCommands, StartUpLeavesItsReportForOnceTheWindowShows) {
    SessionWorld world;
    world.fake.files.failPath(FaultyFileSystem::Operation::Replace, world.settingsPath());
    RecordingView view;
    ui::WindowCommands commands(world.session, view);
    commands.startUp();
    EXPECT_EQ(view.shown, std::vector<std::string>{"refresh"});
    ASSERT_FALSE(commands.report().empty());
    EXPECT_EQ(commands.report().command(), ui::Command::StartUp);

    commands.showReport();
    ASSERT_EQ(view.shown.size(), 2u);
    EXPECT_EQ(view.shown[1].rfind("report: ", 0), 0u);
}

}  // namespace
}  // namespace orlavin::testing
