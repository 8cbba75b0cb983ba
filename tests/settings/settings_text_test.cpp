// The settings text that tests and scripts make from the table.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "support/settings_text.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

struct ToolResult {
    int status = -1;
    std::string out;
    std::string err;
};

// orlavin-settings-text with the arguments, none of which holds a single quote.
ToolResult runTool(const std::vector<std::string>& arguments) {
    TempDir dir;
    std::string command = "'" ORLAVIN_SETTINGS_TEXT_PATH "'";
    for (const std::string& argument : arguments) {
        command += " '" + argument + "'";
    }
    command += " >'" + dir / "out" + "' 2>'" + dir / "err" + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(dir / "out"),
            readFile(dir / "err")};
}

constexpr std::string_view kNamedAndDefaults =
    "Location of Control HTML=/web\r\n"
    "Location of Backgrounds=[GRAY]\r\n"
    "Location of Buttons=[RED]/art/a=b\r\n"
    "Location of Bars=\r\n"
    "Location of Extra Backgrounds=[GRAY]\r\n"
    "Location of Assorted Images=[GRAY]\r\n"
    "Display Style=A\r\n"
    "Page Breaks=0\r\n"
    "Break Areas=12345\r\n"
    "Netscape=\r\n"
    "Tiling=ON\r\n"
    "Auto Clean=ON\r\n"
    "Launch=OFF\r\n"
    "Style Override=\r\n"
    "Logo=Y\r\n";

TEST(SettingsText, NamedValuesInTheirLinesAndTheTableDefaultsElsewhere) {
    // Named out of order; a value may hold "=", and of two the later counts.
    EXPECT_EQ(settingsText({{Key::Tiling, "OFF"},
                            {Key::Logo, "Y"},
                            {Key::Buttons, "[RED]/art/a=b"},
                            {Key::Bars, ""},
                            {Key::ControlDirectory, "/web"},
                            {Key::Tiling, "ON"}}),
              kNamedAndDefaults);

    const ToolResult tool = runTool({"Tiling=ON", "Logo=Y", "Location of Buttons=[RED]/art/a=b",
                                     "Location of Bars=", "Location of Control HTML=/web"});
    EXPECT_EQ(tool.status, 0) << tool.err;
    EXPECT_EQ(tool.out, kNamedAndDefaults);
    EXPECT_EQ(tool.err, "");
}

TEST(SettingsText, TheToolRefusesANameItDoesNotKnowAndWritesNothing) {
    const std::vector<std::vector<std::string>> cases = {
        {"Tiling"},                        // no value
        {"tiling=ON"},                     // keys are spelt as the file spells them
        {"Location of Buttons =[RED]/a"},  // nor with a blank
        {"Colour=RED"},
        {"Tiling=ON", "Logo=Y", "Tiling=OFF"},  // given twice
    };
    for (const std::vector<std::string>& arguments : cases) {
        const ToolResult tool = runTool(arguments);
        EXPECT_EQ(tool.status, 2) << arguments.front();
        EXPECT_EQ(tool.out, "") << arguments.front();
        EXPECT_EQ(tool.err.rfind("orlavin-settings-text: ", 0), 0u) << tool.err;
    }
}

}  // namespace
}  // namespace orlavin::testing
