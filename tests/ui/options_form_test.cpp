// The Options dialog's logic: the controls shown for the options in force, the
// switch between the classic filter and a list, the refusal of an empty list,
// and the options given back.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "ui/logic/options_form.h"

namespace orlavin::testing {
namespace {

using settings::ImageTypes;
using settings::Options;
using settings::PageStyle;
using ui::OptionsForm;

// Runs a table of scenarios against OptionsForm: each one builds a form from some starting
// options, acts on it as the dialog's controls would, and then checks what the form shows and
// gives back. The form addresses its boxes by their position in settings::kImageExtensions, while
// the cases speak of extension names, so small helpers translate in both directions. The same list
// therefore fixes the order in which ticks are compared and returned. A scenario shares no form
// with another, since the form is built inside the test body.
Options listOf(std::vector<std::string> extensions, PageStyle style = PageStyle::Classic) {
    return Options{ImageTypes{false, std::move(extensions)}, style};
}

// The ticked extensions, blank-separated, in the order the dialog shows them.
std::string tickedOf(const OptionsForm& form) {
    std::string text;
    for (std::size_t i = 0; i < settings::kImageExtensions.size(); ++i) {
        if (form.ticked(i)) {
            // The blank goes in front of every name but the first, so "gif" and then "bmp" give
            // "gif bmp" with nothing trailing.
            text += (text.empty() ? "" : " ") + std::string(settings::kImageExtensions[i]);
        }
    }
    return text;
}

// Turns an extension into the index that setTicked expects. A name missing from the list would
// give the list's size, one past the last box, so a case may only use names found there.
std::size_t box(std::string_view extension) {
    const auto& all = settings::kImageExtensions;
    return static_cast<std::size_t>(std::find(all.begin(), all.end(), extension) - all.begin());
}

// Compared with what tickedOf joins, so the names have to stand in the order of the dialog's
// boxes, with single blanks between them.
constexpr const char* kSuggested = "gif jpg jpeg png apng webp avif svg";

struct FormCase {
    const char* name;
    Options start;
    std::function<void(OptionsForm&)> act;
    bool classic;        // the radio shown afterwards
    const char* ticked;  // the boxes ticked afterwards
    bool acceptable;     // OK enabled
    Options result;      // given back (when acceptable)
};

// GoogleTest finds this overload by the argument's type and prints the case's name in failures,
// instead of dumping the bytes of the struct.
void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.name;
}

class OptionsFormCases : public ::testing::TestWithParam<FormCase> {};

TEST_P(OptionsFormCases, ShowsAndGivesBack) {
    const FormCase& c = GetParam();
    OptionsForm form(c.start);
    c.act(form);
    EXPECT_EQ(form.classic(), c.classic);
    EXPECT_EQ(form.extensionsEnabled(), !c.classic);
    EXPECT_EQ(tickedOf(form), c.ticked);
    EXPECT_EQ(form.acceptable(), c.acceptable);
    // The options are compared only when the form accepts them. In a refused case the result
    // column is just a filler, and the reason for the refusal is checked instead.
    if (c.acceptable) {
        EXPECT_EQ(form.refusal(), "");
        EXPECT_EQ(form.options(), c.result);
    } else {
        EXPECT_EQ(form.refusal(), ui::kNothingTicked);
    }
}

// For cases that check what the constructor alone makes of the starting options.
const auto nothing = [](OptionsForm&) {};

INSTANTIATE_TEST_SUITE_P(
    Form, OptionsFormCases,
    ::testing::Values(
        FormCase{"DefaultsShowTheClassicFilterAndNoTicks", Options{}, nothing, true, "", true,
                 Options{}},
        FormCase{"AListShowsItsTypesTicked", listOf({"png", "svg", "jxl"}), nothing, false,
                 "png svg jxl", true, listOf({"png", "svg", "jxl"})},
        FormCase{"SwitchingToAListTicksTheSuggestedTypes", Options{},
                 [](OptionsForm& f) { f.setClassic(false); }, false, kSuggested, true,
                 listOf({"gif", "jpg", "jpeg", "png", "apng", "webp", "avif", "svg"})},
        FormCase{"TicksComeBackInTheDialogsOrderWhateverTheClickOrder", Options{},
                 [](OptionsForm& f) {
                     f.setClassic(false);
                     // The switch to a list has just ticked the suggested types. They are cleared
                     // first, or they would turn up in the result beside the three boxes ticked
                     // below.
                     for (std::string_view e : settings::kSuggestedExtensions) {
                         f.setTicked(box(e), false);
                     }
                     // Ticked as jxl, bmp, gif but expected back as gif, bmp, jxl: the order
                     // follows the box positions, not the clicks.
                     f.setTicked(box("jxl"), true);
                     f.setTicked(box("bmp"), true);
                     f.setTicked(box("gif"), true);
                 },
                 false, "gif bmp jxl", true, listOf({"gif", "bmp", "jxl"})},
        FormCase{"ASwitchBackToClassicKeepsTheTicksButGivesTheFilter", listOf({"webp"}),
                 [](OptionsForm& f) { f.setClassic(true); }, true, "webp", true, Options{}},
        FormCase{"TicksKeptThroughClassicAreNotReplacedBySuggestions", listOf({"ico"}),
                 [](OptionsForm& f) {
                     // From default options the same setClassic(false) ticks eight suggested
                     // types. Here ico is already ticked, so the round trip must leave it as the
                     // only tick.
                     f.setClassic(true);
                     f.setClassic(false);
                 },
                 false, "ico", true, listOf({"ico"})},
        FormCase{"AListWithNothingTickedIsRefused", listOf({"bmp"}),
                 [](OptionsForm& f) { f.setTicked(box("bmp"), false); }, false, "", false,
                 Options{}},
        FormCase{"ClassicMendsARefusal", listOf({"bmp"}),
                 [](OptionsForm& f) {
                     // Unticking the only box leaves an empty list, which is refused; choosing the
                     // classic filter then makes the form acceptable although still no box is
                     // ticked.
                     f.setTicked(box("bmp"), false);
                     f.setClassic(true);
                 },
                 true, "", true, Options{}},
        FormCase{"AnEmptyListFromTheCallerIsRefused", listOf({}), nothing, false, "", false,
                 Options{}},
        FormCase{"BoxesTakeNoTickUnderTheClassicFilter", Options{},
                 [](OptionsForm& f) { f.setTicked(box("png"), true); }, true, "", true, Options{}},
        FormCase{"ModernPagesAreChosen", listOf({"gif"}),
                 [](OptionsForm& f) { f.setPageStyle(PageStyle::Modern); }, false, "gif", true,
                 listOf({"gif"}, PageStyle::Modern)},
        FormCase{"ChoosingClassicPagesReplacesModernOnes", listOf({"gif"}, PageStyle::Modern),
                 [](OptionsForm& f) { f.setPageStyle(PageStyle::Classic); }, false, "gif", true,
                 listOf({"gif"})}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

TEST(OfferedPageStyles, ClassicAndModernPages) {
    EXPECT_TRUE(ui::offered(PageStyle::Classic));
    EXPECT_TRUE(ui::offered(PageStyle::Modern));
}

}  // namespace
}  // namespace orlavin::testing
