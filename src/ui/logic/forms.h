#pragma once
// The window's forms written once: every control's place and size in twips,
// its kind, caption, access key and tab position. The Qt widgets and the Win32
// front end both build their windows from these rows.

#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"

namespace orlavin::ui {

enum class ControlKind {
    Frame,          // a raised panel; holds controls, may carry a caption of its own
    GroupBox,       // a frame with its caption in its top edge; holds controls
    Picture,        // a picture stretched over the control
    Label,          // text
    SmallCaption,   // small blue text over a column or a field
    GroupCaption,   // bold text over one of the main window's right-hand groups
    PathField,      // a bordered yellow field showing a path; opens the path dialog
    Button,         // push button
    CheckBox,       // check box
    RadioButton,    // option button; those in one container form one group
    DriveList,      // drop-down list of the drives
    FolderTree,     // the open folder's tree, from its root down, and its subfolders
    ColourPanel,    // a coloured panel that is clicked to choose its colour
    ColourPreview,  // a sunken box showing a colour
    TextBox,        // read-only text of several lines
    Line,           // a horizontal rule
};

// Whether a control holds others: a row names one of these as its container.
constexpr bool holdsControls(ControlKind kind) {
    return kind == ControlKind::Frame || kind == ControlKind::GroupBox;
}

enum class TextAlign { Left, Centre, Right };

// Win32 ids of the buttons that Enter and Escape press.
inline constexpr int kOkId = 1;
inline constexpr int kCancelId = 2;

struct ControlRow {
    std::string name;  // the control's name, as the widget's object name
    ControlKind kind;
    std::string container;         // the row that holds it; empty for the form itself
    int left, top, width, height;  // twips, within the container
    std::string caption;           // '&' marks the access key, "&&" is an ampersand
    int tabIndex;                  // place in the tab order from 0; -1 when no tab stop
    int id;                        // Win32 control id, unique within its form
    TextAlign align = TextAlign::Left;
};

struct MenuEntry {
    std::string name;
    std::string caption;  // '&' marks the access key
    int id;               // Win32 command id, unique within its form and its rows
};

enum class FormFrame {
    Borderless,    // no border or title bar (the main window)
    FixedDialog,   // fixed single border and title, only a close button
    SizedDialog,   // a dialog the user may resize
    FixedPicture,  // fixed single border, no system menu, takes no input
    BarePicture,   // no border, not in the task list, takes no input
};

// A left or top of a form placed centred over the window that opens it.
inline constexpr int kCentredOnOwner = -1;

struct Form {
    std::string name;
    std::string title;
    FormFrame frame;
    int left, top;  // on the screen, twips; or kCentredOnOwner
    int width, height;
    std::vector<MenuEntry> menu;
    std::vector<ControlRow> rows;
};

// The main window, whose frame SSFrame1 fills it under the menu bar.
const Form& mainForm();
const Form& pathForm();        // FrmPath
const Form& colourForm();      // FrmColor
const Form& aboutForm();       // FrmAbout
const Form& splashForm();      // FrmOpen
const Form& browserForm();     // Mozi
const Form& clearingForm();    // Clrfrm
const Form& creatingForm();    // Creatfrm
const Form& reportForm();      // the report after a command
const Form& optionsForm();     // FrmOptions
const Form& firstStartForm();  // the box at the first start
// The form of the picture window that covers a waiting time.
const Form& formOfPicture(platform::Picture picture);
// Every form above, the main window first.
const std::vector<const Form*>& allForms();

// The row of that name; throws std::out_of_range naming form and control when none.
const ControlRow& control(const Form& form, std::string_view name);

// The rows that are tab stops, in tab order.
std::vector<const ControlRow*> tabOrder(const Form& form);

struct TwipsRect {
    int left, top, width, height;
};
// A row's place within its form, through the containers that hold it.
TwipsRect placeInForm(const Form& form, const ControlRow& row);

// Where a frame's own caption stands within it: right of the check box the
// frame holds, over the frame's height inside its bevel.
TwipsRect frameCaptionPlace(const ControlRow& frame);

// The access key of a caption, lower-cased; 0 when it has none.
char accessKey(std::string_view caption);

}  // namespace orlavin::ui
