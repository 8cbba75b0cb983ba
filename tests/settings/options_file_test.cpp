// The options file: which values each option takes, how a file with comments
// and mistakes reads, and how a save keeps everything it did not change.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>

#include "settings/options_file.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace orlavin::settings {
// Options as a failed check shows them: the text each would have in the file.
void PrintTo(const Options& options, std::ostream* out) {
    for (const OptionDef& def : kOptionDefs) {
        *out << "[" << def.name << " = " << formatOption(options, def.key) << "]";
    }
}
// Lends the types a whole Options so that formatOption can be used, which means a failed check
// also shows a page style of classic. Both overloads have to live in the namespace of their
// argument types, since GoogleTest finds PrintTo by argument-dependent lookup.
void PrintTo(const ImageTypes& types, std::ostream* out) {
    PrintTo(Options{types, PageStyle::Classic}, out);
}
}  // namespace orlavin::settings

namespace orlavin::testing {
namespace {

using settings::ImageTypes;
using settings::OptionKey;
using settings::OptionOrigin;
using settings::OptionProblem;
using settings::Options;
using settings::PageStyle;

// The names in the order of the table, as the refusal messages list them. Messages are compared
// whole, so a type added to the table or moved in it needs the same change here.
const std::string kKnown = "gif jpg jpeg jpe jfif png apng webp avif svg ico bmp jxl";

// The leading false marks an explicit list; a value-initialised ImageTypes is what "classic"
// gives. The vector is compared in order, so the extensions must be passed in table order.
ImageTypes listOf(std::vector<std::string> extensions) {
    return {false, std::move(extensions)};
}

// The page style stays at its default, so comparing a whole Options with this result also checks
// that the page style was not touched.
Options withImageTypes(ImageTypes types) {
    Options options;
    options.imageTypes = std::move(types);
    return options;
}

// Blanks and commas both separate, empty items vanish, case is ignored and one leading dot is
// dropped. "PNG, .Jpg gif" thus yields png, jpg, gif, which come out in table order as gif, jpg,
// png; repeats collapse, even of "classic".
TEST(ImageTypesOption, TakesClassicOrAListInTheOrderOfTheTable) {
    struct Case {
        std::string value;
        ImageTypes types;
    };
    for (const Case& c : std::vector<Case>{
             {"classic", {}},
             {" CLASSIC\t", {}},
             {"classic, classic", {}},
             {"gif", listOf({"gif"})},
             {"PNG, .Jpg gif", listOf({"gif", "jpg", "png"})},
             {",png,,gif \t, jpg,", listOf({"gif", "jpg", "png"})},
             {"gif GIF .gif", listOf({"gif"})},
             {"jxl bmp ico svg avif webp apng png jfif jpe jpeg jpg gif",
              listOf({"gif", "jpg", "jpeg", "jpe", "jfif", "png", "apng", "webp", "avif", "svg",
                      "ico", "bmp", "jxl"})},
         }) {
        // Starts from a list that no case expects, so a call that returned true without storing
        // anything would fail the comparison.
        Options options = withImageTypes(listOf({"bmp"}));
        std::string reason;
        EXPECT_TRUE(settings::setOption(options, OptionKey::ImageTypes, c.value, reason))
            << c.value << ": " << reason;
        EXPECT_EQ(options.imageTypes, c.types) << c.value;
    }
}

// One bad item refuses the whole value: "gif TIFF png" holds two known names, yet neither is
// stored. The message quotes the item as typed, with its case and dots, so "..gif" appears in full
// although a single leading dot would have been accepted.
TEST(ImageTypesOption, RefusesWhatNamesNoImageTypesAndChangesNothing) {
    struct Case {
        std::string value;
        std::string reason;
    };
    for (const Case& c : std::vector<Case>{
             {"", "no image type given; give classic or a list of: " + kKnown},
             {" , ,", "no image type given; give classic or a list of: " + kKnown},
             {"tif", "unknown image type 'tif'; the known ones are: " + kKnown},
             {"gif TIFF png", "unknown image type 'TIFF'; the known ones are: " + kKnown},
             {"gif .", "unknown image type '.'; the known ones are: " + kKnown},
             {"..gif", "unknown image type '..gif'; the known ones are: " + kKnown},
             {"gif;png", "unknown image type 'gif;png'; the known ones are: " + kKnown},
             {"classic gif", "classic stands alone; it cannot be part of a list of image types"},
             {"png, Classic", "classic stands alone; it cannot be part of a list of image types"},
         }) {
        Options options = withImageTypes(listOf({"bmp"}));
        std::string reason;
        EXPECT_FALSE(settings::setOption(options, OptionKey::ImageTypes, c.value, reason))
            << c.value;
        EXPECT_EQ(reason, c.reason) << c.value;
        // The list from before the call must survive, which shows that items are not stored while
        // later ones are still unchecked.
        EXPECT_EQ(options.imageTypes, listOf({"bmp"})) << c.value;
    }
}

TEST(PageStyleOption, TakesClassicAndModern) {
    struct Case {
        std::string value;
        // Empty means the value is refused. It then serves twice below: has_value() is the
        // expected return, and value_or(before) is the style expected afterwards, so a refusal
        // must leave the starting style.
        std::optional<PageStyle> taken;
        std::string reason;
    };
    for (const Case& c : std::vector<Case>{
             {"classic", PageStyle::Classic, ""},
             {" Classic ", PageStyle::Classic, ""},
             {"modern", PageStyle::Modern, ""},
             {"MODERN", PageStyle::Modern, ""},
             {"fancy", {}, "unknown page style 'fancy'; the page styles are: classic modern"},
             {"", {}, "unknown page style ''; the page styles are: classic modern"},
         }) {
        // Each starts from the other style, so that a change or a refusal is seen.
        for (const PageStyle before : {PageStyle::Classic, PageStyle::Modern}) {
            Options options;
            options.pageStyle = before;
            std::string reason;
            EXPECT_EQ(settings::setOption(options, OptionKey::PageStyle, c.value, reason),
                      c.taken.has_value())
                << c.value;
            // The reason must also stay empty when the value is taken.
            EXPECT_EQ(reason, c.reason) << c.value;
            EXPECT_EQ(options.pageStyle, c.taken.value_or(before)) << c.value;
        }
    }
}

// The man pages' text is written by hand: each names every style with its word and its help.
TEST(PageStyleOption, EveryStyleIsInBothManPages) {
    // Accepts the word alone after .B or .BR, or after .BR with a blank and more text behind it,
    // such as punctuation in roman type. Demanding that blank keeps a longer word that merely
    // begins with the style's name from matching.
    const auto bold = [](const std::string& line, std::string_view word) {
        const std::string b = ".B " + std::string(word);
        const std::string br = ".BR " + std::string(word);
        return line == b || line == br || line.starts_with(br + " ");
    };
    for (const char* page : {"orlavin.1.in", "orlavin-batch.1.in"}) {
        std::istringstream text(readFile(std::string(ORLAVIN_SOURCE_DIR "/man/") + page));
        // The paragraph that first names the option: up to the next tagged paragraph.
        std::vector<std::string> lines;
        // The lines joined with blanks, so that a help text wrapped over two lines of the page is
        // still found as one run of words.
        std::string joined;
        bool in = false;
        for (std::string line; std::getline(text, line);) {
            // The end is looked for only once the paragraph has begun, so .TP lines ahead of the
            // first mention are passed over. If a page never mentions the option, nothing is
            // collected and the checks below fail for each style.
            if (in && line.starts_with(".TP")) {
                break;
            }
            in = in || line.find("page style") != std::string::npos;
            if (in) {
                lines.push_back(line);
                joined += line + " ";
            }
        }
        for (const settings::PageStyleName& name : settings::kPageStyles) {
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return bold(line, name.word); }))
                << page << ": " << name.word;
            EXPECT_NE(joined.find(name.help), std::string::npos) << page << ": " << name.help;
        }
    }
}

TEST(OptionText, EachValueIsWrittenAsItIsRead) {
    Options options;
    EXPECT_EQ(settings::formatOption(options, OptionKey::ImageTypes), "classic");
    EXPECT_EQ(settings::formatOption(options, OptionKey::PageStyle), "classic");
    options.imageTypes = listOf({"gif", "png", "svg"});
    options.pageStyle = PageStyle::Modern;
    EXPECT_EQ(settings::formatOption(options, OptionKey::ImageTypes), "gif png svg");
    EXPECT_EQ(settings::formatOption(options, OptionKey::PageStyle), "modern");
    // Ties the default text in the option table to a default-constructed Options: changing one
    // without the other fails here.
    for (const settings::OptionDef& def : settings::kOptionDefs) {
        EXPECT_EQ(settings::formatOption(Options{}, def.key), def.defaultValue) << def.name;
    }
}

TEST(OptionText, KeysAreFoundWhateverTheirCase) {
    EXPECT_EQ(settings::optionKeyNamed("image types"), OptionKey::ImageTypes);
    EXPECT_EQ(settings::optionKeyNamed(" \tImage TYPES "), OptionKey::ImageTypes);
    EXPECT_EQ(settings::optionKeyNamed("PAGE STYLE"), OptionKey::PageStyle);
    // Only case and outer blanks are forgiven. A doubled inner blank, a missing one, an underscore
    // or half a key is no key.
    for (const char* name : {"image  types", "imagetypes", "image_types", "page", ""}) {
        EXPECT_EQ(settings::optionKeyNamed(name), std::nullopt) << name;
    }
}

TEST(ParseOptions, NoTextGivesTheDefaults) {
    const settings::OptionsRead read = settings::parseOptionsText("");
    EXPECT_EQ(read.options, Options{});
    EXPECT_EQ(read.origin[0], OptionOrigin::Default);
    EXPECT_EQ(read.origin[1], OptionOrigin::Default);
    // Real lines count from 1, so 0 says that no line set the option. Index 0 is the image types
    // and index 1 the page style, here as in origin.
    EXPECT_EQ(read.line, (std::array<int, 2>{0, 0}));
    EXPECT_TRUE(read.problems.empty());
}

TEST(ParseOptions, TakesWhatItCanAndReportsEveryOtherLineByItsNumber) {
    const std::string text =
        "\xEF\xBB\xBF# my options\r\n"       // 1: a comment after a byte-order mark
        "\n"                                 // 2
        "  ; another comment\n"              // 3
        "\t \r\n"                            // 4: blanks only
        "Image Types\t=  GIF, png \r\n"      // 5: taken
        "page style\n"                       // 6
        "colour = red\r\n"                   // 7
        " = classic\n"                       // 8
        "page style = modern\r\n"            // 9
        "page style = fancy\n"               // 10
        "image types = jpg\n"                // 11
        "image types =\n"                    // 12
        "a = b = c\r\n"                      // 13
        "PAGE STYLE=classic\r\r\n"           // 14: the CR before CR LF is the value's
        "PAGE STYLE = classic # not a note"  // 15: no line end
        ;
    const settings::OptionsRead read = settings::parseOptionsText(text);
    Options expectedOptions = withImageTypes(listOf({"gif", "png"}));
    expectedOptions.pageStyle = PageStyle::Modern;
    EXPECT_EQ(read.options, expectedOptions);
    EXPECT_EQ(read.origin[0], OptionOrigin::File);
    EXPECT_EQ(read.origin[1], OptionOrigin::File);
    EXPECT_EQ(read.line, (std::array<int, 2>{5, 9}));
    const std::vector<OptionProblem> expected = {
        {6, "page style", "no '=' in the line"},
        {7, "colour = red", "unknown key 'colour'"},
        {8, " = classic", "unknown key ''"},
        {10, "page style = fancy",
         "unknown page style 'fancy'; the page styles are: classic modern"},
        {11, "image types = jpg", "'image types' given again; line 5 counts"},
        {12, "image types =", "no image type given; give classic or a list of: " + kKnown},
        {13, "a = b = c", "unknown key 'a'"},
        {14, "PAGE STYLE=classic\r",
         "unknown page style 'classic\r'; the page styles are: classic modern"},
        {15, "PAGE STYLE = classic # not a note",
         "unknown page style 'classic # not a note'; the page styles are: classic modern"},
    };
    EXPECT_EQ(read.problems, expected);
}

TEST(ParseOptions, ALineThatIsNotTakenLeavesItsKeyToALaterOne) {
    const settings::OptionsRead read = settings::parseOptionsText(
        "page style = fancy\nimage types = tif\nIMAGE TYPES = svg\npage style = modern\n"
        "image types = gif\n");
    Options expectedOptions = withImageTypes(listOf({"svg"}));
    expectedOptions.pageStyle = PageStyle::Modern;
    EXPECT_EQ(read.options, expectedOptions);
    EXPECT_EQ(read.line, (std::array<int, 2>{3, 4}));
    // Asserted rather than expected, because the indexing below would run past the end of a
    // shorter vector.
    ASSERT_EQ(read.problems.size(), 3u);
    EXPECT_EQ(read.problems[0].line, 1);
    EXPECT_EQ(read.problems[1].line, 2);
    EXPECT_EQ(read.problems[2].reason, "'image types' given again; line 3 counts");
}

// A changed option is rewritten in the line that counted: indent and key spelling stay, while the
// blanks around '=' become one on each side, so "Image Types\t=  classic" turns into "Image Types
// = gif". If the line already means the wanted value, it stays byte for byte, as "gif,GIF ,.gif"
// does for gif. An option without a valid line is appended, unless it has its default value.
TEST(ComposeOptions, RewritesOnlyWhatChangedAndAppendsWhatIsMissing) {
    struct Case {
        const char* label;
        std::string current;
        Options options;
        std::string composed;
    };
    // Line ends decide the appended cases. After "x\r\ny\n" the new line takes CR LF from the
    // first line, not LF from the last. In "x\r" there is no LF, so the CR is content: the line is
    // first closed with LF, and the key then follows on its own line.
    const Options gif = withImageTypes(listOf({"gif"}));
    for (const Case& c : std::vector<Case>{
             {"no file, nothing changed", "", {}, ""},
             {"no file", "", withImageTypes(listOf({"gif", "png"})), "image types = gif png\n"},
             {"a changed value, its key's spelling, place and line end kept",
              "# mine\r\n  Image Types\t=  classic\r\npage style = classic\r\n", gif,
              "# mine\r\n  Image Types = gif\r\npage style = classic\r\n"},
             {"the same options in other words", "IMAGE TYPES=gif,GIF ,.gif\n", gif,
              "IMAGE TYPES=gif,GIF ,.gif\n"},
             {"the first of two lines counts", "image types = gif\nimage types = png\n",
              withImageTypes(listOf({"jpg"})), "image types = jpg\nimage types = png\n"},
             {"a line not taken stays, the key is appended", "image types = tif\nx\n", gif,
              "image types = tif\nx\nimage types = gif\n"},
             {"appended with the first line's end", "x\r\ny\n", gif,
              "x\r\ny\nimage types = gif\r\n"},
             {"a last line without an end gets one", "page style = classic", gif,
              "page style = classic\nimage types = gif\n"},
             {"a CR at the very end stays the line's own", "x\r", gif,
              "x\r\r\nimage types = gif\n"},
             {"a byte-order mark stays in front", "\xEF\xBB\xBFimage types = classic\n", gif,
              "\xEF\xBB\xBFimage types = gif\n"},
             {"back to the default in its line",
              "image types = gif\n",
              {},
              "image types = classic\n"},
             {"a default is not appended", "# nothing\n", {}, "# nothing\n"},
         }) {
        EXPECT_EQ(settings::composeOptionsText(c.current, c.options), c.composed) << c.label;
    }
}

TEST(ComposeOptions, WhatASaveWritesReadsBackAsTheOptionsAndKeepsTheProblems) {
    const std::string current =
        "; options\r\n"
        "page style = modern\r\n"
        "image types = gif jpg\r\n"
        "no equals\r\n"
        "image types = png\r\n";
    const settings::OptionsRead before = settings::parseOptionsText(current);
    // Copied from what was read, so the modern page style is carried along and its line has no
    // reason to change.
    Options changed = before.options;
    changed.imageTypes = listOf({"webp", "svg"});
    const std::string composed = settings::composeOptionsText(current, changed);
    EXPECT_EQ(composed,
              "; options\r\n"
              "page style = modern\r\n"
              "image types = webp svg\r\n"
              "no equals\r\n"
              "image types = png\r\n");
    const settings::OptionsRead after = settings::parseOptionsText(composed);
    EXPECT_EQ(after.options, changed);
    EXPECT_EQ(after.problems, before.problems);
}

// The file beside a settings file in a fresh folder, through a file system that fails on demand.
class OptionsFile : public ::testing::Test {
  protected:
    TempDir dir;
    FaultyFileSystem files;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    const std::string path = dir / "options.ini";
    const Options gif = withImageTypes(listOf({"gif"}));

    // Reads through the same faulty file system that the saves use, so a failure set on files can
    // reach both.
    settings::OptionsRead read(std::error_code& ec) {
        return settings::readOptionsFile(files, path, ec);
    }
};

// A missing file reads without an error. Saving the defaults then would compose an empty text, the
// same as there being no file, so none is created; the first real change creates it with just that
// one line.
TEST_F(OptionsFile, AMissingFileIsTheDefaultsAndASaveOfThemWritesNone) {
    std::error_code ec;
    EXPECT_EQ(read(ec).options, Options{});
    EXPECT_FALSE(ec);
    EXPECT_FALSE(settings::saveOptionsFile(files, path, Options{}));
    EXPECT_FALSE(fileExists(path));
    EXPECT_FALSE(settings::saveOptionsFile(files, path, gif));
    EXPECT_EQ(readFile(path), "image types = gif\n");
}

TEST_F(OptionsFile, ASaveReadsBackAndASecondSaveOfTheSameOptionsWritesNothing) {
    const std::string before = "# kept\r\nunknown = 1\r\nPage Style = classic\r\n";
    writeFile(path, before);
    ASSERT_FALSE(settings::saveOptionsFile(files, path, gif));
    const std::string saved = before + "image types = gif\r\n";
    EXPECT_EQ(readFile(path), saved);
    std::error_code ec;
    const settings::OptionsRead again = read(ec);
    EXPECT_FALSE(ec);
    EXPECT_EQ(again.options, gif);
    EXPECT_EQ(again.line, (std::array<int, 2>{4, 3}));
    ASSERT_EQ(again.problems.size(), 1u);
    EXPECT_EQ(again.problems[0].line, 2);
    // Nothing changed: a replacement would fail, so none may be tried.
    files.failPath(FaultyFileSystem::Operation::Replace, path);
    EXPECT_FALSE(settings::saveOptionsFile(files, path, gif));
    EXPECT_EQ(readFile(path), saved);
}

TEST_F(OptionsFile, AFailedWriteLeavesTheOldFileWhole) {
    writeFile(path, "image types = png\n");
    files.failPath(FaultyFileSystem::Operation::Write, path, std::errc::no_space_on_device);
    // The failing device's own error: no space on POSIX, access denied on Windows.
    EXPECT_TRUE(settings::saveOptionsFile(files, path, gif));
    EXPECT_EQ(readFile(path), "image types = png\n");
    // The file's own name must be the only one left, so a failed save may not leave a partly
    // written file beside it.
    EXPECT_EQ(directoryNames(dir.path()), std::vector<std::string>{"options.ini"});
}

TEST_F(OptionsFile, WhatCannotBeReadWhollyIsNeitherTakenNorSavedOver) {
    struct Case {
        const char* label;
        // Sets up the path for its case when called. The lambdas capture by reference, so they use
        // the fixture's members and the large text above, which has to outlive the loop.
        std::function<void()> make;
        std::error_code error;
    };
    // 18 bytes beyond the limit, with a valid line in front. A reader that took just the part
    // within the limit would report png, which the comparison with the defaults would catch.
    const std::string large = "image types = png\n" + std::string(settings::kOptionsFileLimit, '#');
    for (const Case& c : std::vector<Case>{
             {"unreadable",
              [&] {
                  writeFile(path, "image types = png\n");
                  files.failPath(FaultyFileSystem::Operation::Open, path, std::errc::io_error);
              },
              std::make_error_code(std::errc::io_error)},
             {"larger than the limit", [&] { writeFile(path, large); },
              settings::OptionsFileError::TooLarge},
             {"a folder", [&] { makeDirectory(path); }, settings::OptionsFileError::NotAPlainFile},
         }) {
        // Must come before the next setup: the failing open set for the first case would otherwise
        // hide the errors expected from the later ones. Removing the path then clears away the
        // file of the case before, which would be in the way of the folder.
        files.clearFailures();
        std::filesystem::remove_all(nativePath(path));
        c.make();
        // A folder has no content to compare (reading one fails on Windows).
        const auto contents = [&] {
            return std::filesystem::is_regular_file(nativePath(path)) ? readFile(path)
                                                                      : std::string();
        };
        // Taken after the setup and again after the save. readFile is given only the path, not the
        // faulty file system, so it can compare the content even where the options reader is
        // refused.
        const std::string before = contents();
        std::error_code ec;
        const settings::OptionsRead got = read(ec);
        EXPECT_EQ(ec, c.error) << c.label << ": " << ec.message();
        EXPECT_EQ(got.options, Options{}) << c.label;
        // The save must stop with the same error as the read: without the whole old text it could
        // not keep the lines it does not understand.
        EXPECT_EQ(settings::saveOptionsFile(files, path, gif), c.error) << c.label;
        EXPECT_EQ(contents(), before) << c.label;
        EXPECT_EQ(directoryNames(dir.path()), std::vector<std::string>{"options.ini"}) << c.label;
    }
}

TEST_F(OptionsFile, AFileOfExactlyTheLimitIsRead) {
    std::string text = "image types = png\n";
    // The first line has 18 bytes, the filler takes the limit less 19, and the line end adds one,
    // which makes exactly the limit. The filler begins with '#', so it reads as a comment and
    // leaves png as the only setting.
    text += std::string(settings::kOptionsFileLimit - text.size() - 1, '#') + "\n";
    writeFile(path, text);
    std::error_code ec;
    EXPECT_EQ(read(ec).options, withImageTypes(listOf({"png"})));
    EXPECT_FALSE(ec) << ec.message();
}

}  // namespace
}  // namespace orlavin::testing
