// The window's forms as both front ends build them: every control inside its
// form, none over another but in its frame, ids and access keys each once,
// and the tab order the window's groups are read in.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "ui/logic/forms.h"

namespace orlavin::testing {
namespace {

using ui::ControlRow;
using ui::Form;

// Whether `outer` holds `inner`, through any number of containers.
bool holds(const Form& form, const ControlRow& outer, const ControlRow& inner) {
    // The walk moves to the container before it compares, so a row does not hold itself. It ends
    // at a row with an empty container, so each chain of containers has to reach one. A container
    // name that no row bears makes ui::control throw std::out_of_range, which fails the calling
    // test.
    for (const ControlRow* row = &inner; !row->container.empty();) {
        row = &ui::control(form, row->container);
        // Rows are compared by address, so both arguments must be elements of this form's own
        // rows, not copies of them.
        if (row == &outer) {
            return true;
        }
    }
    return false;
}

// The comparisons are strict, so places that only share an edge do not overlap: with a from 0 to
// 100 and b starting at 100, 100 < 100 is false.
bool overlap(const ui::TwipsRect& a, const ui::TwipsRect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// The parameter is a pointer, so each test reads the form itself and the row addresses that
// holds() compares stay those of the form.
class EachForm : public ::testing::TestWithParam<const Form*> {};

TEST_P(EachForm, EveryControlLiesInsideTheForm) {
    const Form& form = *GetParam();
    for (const ControlRow& row : form.rows) {
        // A row's own left and top count from its container, so the place is first brought to the
        // form's corner; only then can it be measured against the form's size.
        const ui::TwipsRect at = ui::placeInForm(form, row);
        EXPECT_GE(at.left, 0) << row.name;
        EXPECT_GE(at.top, 0) << row.name;
        EXPECT_GT(at.width, 0) << row.name;
        EXPECT_GT(at.height, 0) << row.name;
        // An edge that falls exactly on the form's border still counts as inside.
        EXPECT_LE(at.left + at.width, form.width) << row.name;
        EXPECT_LE(at.top + at.height, form.height) << row.name;
        if (!row.container.empty()) {
            EXPECT_TRUE(ui::holdsControls(ui::control(form, row.container).kind))
                << row.name << " in " << row.container;
        }
    }
}

TEST_P(EachForm, NoControlLiesOverAnotherButInItsFrame) {
    const Form& form = *GetParam();
    for (size_t i = 0; i < form.rows.size(); ++i) {
        // Starting at i + 1 takes each pair once and no row with itself, which is why holds() is
        // asked in both directions below.
        for (size_t j = i + 1; j < form.rows.size(); ++j) {
            const ControlRow& a = form.rows[i];
            const ControlRow& b = form.rows[j];
            // Only a container and what lies in it, at whatever depth, may overlap. Two controls
            // side by side in one frame are still compared.
            if (holds(form, a, b) || holds(form, b, a)) {
                continue;
            }
            EXPECT_FALSE(overlap(ui::placeInForm(form, a), ui::placeInForm(form, b)))
                << a.name << " and " << b.name;
        }
    }
}

TEST_P(EachForm, NamesIdsAndAccessKeysAreEachOnce) {
    const Form& form = *GetParam();
    // A menu entry and a control may share a name, as an action and a widget do.
    std::set<std::string> menuNames;
    std::set<std::string> controlNames;
    // Ids and keys are shared between the menu and the controls, unlike the names: a menu entry
    // and a control with the same id or the same access key fail the test.
    std::map<int, std::string> ids;
    std::map<char, std::string> keys;
    const auto take = [&](std::set<std::string>& names, const std::string& name, int id,
                          const std::string& caption) {
        EXPECT_TRUE(names.insert(name).second) << "name " << name;
        EXPECT_GT(id, 0) << name;
        // On a duplicate, emplace keeps the first entry and returns its position, so the message
        // can name both holders of the id.
        const auto [idAt, newId] = ids.emplace(id, name);
        EXPECT_TRUE(newId) << "id " << id << " of " << name << " and " << idAt->second;
        // accessKey gives 0 for a caption without a key, so any number of such captions may stand
        // together. It gives letters in lower case, so "&Open" and "&options" would clash on 'o'.
        if (const char key = ui::accessKey(caption)) {
            const auto [keyAt, newKey] = keys.emplace(key, name);
            EXPECT_TRUE(newKey) << "key " << key << " of " << name << " and " << keyAt->second;
        }
    };
    for (const ui::MenuEntry& entry : form.menu) {
        take(menuNames, entry.name, entry.id, entry.caption);
    }
    for (const ControlRow& row : form.rows) {
        take(controlNames, row.name, row.id, row.caption);
    }
}

// The form's name becomes part of the test's name, so it must be unique among the forms and hold
// only letters, digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Forms, EachForm, ::testing::ValuesIn(ui::allForms()),
                         [](const auto& info) { return info.param->name; });

std::vector<std::string> tabNames(const Form& form) {
    std::vector<std::string> names;
    for (const ControlRow* row : ui::tabOrder(form)) {
        names.push_back(row->name);
    }
    return names;
}

TEST(FormTabOrder, FollowsTheGroupsAsTheyAreRead) {
    // Down the path fields, along each Category's row of options, down the
    // right-hand groups, then the two commands.
    std::vector<std::string> main = {"text1", "Text2", "text3", "Text4", "text5", "text6"};
    // The numbers in the names are one apart: Button_BackColor(0) goes with Breakset1. The first
    // and fourth rows have no DSet stop, so the five rows give 13 stops, at positions 6 to 18.
    const std::vector<std::vector<std::string>> categoryRows = {
        {"Button_BackColor(0)", "Breakset1"},
        {"Button_BackColor(1)", "Breakset2", "DSet2"},
        {"Button_BackColor(2)", "Breakset3", "DSet3"},
        {"Button_BackColor(3)", "Breakset4"},
        {"Button_BackColor(4)", "Breakset5", "DSet5"},
    };
    for (const auto& row : categoryRows) {
        main.insert(main.end(), row.begin(), row.end());
    }
    for (const char* control :
         {"SSOption1", "SSOption2", "SSOption3", "SSOption4", "SSOption5", "Checktile", "FileClean",
          "CheckBrowser", "Button_Netpath", "Button_Create", "Button_Exit"}) {
        main.emplace_back(control);
    }
    const std::vector<std::string> options = {
        "ImageTypesClassic", "ImageTypesList", "Type_gif",  "Type_jpg",     "Type_jpeg",
        "Type_jpe",          "Type_jfif",      "Type_png",  "Type_apng",    "Type_webp",
        "Type_avif",         "Type_svg",       "Type_ico",  "Type_bmp",     "Type_jxl",
        "PageStyle0",        "PageStyle1",     "OptionsOK", "OptionsCancel"};
    // An empty list is a check too: that form must have no tab stop at all.
    const std::vector<std::pair<const Form*, std::vector<std::string>>> cases = {
        {&ui::mainForm(), main},
        {&ui::pathForm(), {"Drive1", "Dir1", "Command2", "Command3", "Command1"}},
        {&ui::colourForm(),
         {"SSPanel1(0)", "SSPanel1(1)", "SSPanel1(2)", "SSPanel1(3)", "SSPanel1(4)", "SSPanel1(5)",
          "SSPanel1(6)"}},
        {&ui::aboutForm(), {"ButtonOK"}},
        {&ui::splashForm(), {}},
        {&ui::browserForm(), {}},
        {&ui::clearingForm(), {}},
        {&ui::creatingForm(), {}},
        {&ui::reportForm(), {"ReportList", "CopyReport", "CloseReport"}},
        {&ui::optionsForm(), options},
        {&ui::firstStartForm(), {"MessageOK"}},
    };
    // A form added to allForms() without a case here stops the test at once, instead of going
    // unchecked.
    ASSERT_EQ(cases.size(), ui::allForms().size());
    for (const auto& [form, expected] : cases) {
        EXPECT_EQ(tabNames(*form), expected) << form->name;
        // Tab positions run from 0 without a gap or a position twice.
        const auto order = ui::tabOrder(*form);
        // The names alone would match even if the indices had gaps; here Command1, last of five on
        // the path form, must have exactly tabIndex 4.
        for (size_t i = 0; i < order.size(); ++i) {
            EXPECT_EQ(order[i]->tabIndex, static_cast<int>(i))
                << form->name << " " << order[i]->name;
        }
    }
}

TEST(FormTabOrder, EveryTabStopTakesInput) {
    for (const Form* form : ui::allForms()) {
        for (const ControlRow* row : ui::tabOrder(*form)) {
            EXPECT_FALSE(ui::holdsControls(row->kind) || row->kind == ui::ControlKind::Label ||
                         row->kind == ui::ControlKind::SmallCaption ||
                         row->kind == ui::ControlKind::GroupCaption ||
                         row->kind == ui::ControlKind::Picture ||
                         row->kind == ui::ControlKind::Line ||
                         row->kind == ui::ControlKind::ColourPreview)
                << form->name << " " << row->name;
        }
    }
}

TEST(FormRows, AControlIsFoundByNameAndAMissingOneIsNamedInTheError) {
    EXPECT_EQ(ui::control(ui::pathForm(), "Command1").caption, "&Set this path");
    // The exception is caught by hand because its text is checked as well as its type; the failure
    // line is reached only if no exception is thrown.
    try {
        ui::control(ui::pathForm(), "Command9");
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "form FrmPath has no control Command9");
    }
}

TEST(FormRows, APlaceInTheFormAddsItsContainers) {
    // In Options, in SSPanel1, in SSFrame1 under the menu bar.
    const ui::TwipsRect at = ui::placeInForm(ui::mainForm(), ui::control(ui::mainForm(), "DSet5"));
    // The four terms stand for three containers and the control's own offset. They add up to 6060
    // across and, below, 4605 down.
    EXPECT_EQ(at.left, 2010 + 3900 + 150 + 0);
    EXPECT_EQ(at.top, 3525 + 195 + 585 + 300);
    EXPECT_EQ(at.width, 285);
    EXPECT_EQ(at.height, 300);
}

TEST(FormRows, AnAccessKeyIsTheLetterAfterAnAmpersand) {
    // A key comes back in lower case, and a last ampersand with nothing after it gives none.
    // Doubled ampersands are literal and are passed as a pair: in "&&&Go" the first two make one
    // sign and the third marks the G.
    const std::vector<std::pair<std::string, char>> cases = {
        {"E&XIT", 'x'}, {"&OK", 'o'},  {"Cancel", 0},  {"", 0},
        {"end&", 0},    {"A && B", 0}, {"&&&Go", 'g'}, {"C&lassic pages", 'l'},
    };
    for (const auto& [caption, key] : cases) {
        EXPECT_EQ(ui::accessKey(caption), key) << caption;
    }
}

TEST(FormRows, EachPictureWindowHasItsOwnForm) {
    using platform::Picture;
    // Clearing and creating share a size and place: only the name tells them apart.
    const std::vector<std::pair<Picture, std::string>> cases = {
        {Picture::Splash, "FrmOpen"},
        {Picture::Clearing, "Clrfrm"},
        {Picture::Creating, "Creatfrm"},
        {Picture::Browser, "Mozi"},
    };
    for (const auto& [picture, name] : cases) {
        EXPECT_EQ(ui::formOfPicture(picture).name, name) << name;
    }
}

}  // namespace
}  // namespace orlavin::testing
