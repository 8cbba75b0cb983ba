// Create with modern pages, from end to end, on real folders of images,
// against pages written by hand.

#include <gtest/gtest.h>

#include "commands/session.h"
#include "support/fakes.h"
#include "support/golden.h"
#include "support/session_over_fakes.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

using settings::Category;
using settings::PageBreaksOption;
using settings::PageStyle;

// The bytes of a committed image sample.
std::string sample(const std::string& name) {
    return readFile(std::string(ORLAVIN_IMAGE_SAMPLES_DIR) + "/" + name);
}

// The constructor puts its choices straight into the session's options and no start-up runs, so
// nothing here depends on a saved settings file. A test then fills session.held itself and calls
// create, which is why each one sets its own page breaks and switches.
class ModernRun : public SessionOverFakes {
  protected:
    ModernRun() {
        session.options.options.pageStyle = PageStyle::Modern;
        std::string reason;
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and a
        // constructor cannot do that.
        EXPECT_TRUE(settings::setOption(session.options.options, settings::OptionKey::ImageTypes,
                                        "gif jpg png svg", reason));
    }

    // A Category folder holding files of the given names and bytes.
    std::string folder(Category category, const std::string& name,
                       const std::vector<std::pair<std::string, std::string>>& files) {
        const std::string path = dir / name;
        makeDirectory(path);
        for (const auto& [file, bytes] : files) {
            writeFile(path + "/" + file, bytes);
        }
        // Files on disk are not enough: create finds a Category's images through the held path, so
        // without this assignment the folder would play no part in the run.
        session.held.categoryPaths[category] = path;
        return path;
    }

    // The temporary folder's path is not fixed, so a committed page cannot contain it. ART is
    // paired with that path for the comparison instead.
    Substitutions marks() const { return {{"ART", dir.path()}}; }
};

TEST_F(ModernRun, WritesCardPagesASeriesAndTheControlScreen) {
    folder(Category::Backgrounds, "backs", {{"tile.png", sample("rgba.png")}});
    folder(Category::Buttons, "buttons",
           {{"a.gif", sample("gif89a-transparent.gif")},
            {"b.jpg", sample("baseline.jpg")},
            {"c.png", sample("rgb.png")},
            {"d.svg", sample("view-box.svg")},
            {"notes.txt", "not listed"}});
    std::vector<std::pair<std::string, std::string>> bars;
    // One image more than the sixty a page takes, so bar101.png to bar161.png need two pages,
    // bar1.htm and bar2.htm. Starting at 101 keeps each number at three digits, so order by name
    // is also order by number.
    for (int i = 0; i < 61; ++i) {
        bars.emplace_back("bar" + std::to_string(101 + i) + ".png", sample("rgb.png"));
    }
    folder(Category::Bars, "bars", bars);
    session.held.categoryColours = {"", "YELLOW", "", "", ""};
    // The digit 3 stands for Bars, the third Category. Backgrounds and Buttons are not named on
    // the line, so each stays on a single page called after its own rule, backs.htm and
    // buttons.htm.
    session.held.breakAreasLine = "Break Areas=3";
    session.held.pageBreaksOption = PageBreaksOption::Sixty;
    session.held.switches.tiling = "ON";

    session.create(listener);

    // The text after << is built only when the check fails, so steps[0] is not read while the list
    // is empty.
    EXPECT_TRUE(listener.steps.empty())
        << generation::wordsOf(listener.steps[0].step).name << " " << listener.steps[0].path;
    expectMatchesGolden(dir / "backs/backs.htm", "modern/backs.htm", marks());
    expectMatchesGolden(dir / "buttons/buttons.htm", "modern/buttons.htm", marks());
    expectMatchesGolden(dir / "bars/bar1.htm", "modern/bar1.htm", marks());
    expectMatchesGolden(dir / "bars/bar2.htm", "modern/bar2.htm", marks());
    expectMatchesGolden(dir / "web/orlavin.htm", "modern/orlavin.htm", marks());
    // Each file listed as it was made; no tile pages.
    EXPECT_EQ(history(), (std::vector<std::string>{dir / "web/orlavin.htm", dir / "backs/backs.htm",
                                                   dir / "buttons/buttons.htm",
                                                   dir / "bars/bar1.htm", dir / "bars/bar2.htm"}));
    // The tiling switch is ON in this run, so the missing file is due to the page style and not to
    // the switch.
    EXPECT_FALSE(fileExists(dir / "start/htmlwork/temp1/tile.htm"));
}

TEST_F(ModernRun, OddNamesCannotCloseAnAttributeOrChangeAUrl) {
    const std::string gif = sample("gif89a-opaque.gif");
    // The names mix characters with a meaning in HTML (& < > and both quotes), in a URL (# % ?), a
    // non-ASCII letter in UTF-8, a leading blank and a prefix that reads as a URL scheme. The
    // files are really created, so the file system must accept such names.
    folder(Category::ExtraBackgrounds, "odd",
           {{"a&b<c>\"d.gif", gif},
            {"#1.gif", gif},
            {"100%.gif", gif},
            {"why?.gif", gif},
            {"caf\xC3\xA9.gif", gif},
            {" lead.gif", gif},
            {"javascript:x.svg", sample("view-box.svg")},
            {"it's (1) [x].gif", gif}});
    // An empty control path leaves the Category's own page as the one to compare.
    session.held.controlPath.clear();
    session.held.switches.tiling = "ON";

    session.create(listener);

    expectMatchesGolden(dir / "odd/extra.htm", "modern/extra_odd_names.htm", marks());
}

// The classic filter takes names, a trailing blank and all; what each file holds is still shown.
TEST_F(ModernRun, ClassicImageTypesShowWhatEachFileHolds) {
    // A default ImageTypes replaces the four types the fixture's constructor chose.
    session.options.options.imageTypes = settings::ImageTypes{};
    // png.gif holds PNG bytes under another type's name and empty.jpg holds no bytes, so neither
    // can be described from its name alone.
    folder(Category::ExtraBackgrounds, "extra",
           {{"png.gif", sample("rgb.png")},
            {"empty.jpg", ""},
            {"x.png", sample("rgb.png")},
            {"trail.gif ", sample("gif89a-opaque.gif")}});
    session.held.controlPath.clear();

    session.create(listener);

    expectMatchesGolden(dir / "extra/extra.htm", "modern/extra_classic_types.htm", marks());
}

// A user's page where a series page would go stays as it is and is reported;
// the other pages are written and listed.
TEST_F(ModernRun, AUsersFileInTheWayIsLeftAndTheRestWritten) {
    // The page is not an image and does not count towards the 61, so the series still needs
    // exactly button1.htm and button2.htm, and the first of them is taken.
    std::vector<std::pair<std::string, std::string>> buttons = {{"button1.htm", "mine"}};
    for (int i = 0; i < 61; ++i) {
        buttons.emplace_back("b" + std::to_string(100 + i) + ".gif", sample("gif87a.gif"));
    }
    folder(Category::Buttons, "buttons", buttons);
    session.held.breakAreasLine = "Break Areas=2";
    session.held.pageBreaksOption = PageBreaksOption::Sixty;

    session.create(listener);

    EXPECT_EQ(readFile(dir / "buttons/button1.htm"), "mine");
    EXPECT_TRUE(listener.mentions(dir / "buttons/button1.htm"));
    // The user's page must stay out of the history: Clear Files deletes what the history lists, so
    // an entry here would lose the file later.
    EXPECT_EQ(history(),
              (std::vector<std::string>{dir / "web/orlavin.htm", dir / "buttons/button2.htm"}));
}

TEST_F(ModernRun, TheNextCreateAndClearFilesRemoveModernPages) {
    std::vector<std::pair<std::string, std::string>> buttons;
    std::vector<std::string> images;
    for (int i = 0; i < 61; ++i) {
        // The names are added in ascending order because the list is compared with the folder's
        // contents at the end.
        images.push_back("b" + std::to_string(100 + i) + ".gif");
        buttons.emplace_back(images.back(), sample("gif87a.gif"));
    }
    folder(Category::Buttons, "buttons", buttons);
    session.held.breakAreasLine = "Break Areas=2";
    session.held.pageBreaksOption = PageBreaksOption::Sixty;
    session.create(listener);
    // Fatal, since the later checks that the series is gone would prove nothing if it had never
    // been written.
    ASSERT_TRUE(fileExists(dir / "buttons/button2.htm"));

    // Classic pages now, on one page: the modern series goes.
    session.options.options.pageStyle = PageStyle::Classic;
    // With one page the output is buttons.htm, which overwrites neither button1.htm nor
    // button2.htm. They can only disappear because the run removes the earlier pages.
    session.held.pageBreaksOption = PageBreaksOption::All;
    session.create(listener);
    EXPECT_FALSE(fileExists(dir / "buttons/button1.htm"));
    EXPECT_FALSE(fileExists(dir / "buttons/button2.htm"));
    EXPECT_TRUE(fileExists(dir / "buttons/buttons.htm"));

    // Modern again, then Clear Files: nothing of either is left.
    session.options.options.pageStyle = PageStyle::Modern;
    session.create(listener);
    // Two entries and no more: the history describes the latest run and does not grow with each
    // Create.
    EXPECT_EQ(history(),
              (std::vector<std::string>{dir / "web/orlavin.htm", dir / "buttons/buttons.htm"}));
    session.clearFiles(listener);
    EXPECT_FALSE(fileExists(dir / "buttons/buttons.htm"));
    EXPECT_TRUE(directoryNames(dir / "web").empty());
    // The images stand in the same folder as the pages, so this shows that only generated files
    // were deleted.
    EXPECT_EQ(directoryNames(dir / "buttons"), images);
    EXPECT_TRUE(listener.steps.empty());
}

}  // namespace
}  // namespace orlavin::testing
