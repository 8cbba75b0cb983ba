// Create and clear again and again over a tree of the user's files, with the
// settings changed between rounds. After every round every file of the user's
// is byte for byte what it was; after every clear nothing the run made is left.
// ORLAVIN_SOAK_ROUNDS sets the number of rounds; 100 unless set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "batch/batch_process.h"
#include "batch/user_tree.h"
#include "support/settings_text.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

namespace fs = std::filesystem;

int rounds() {
    const char* value = std::getenv("ORLAVIN_SOAK_ROUNDS");
    return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : 100;
}

// The settings of one round: every switch the run has, turned by the round number.
std::string settingsOf(int round, const TempDir& dir) {
    const auto pick = [&](int period, std::initializer_list<const char*> values) {
        return std::string(*(values.begin() + (round / period) % values.size()));
    };
    const std::string control = pick(1, {"web1", "web2", "art/buttons"});
    return settingsText({{Key::ControlDirectory, dir / control},
                         {Key::Backgrounds, "[BLUE]" + dir / "art/backs"},
                         {Key::Buttons, "[RED]" + dir / "art/buttons"},
                         {Key::Bars, dir / "art/bars"},
                         {Key::ExtraBackgrounds, "[GRAY]" + dir / "art/extra"},
                         {Key::AssortedImages, "[GREEN]" + dir / "art/assorted"},
                         {Key::DisplayStyle, pick(2, {"A", "B"})},
                         {Key::PageBreaks, pick(3, {"0", "60", "90"})},
                         {Key::BreakAreas, pick(4, {"12345", "23", "14"})},
                         {Key::Tiling, pick(5, {"ON", "OFF"})},
                         {Key::StyleOverride, pick(7, {"", "235", "5"})},
                         {Key::Logo, "Y"}});
}

TEST(Soak, CreateAndClearNeverTouchAUsersFile) {
    TempDir dir;
    for (const char* sub :
         {"home", "config/orlavin", "state", "work", "web1", "web2", "out", "art/backs/sub",
          "art/buttons", "art/bars", "art/extra", "art/assorted"}) {
        makeDirectory(dir / sub);
    }
    for (const char* folder : {"backs", "buttons", "bars", "extra", "assorted"}) {
        std::vector<std::string> images;
        for (int i = 0; i < 70; ++i) {
            images.push_back(std::string(folder) + std::to_string(i) + (i % 2 ? ".gif" : ".JPG"));
        }
        touchFiles(dir / "art/" + folder, images);
    }
    writeFile(dir / "art/buttons/notes.txt", "my notes");
    writeFile(dir / "art/buttons/buttons.htm", "my own buttons page");
    writeFile(dir / "art/backs/sub/deep.gif", "GIF89a");
    writeFile(dir / "web1/orlavin.htm", "my own index");
    fs::create_symlink("../buttons/notes.txt", dir / "art/bars/bars1.htm");
    fs::create_symlink("../../art/buttons/notes.txt", dir / "work/htmldir.tmp");

    const BatchEnvironment env{dir / "home", dir / "config", dir / "state", dir / "work",
                               dir / "out"};
    const std::vector<std::string> programs = {dir / "config", dir / "state", dir / "out"};
    const Tree before = snapshot(dir.path(), programs);
    const std::string history = dir / "state/orlavin/orlavin.hst";
    for (int round = 0; round < rounds(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        writeFile(dir / "config/orlavin/orlavin.ini", settingsOf(round, dir));
        const BatchResult created = runBatchProcess(env, {"create"});
        ASSERT_EQ(created.status, endStatusOf(created)) << created.err;
        const std::vector<std::string> listed = readCrlfLines(history);
        ASSERT_FALSE(listed.empty());
        expectKeptAndListed(before, snapshot(dir.path(), programs), listed);
        if (round % 3 != 2) {  // and sometimes the next Create cleans up instead
            ASSERT_EQ(runBatchProcess(env, {"clear"}).status, 0);
            expectNothingNewLeft(before, snapshot(dir.path(), programs));
        }
        if (HasFailure()) {
            return;
        }
    }
    ASSERT_EQ(runBatchProcess(env, {"clear"}).status, 0);
    expectKeptAndListed(before, snapshot(dir.path(), programs), {});
    expectNothingNewLeft(before, snapshot(dir.path(), programs));
}

}  // namespace
}  // namespace orlavin::testing
