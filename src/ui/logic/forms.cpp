/*
 * Holds the program's windows as tables of rows in twips. A make function builds each table and an
 * accessor keeps it as a function-local static, so callers share one unchanging form per window
 * and may hold on to pointers into it. A row names its container by text and counts its position
 * from that container's corner, so control() resolves the names and placeInForm() adds up the
 * offsets along the chain. tabOrder() and accessKey() derive keyboard behaviour from the same
 * rows, and the options form needs accessKey() while it is still being built.
 */
#include "ui/logic/forms.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "settings/options.h"
#include "settings/page_breaks.h"
#include "settings/page_styles.h"
#include "ui/logic/run_report.h"

namespace orlavin::ui {

namespace {

using K = ControlKind;
using A = TextAlign;

// A std::string is not made from a string_view implicitly, so the tables spell the copy this way;
// the row then owns its text.
std::string text(std::string_view view) {
    return std::string(view);
}

// Rows hang on one another by name, so renaming a Frame or GroupBox here means renaming it in the
// container field of the rows it holds. The five colour rows step their ids by four, and 143 and
// 155 stay free because rows 0 and 3 have no Display Style box.
Form makeMainForm() {
    // The captions of SSOption3 to SSOption5 are choices 0 to 2 of the settings table, so the
    // buttons follow that table's order and it must hold at least three entries.
    const auto pageBreaks = [](size_t i) { return text(settings::kPageBreaksChoices[i].caption); };
    return {
        "Form1",
        "Vantreck's HTML Graphics Viewer",
        FormFrame::Borderless,
        450,
        300,
        8595,
        6030,
        {
            {"About", "  &About", 10},
            {"Reset", " &Default Settings", 11},
            {"Clear", " &Clear Files", 12},
            {"Help", std::string(52, ' ') + "&Help", 13},
            // Orlavin's own, after the four classic entries, so nothing of them moves.
            {"Options", " &Options", 14},
        },
        {
            // Under the menu bar, whose 300 twips the window's 6030 hold.
            {"SSFrame1", K::Frame, "", 0, 300, 8595, 5730, "", -1, 100},
            {"Picture1", K::Picture, "SSFrame1", 90, -15, 5205, 585, "", -1, 101},
            // Beside the logo, where the layout leaves room: the note after a command.
            {"Note", K::Label, "SSFrame1", 5400, 45, 3045, 300, "", -1, 102, A::Right},
            {"SSPanel1", K::Frame, "SSFrame1", 150, 585, 6450, 4320, "", -1, 103},

            {"PathSettings", K::GroupBox, "SSPanel1", 150, 195, 3660, 3960, " Path Settings", -1,
             104},
            {"text1Caption", K::SmallCaption, "PathSettings", 105, 345, 3465, 210, "CONTROL MENU",
             -1, 110},
            {"text1", K::PathField, "PathSettings", 105, 570, 3465, 285, "", 0, 111},
            {"Text2Caption", K::SmallCaption, "PathSettings", 105, 900, 3465, 210, "BACKGROUNDS...",
             -1, 112},
            {"Text2", K::PathField, "PathSettings", 105, 1125, 3465, 285, "", 1, 113},
            {"text3Caption", K::SmallCaption, "PathSettings", 105, 1500, 3465, 210, "BUTTONS...",
             -1, 114},
            {"text3", K::PathField, "PathSettings", 105, 1725, 3465, 285, "", 2, 115},
            {"Text4Caption", K::SmallCaption, "PathSettings", 105, 2100, 3465, 210, "BARS...", -1,
             116},
            {"Text4", K::PathField, "PathSettings", 105, 2325, 3465, 285, "", 3, 117},
            {"text5Caption", K::SmallCaption, "PathSettings", 105, 2700, 3465, 210,
             "EXTRA BACKGROUNDS...", -1, 118},
            {"text5", K::PathField, "PathSettings", 105, 2925, 3465, 285, "", 4, 119},
            {"text6Caption", K::SmallCaption, "PathSettings", 105, 3315, 3465, 210,
             "ASSORTED IMAGES...", -1, 120},
            {"text6", K::PathField, "PathSettings", 105, 3540, 3465, 285, "", 5, 121},

            {"Options", K::GroupBox, "SSPanel1", 3900, 195, 2460, 3960, "Options", -1, 105},
            {"BackgroundCaption", K::SmallCaption, "Options", 90, 570, 1080, 210, "BACKGROUND", -1,
             130, A::Centre},
            {"ColorsCaption", K::SmallCaption, "Options", 90, 780, 1080, 210, "COLORS", -1, 131,
             A::Centre},
            {"BreakAreasCaption", K::SmallCaption, "Options", 1170, 480, 600, 510, "BREAK AREAS",
             -1, 132, A::Centre},
            {"DisplayStyleOnCaption", K::SmallCaption, "Options", 1770, 480, 660, 510,
             "DISPLAY STYLE ON", -1, 133, A::Centre},
            // A row per Category: colour button, preview, Break Areas box, Display Style box.
            {"Button_BackColor(0)", K::Button, "Options", 120, 1095, 345, 330, "", 6, 140},
            {"PreviewColor(0)", K::ColourPreview, "Options", 540, 1110, 600, 300, "", -1, 141},
            {"Breakset1", K::CheckBox, "Options", 1380, 1110, 285, 300, "", 7, 142},
            {"Button_BackColor(1)", K::Button, "Options", 120, 1695, 345, 330, "", 8, 144},
            {"PreviewColor(1)", K::ColourPreview, "Options", 540, 1710, 600, 300, "", -1, 145},
            {"Breakset2", K::CheckBox, "Options", 1380, 1710, 285, 300, "", 9, 146},
            {"DSet2", K::CheckBox, "Options", 2010, 1710, 285, 300, "", 10, 147},
            {"Button_BackColor(2)", K::Button, "Options", 120, 2295, 345, 330, "", 11, 148},
            {"PreviewColor(2)", K::ColourPreview, "Options", 540, 2310, 600, 300, "", -1, 149},
            {"Breakset3", K::CheckBox, "Options", 1380, 2310, 285, 300, "", 12, 150},
            {"DSet3", K::CheckBox, "Options", 2010, 2310, 285, 300, "", 13, 151},
            {"Button_BackColor(3)", K::Button, "Options", 120, 2895, 345, 330, "", 14, 152},
            {"PreviewColor(3)", K::ColourPreview, "Options", 540, 2910, 600, 300, "", -1, 153},
            {"Breakset4", K::CheckBox, "Options", 1380, 2910, 285, 300, "", 15, 154},
            {"Button_BackColor(4)", K::Button, "Options", 120, 3510, 345, 330, "", 16, 156},
            {"PreviewColor(4)", K::ColourPreview, "Options", 540, 3525, 600, 300, "", -1, 157},
            {"Breakset5", K::CheckBox, "Options", 1380, 3525, 285, 300, "", 17, 158},
            {"DSet5", K::CheckBox, "Options", 2010, 3525, 285, 300, "", 18, 159},

            // The right-hand groups, each under its caption.
            {"DisplayStyleCaption", K::GroupCaption, "SSFrame1", 6720, 390, 1635, 240,
             "Display Style", -1, 170},
            {"DisplayStyle", K::Frame, "SSFrame1", 6720, 645, 1635, 720, "", -1, 171},
            {"SSOption1", K::RadioButton, "DisplayStyle", 105, 75, 1455, 270, " Type  A", 19, 172},
            {"SSOption2", K::RadioButton, "DisplayStyle", 105, 375, 1455, 270, " Type  B", 20, 173},
            {"PageBreaksCaption", K::GroupCaption, "SSFrame1", 6720, 1560, 1635, 240, "Page Breaks",
             -1, 174},
            {"PageBreaks", K::Frame, "SSFrame1", 6720, 1815, 1635, 1020, "", -1, 175},
            {"SSOption3", K::RadioButton, "PageBreaks", 105, 75, 1455, 270, pageBreaks(0), 21, 176},
            {"SSOption4", K::RadioButton, "PageBreaks", 105, 375, 1455, 270, pageBreaks(1), 22,
             177},
            {"SSOption5", K::RadioButton, "PageBreaks", 105, 675, 1455, 270, pageBreaks(2), 23,
             178},
            {"TilingCaption", K::GroupCaption, "SSFrame1", 6720, 3030, 1635, 240, "Tiling", -1,
             179},
            // The panel's caption stands right of its box.
            {"TilingPanel", K::Frame, "SSFrame1", 6720, 3285, 1635, 480, "      Enable Tiling", -1,
             180},
            {"Checktile", K::CheckBox, "TilingPanel", 60, 75, 285, 300, "", 24, 181},
            {"FileCleanCaption", K::GroupCaption, "SSFrame1", 6720, 3810, 1635, 240, "File Clean",
             -1, 182},
            {"FileCleanPanel", K::Frame, "SSFrame1", 6720, 4065, 1635, 480, "     Auto Clean", -1,
             183},
            {"FileClean", K::CheckBox, "FileCleanPanel", 60, 75, 285, 300, "", 25, 184},
            // The caption's width leaves the rest of the line to the browser folder.
            {"Label9", K::GroupCaption, "SSFrame1", 6720, 4635, 1080, 240, "NetScape", -1, 185},
            // The browser folder, after the caption.
            {"NetscapePath", K::SmallCaption, "SSFrame1", 7800, 4635, 555, 240, "", -1, 186,
             A::Right},
            {"NetScapePanel", K::Frame, "SSFrame1", 6720, 4890, 1635, 720, "", -1, 187},
            {"CheckBrowser", K::CheckBox, "NetScapePanel", 105, 45, 1455, 285, "   Launch", 26,
             188},
            {"Button_Netpath", K::Button, "NetScapePanel", 105, 345, 1425, 315, "Set Path", 27,
             189},

            {"Button_Exit", K::Button, "SSFrame1", 225, 5160, 1635, 525, "E&XIT", 29, 190},
            // 30 twips short of the frame's bottom, so that its bottom edge and the frame's show.
            {"Button_Create", K::Button, "SSFrame1", 2370, 5145, 3855, 555, "Create HTML Files", 28,
             191},
        },
    };
}

// Set and Cancel carry kOkId and kCancelId, so Enter and Escape reach them. Trash has the ordinary
// id 103 and needs a click, its tab stop or its access key, which keeps it apart from plain
// cancelling.
Form makePathForm() {
    return {"FrmPath",
            "Path Selection",
            FormFrame::FixedDialog,
            2295,
            1635,
            3195,
            4275,
            {},
            {
                {"Drive1", K::DriveList, "", 75, 120, 3015, 315, "", 0, 100},
                // In the gap between the two lists: the open folder.
                {"OpenPath", K::SmallCaption, "", 75, 435, 3015, 165, "", -1, 101},
                {"Dir1", K::FolderTree, "", 75, 600, 3000, 2730, "", 1, 102},
                {"Command2", K::Button, "", 135, 3420, 1395, 300, "&Trash this entry", 2, 103},
                {"Command3", K::Button, "", 1665, 3420, 1395, 300, "&Cancel entry", 3, kCancelId},
                {"Command1", K::Button, "", 645, 3780, 2040, 390, "&Set this path", 4, kOkId},
            }};
}

// The label is written out in the table and the seven panels are appended by the loop, so the
// label is row 0 and panel i is row i + 1.
Form makeColourForm() {
    Form form{
        "FrmColor",
        "Color Selection",
        FormFrame::FixedDialog,
        2085,
        2115,
        1560,
        3420,
        {},
        {
            // Beside the panels, where the dialog leaves room; %1 is the Category.
            {"ColouredCategory", K::Label, "", 720, 120, 825, 1500, "Page colour of %1", -1, 100},
        }};
    // The steps between the panels are uneven (450, then 465 three times, then 480 twice), so no
    // single multiple gives these tops. The array, the loop bound of 7 and the size of
    // kColourPanels have to change together.
    constexpr int kPanelTops[] = {120, 570, 1035, 1500, 1965, 2445, 2925};
    for (int i = 0; i < 7; ++i) {
        // The index serves as the number in the name and as the tab position, and the id is 110 +
        // i, clear of the label's 100. For i = 2 this gives SSPanel1(2) at top 1035 with tab
        // position 2 and id 112.
        form.rows.push_back({"SSPanel1(" + std::to_string(i) + ")", K::ColourPanel, "", 285,
                             kPanelTops[i], 420, 330, "", i, 110 + i});
    }
    return form;
}

// A rule is stored as a box like any other control: centred on 1125 and 30 twips high, its top is
// 1110, and from 1050 to 3960 its width is 2910. A pixel is 15 twips at 96 dpi, so 30 twips make
// the two pixels.
Form makeAboutForm() {
    return {
        "FrmAbout",
        "About Orlavin",
        FormFrame::FixedDialog,
        2670,
        1920,
        4050,
        3795,
        {},
        {
            {"Image1", K::Picture, "", 90, 225, 915, 960, "", -1, 100},
            // The product line, written when the box opens.
            {"Label1", K::Label, "", 1215, 270, 2745, 225, "", -1, 101},
            {"Label2", K::Label, "", 1215, 495, 2745, 225, "By the Orlavin developers", -1, 102},
            {"Label3", K::Label, "", 1215, 720, 2745, 225, "Free to use, copy and change", -1, 103},
            // The rule from 1050 to 3960 on 1125, two pixels thick.
            {"Line1", K::Line, "", 1050, 1110, 2910, 30, "", -1, 104},
            {"ButtonOK", K::Button, "", 2955, 3255, 870, 285, "&OK", 0, kOkId},
        }};
}

// The frame kinds used for these windows take no input, so menu and rows stay empty: tabOrder()
// gives an empty list for such a form and control() throws whatever name it is asked for.
Form pictureForm(const char* name, FormFrame frame, int left, int top, int width, int height) {
    return {name, "Loading....", frame, left, top, width, height, {}, {}};
}

// The list is tab position 0, ahead of both buttons. It ends at 720 + 2985 = 3705, which leaves
// the same 165 twips above the buttons at 3870 as the form keeps at its left edge.
Form makeReportForm() {
    // The Qt window lays these out itself and may be resized; the places are the Win32 one's.
    return {
        "ReportWindow",
        "Orlavin",
        FormFrame::SizedDialog,
        kCentredOnOwner,
        kCentredOnOwner,
        8400,
        4500,
        {},
        {
            {"ReportHeading", K::Label, "", 165, 165, 8070, 480, "", -1, 100},
            {"ReportList", K::TextBox, "", 165, 720, 8070, 2985, "", 0, 101},
            {"CopyReport", K::Button, "", 165, 3870, 1800, 435, "&Copy the list", 1, 102},
            {"CloseReport", K::Button, "", 6435, 3870, 1800, 435, "&OK", 2, kOkId},
        },
    };
}

// Each image type's box gets the first letter of its name that no other
// control of the dialog uses, so Alt and that letter ticks it.
void giveTypesKeys(Form& form, size_t firstType) {
    // Starts with the keys already given in the form's captions, among them those of Classic,
    // These types and OK, so a type cannot take one of them.
    std::string taken;
    for (const ControlRow& row : form.rows) {
        // A caption without a key yields 0, which counts as false here, so no null character gets
        // into the list.
        if (const char key = accessKey(row.caption)) {
            taken += key;
        }
    }
    // The types must stand in one unbroken run from firstType, since they are found by position
    // alone. In the options form firstType is 3, after the group box and its two radio buttons;
    // rows pushed behind the types do not disturb the run.
    for (size_t i = firstType; i < firstType + settings::kImageExtensions.size(); ++i) {
        std::string& caption = form.rows[i].caption;
        for (size_t at = 0; at < caption.size(); ++at) {
            // The comparison is exact while the collected keys are lower-case, so a clash is
            // noticed only for type names in lower case. With t and o taken, a caption "tif" is
            // refused its t, takes i and becomes "t&if".
            if (taken.find(caption[at]) == std::string::npos) {
                taken += caption[at];
                caption.insert(at, 1, '&');
                // Needed for more than speed: the insertion moved the letter one place on, so a
                // further pass would find it taken, try the letter after it and insert a second
                // mark. A caption whose letters are all taken leaves the loop unchanged and has no
                // key.
                break;
            }
        }
    }
}

// Rows are pushed in the order they are seen, and the tab positions follow: the two radio buttons,
// the types, the page styles, OK, Cancel. A new type or style shifts the later tab positions by
// itself, but the boxes and the form keep their fixed heights.
Form makeOptionsForm() {
    Form form{
        "FrmOptions",
        "Options",
        FormFrame::FixedDialog,
        1500,
        1200,
        5700,
        5610,
        {},
        {
            {"ImageTypes", K::GroupBox, "", 120, 90, 5460, 2850, "Image types", -1, 100},
            {"ImageTypesClassic", K::RadioButton, "ImageTypes", 180, 330, 5100, 270,
             "&Classic: names that hold .GIF or .JPG", 0, 101},
            {"ImageTypesList", K::RadioButton, "ImageTypes", 180, 630, 5100, 270,
             "&These types:", 1, 102},
        },
    };
    // The types in columns of five under the list's option.
    const size_t firstType = form.rows.size();
    // The grid has room for three lines, so fifteen types: the third line ends at 1560 + 270 =
    // 1830, and a fourth would start at 1860 and run into the note at 1920. The ids from 110 must
    // also stay below 130, where the page styles begin.
    for (size_t i = 0; i < settings::kImageExtensions.size(); ++i) {
        const int at = static_cast<int>(i);
        // The remainder picks the column and the quotient the line. Type 7 stands at left 480 + 2
        // * 960 = 2400 and top 960 + 300 = 1260, with tab position 9 and id 117.
        form.rows.push_back({"Type_" + text(settings::kImageExtensions[i]), K::CheckBox,
                             "ImageTypes", 480 + at % 5 * 960, 960 + at / 5 * 300, 900, 270,
                             text(settings::kImageExtensions[i]), 2 + at, 110 + at});
    }
    // Carries on after the last type and is raised by each later tab stop, so the positions have
    // no gap whatever the number of types. Group boxes and labels keep -1 and use up no position.
    int tab = 2 + static_cast<int>(settings::kImageExtensions.size());
    form.rows.push_back({"ImageTypesNote", K::Label, "ImageTypes", 180, 1920, 5160, 840,
                         "A list takes the files whose name ends in a ticked type and whose "
                         "content is an image of one of the types. A file with such a name that "
                         "holds no image is left out and reported.",
                         -1, 103});
    // A line for each style and the note under them.
    constexpr int kPageStyleHeight = 1860;
    // The box ends at 3030 + 1860 = 4890, 120 twips above the refusal text. The styles and their
    // note have to share this fixed height, which is why the note's own height is worked out from
    // it.
    form.rows.push_back(
        {"PageStyle", K::GroupBox, "", 120, 3030, 5460, kPageStyleHeight, "Page style", -1, 104});
    // The buttons share the container PageStyle, so they form one group, apart from the two image
    // type options in ImageTypes. Their names carry the index into kPageStyles, so reordering that
    // table changes which style a name means.
    for (size_t i = 0; i < settings::kPageStyles.size(); ++i) {
        const int at = static_cast<int>(i);
        form.rows.push_back({"PageStyle" + std::to_string(i), K::RadioButton, "PageStyle", 180,
                             330 + at * 300, 5100, 270, text(settings::kPageStyles[i].caption),
                             tab++, 130 + at});
    }
    // The note takes what the styles leave over, less a margin of 60. Two styles put it at 330 +
    // 600 = 930 with a height of 870; four leave 270, and with a fifth the height would fall below
    // zero unless kPageStyleHeight grows.
    const int noteTop = 330 + static_cast<int>(settings::kPageStyles.size()) * 300;
    form.rows.push_back({"PageStyleNote", K::Label, "PageStyle", 180, noteTop, 5160,
                         kPageStyleHeight - noteTop - 60,
                         "Modern pages: a card per image with its size, type and file size, "
                         "backgrounds tiled in the page, a filter by name. Display Style and "
                         "DISPLAY STYLE ON shape classic pages only.",
                         -1, 105});
    form.rows.push_back({"OptionsRefusal", K::Label, "", 180, 5010, 3240, 480, "", -1, 106});
    form.rows.push_back({"OptionsOK", K::Button, "", 3540, 5055, 960, 360, "&OK", tab++, kOkId});
    // Escape, without a key of its own.
    form.rows.push_back(
        {"OptionsCancel", K::Button, "", 4620, 5055, 960, 360, "Cancel", tab++, kCancelId});
    // Has to come after the last row is pushed, because it reads the keys of the whole form. A row
    // added behind this call could carry a key that a type has just been given.
    giveTypesKeys(form, firstType);
    return form;
}

// Left and top hold the marker kCentredOnOwner, which is -1 and no coordinate, so whoever places
// the window must test for it before converting twips. Width and height are real measures.
Form makeFirstStartForm() {
    // The Qt box sizes itself; the places are the Win32 one's.
    return {
        "MessageBox",
        "Orlavin",
        FormFrame::FixedDialog,
        kCentredOnOwner,
        kCentredOnOwner,
        6000,
        2595,
        {},
        {
            {"MessageText", K::Label, "", 240, 240, 5520, 720, "", -1, 100},
            {"FirstStartNote", K::Label, "", 240, 1020, 5520, 720, text(kFirstStartNote), -1, 101},
            {"MessageOK", K::Button, "", 4560, 1980, 1200, 375, "&OK", 0, kOkId},
        }};
}

}  // namespace

const Form& mainForm() {
    // Built at the first call, and once even if several threads arrive together. Building it at
    // program start instead could read settings tables that another source file has yet to
    // initialise.
    static const Form form = makeMainForm();
    return form;
}
const Form& pathForm() {
    static const Form form = makePathForm();
    return form;
}
const Form& colourForm() {
    static const Form form = makeColourForm();
    return form;
}
const Form& aboutForm() {
    static const Form form = makeAboutForm();
    return form;
}
const Form& splashForm() {
    static const Form form =
        pictureForm("FrmOpen", FormFrame::FixedPicture, 2175, 1935, 4830, 2505);
    return form;
}
const Form& browserForm() {
    static const Form form = pictureForm("Mozi", FormFrame::FixedPicture, 1290, 2300, 7020, 1965);
    return form;
}
const Form& clearingForm() {
    static const Form form = pictureForm("Clrfrm", FormFrame::BarePicture, 2655, 2745, 4080, 1635);
    return form;
}
// Has the same place and size as clearingForm() but is an object of its own, so the two windows
// keep different names.
const Form& creatingForm() {
    static const Form form =
        pictureForm("Creatfrm", FormFrame::BarePicture, 2655, 2745, 4080, 1635);
    return form;
}
const Form& reportForm() {
    static const Form form = makeReportForm();
    return form;
}
const Form& optionsForm() {
    static const Form form = makeOptionsForm();
    return form;
}
const Form& firstStartForm() {
    static const Form form = makeFirstStartForm();
    return form;
}

// Creating leaves the switch by break and shares the last return, so a value outside the
// enumeration also gets a form. With no default case, a compiler can warn when Picture gains a
// member that is not handled here.
const Form& formOfPicture(platform::Picture picture) {
    switch (picture) {
        case platform::Picture::Splash:
            return splashForm();
        case platform::Picture::Browser:
            return browserForm();
        case platform::Picture::Clearing:
            return clearingForm();
        case platform::Picture::Creating:
            break;
    }
    return creatingForm();
}

// The addresses stay valid because the accessors return statics. The first call builds all eleven
// forms, and a form added to this file has to be entered here by hand.
const std::vector<const Form*>& allForms() {
    static const std::vector<const Form*> forms = {
        &mainForm(),   &pathForm(),    &colourForm(),    &aboutForm(),
        &splashForm(), &browserForm(), &clearingForm(),  &creatingForm(),
        &reportForm(), &optionsForm(), &firstStartForm()};
    return forms;
}

// Names match exactly, case included, and the tables mix cases: it is text1 but Text2. The first
// match wins if a name occurs twice. The reference points into form.rows, so it ends with the form
// and must not be kept across a push_back.
const ControlRow& control(const Form& form, std::string_view name) {
    for (const ControlRow& row : form.rows) {
        if (row.name == name) {
            return row;
        }
    }
    throw std::out_of_range("form " + form.name + " has no control " + std::string(name));
}

// The result points into form.rows, so the form must outlive it and keep its rows unchanged.
std::vector<const ControlRow*> tabOrder(const Form& form) {
    std::vector<const ControlRow*> order;
    for (const ControlRow& row : form.rows) {
        if (row.tabIndex >= 0) {
            order.push_back(&row);
        }
    }
    // Row order is not tab order: Button_Exit, at 29, stands before Button_Create, at 28. The
    // stable sort leaves rows that share a position in table order, so the result is the same on
    // each run.
    std::stable_sort(order.begin(), order.end(), [](const ControlRow* a, const ControlRow* b) {
        return a->tabIndex < b->tabIndex;
    });
    return order;
}

// Only the corner moves; width and height are the row's own. For text1 the left is 105 + 150 + 150
// + 0 = 405 and the top 570 + 195 + 585 + 300 = 1650, through PathSettings, SSPanel1 and SSFrame1.
TwipsRect placeInForm(const Form& form, const ControlRow& row) {
    TwipsRect place{row.left, row.top, row.width, row.height};
    // A container chain is short; a loop in it would be a fault of the table.
    const ControlRow* inside = &row;
    // An empty container name stands for the form itself and ends the walk, so a row placed
    // directly on the form keeps its own left and top.
    for (size_t depth = 0; !inside->container.empty(); ++depth) {
        // A chain without a loop passes a row at most once, so more steps than there are rows
        // prove a loop. Without this count the walk would not end.
        if (depth > form.rows.size()) {
            throw std::logic_error("form " + form.name + " has containers in a loop");
        }
        // A container name that no row has leaves here as std::out_of_range from control(). That
        // type derives from std::logic_error, so one handler for the latter catches both faults of
        // a table.
        inside = &control(form, inside->container);
        place.left += inside->left;
        place.top += inside->top;
    }
    return place;
}

// The place is relative to the frame, whose own left and top are not added. For TilingPanel, 1635
// by 480, it is 180, 0, 1425, 450, which keeps 30 twips free at the right and at the bottom. A
// frame narrower than 210 would give a negative width.
TwipsRect frameCaptionPlace(const ControlRow& frame) {
    return {180, 0, frame.width - 210, frame.height - 30};
}

// The first mark decides, and lower-casing lets keys be compared whatever the caption's spelling:
// "E&XIT" gives x.
char accessKey(std::string_view caption) {
    // The sum keeps the look-ahead inside the text and also holds for an empty caption, where
    // size() - 1 would wrap round to a huge number. A single '&' at the very end marks nothing.
    for (size_t at = 0; at + 1 < caption.size(); ++at) {
        if (caption[at] == '&') {
            // The second '&' of a pair must be skipped as well. Otherwise "A && B" would be read
            // as a mark before the blank, and the blank returned as the key.
            if (caption[at + 1] != '&') {
                return static_cast<char>(std::tolower(static_cast<unsigned char>(caption[at + 1])));
            }
            ++at;  // "&&" is an ampersand
        }
    }
    return 0;
}

}  // namespace orlavin::ui
