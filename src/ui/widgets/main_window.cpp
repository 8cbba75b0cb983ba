/*
 * Builds the main window from the form's table and ties its controls to the session. A click calls
 * a session method, and the error code it returns goes through changed() to commands_; refresh()
 * carries values the other way, from session_.held into the controls. Dialogs are reached through
 * the functions in dialogs_, which are filled before the controls are built. Labels and frames
 * have no click signal, so eventFilter() turns their mouse and key events into the same handler
 * calls the buttons use. The constructor must finish before startUp() or refresh(), which use the
 * control pointers it sets.
 */
#include "ui/widgets/main_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "settings/settings_file.h"
#include "ui/logic/colour_panels.h"
#include "ui/logic/greyed_reasons.h"
#include "ui/logic/help_text.h"
#include "ui/logic/path_dialog_model.h"
#include "ui/logic/path_fields.h"
#include "ui/widgets/about_dialog.h"
#include "ui/widgets/colour_dialog.h"
#include "ui/widgets/fit_text.h"
#include "ui/widgets/focus_mark.h"
#include "ui/widgets/form_rows.h"
#include "ui/widgets/help_window.h"
#include "ui/widgets/look.h"
#include "ui/widgets/options_dialog.h"
#include "ui/widgets/path_dialog.h"
#include "ui/widgets/program_data.h"
#include "ui/widgets/report_window.h"

namespace orlavin::widgets {

namespace {

using settings::Category;
using settings::DisplayOption;

const ui::Form& kForm = ui::mainForm();
constexpr int kFontPixels = 11;  // the window's font
const QColor kPathYellow(255, 255, 192);
const QColor kCaptionBlue(0, 0, 160);

// The small blue text of the captions.
void makeSmallCaption(QLabel* label) {
    // The copy keeps the family and weight the label inherits, so a caption inside a group with a
    // bold font stays bold at the smaller size.
    QFont font = label->font();
    font.setPixelSize(9);
    label->setFont(font);
    QPalette blue = label->palette();
    blue.setColor(QPalette::WindowText, kCaptionBlue);
    label->setPalette(blue);
}

// Gives only the horizontal half of an alignment; callers add the vertical flag with |.
Qt::Alignment horizontal(ui::TextAlign align) {
    switch (align) {
        case ui::TextAlign::Centre:
            return Qt::AlignHCenter;
        case ui::TextAlign::Right:
            return Qt::AlignRight;
        case ui::TextAlign::Left:
            break;
    }
    return Qt::AlignLeft;
}

QLabel* smallCaption(QWidget* parent, const std::string& name) {
    auto* label = makeControl<QLabel>(parent, kForm, name);
    makeSmallCaption(label);
    // The form's row decides the horizontal side. Bottom alignment makes a text shorter than its
    // row rest on the row's lower edge.
    label->setAlignment(horizontal(ui::control(kForm, name).align) | Qt::AlignBottom);
    label->setWordWrap(true);
    return label;
}

// A plain QFrame has no text, so makeControl() does not show its row's caption; switchPanel() in
// buildRightGroups() adds a label where one is wanted.
QFrame* panel(QWidget* parent, const char* name) {
    auto* frame = makeControl<QFrame>(parent, kForm, name);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    return frame;
}

// The palette colour alone would not show: a child widget leaves its background to its parent
// until autoFillBackground is on. refresh() calls this again whenever it recolours a preview.
void paint(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The blocker silences only this button. In a radio group the button that loses its tick can still
// emit toggled, but the handlers of this window listen to clicked, which setChecked() does not
// emit.
void setTicked(QAbstractButton* box, bool ticked) {
    const QSignalBlocker blocker(box);
    box->setChecked(ticked);
}

}  // namespace

// The window has no system frame, so its size is exactly that of the form. Font and palette are
// set before the controls are made, because the build functions copy the inherited font and change
// parts of it.
MainWindow::MainWindow(commands::Session& session, Dialogs dialogs, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::FramelessWindowHint),
      session_(session),
      dialogs_(std::move(dialogs)) {
    setObjectName(qText(kForm.name));
    setWindowTitle(qText(kForm.title));
    setWindowIcon(programPicture("icon.png"));
    setFixedSize(px(kForm.width), px(kForm.height));
    QFont font = this->font();
    font.setPixelSize(kFontPixels);
    setFont(font);
    setPalette(threeDPalette(palette()));
    // The handlers call through dialogs_ without testing for an empty function, and calling an
    // empty std::function throws, so the gaps are filled before any control can be used.
    fillDefaultDialogs();

    buildMenu();

    // The frame fills the window under the menu bar.
    frame_ = new QFrame;
    frame_->setObjectName("SSFrame1");
    frame_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame_->setLineWidth(1);
    // A frame has no clicked signal; its presses, like those of the logo below, are picked up in
    // eventFilter().
    frame_->installEventFilter(this);
    setCentralWidget(frame_);

    picture_ = makeControl<QLabel>(frame_, kForm, "Picture1");
    paint(picture_, kGrey);
    picture_->setPixmap(programPicture("logo.png"));
    // The picture is stretched to the size of its row, whatever its own dimensions are.
    picture_->setScaledContents(true);
    picture_->installEventFilter(this);

    QFrame* pathPanel = panel(frame_, "SSPanel1");
    buildPathSettings(pathPanel);
    buildOptions(pathPanel);
    buildRightGroups(frame_);

    exit_ = makeControl<QPushButton>(frame_, kForm, "Button_Exit");
    connect(exit_, &QPushButton::clicked, this, &MainWindow::exitClicked);

    create_ = makeControl<QPushButton>(frame_, kForm, "Button_Create");
    create_->setFont(groupCaptionFont(create_->font()));
    connect(create_, &QPushButton::clicked, this, &MainWindow::createClicked);

    buildNote();
    // chainTabOrder() throws std::logic_error for a tab stop it cannot find, so the controls must
    // all exist by now. A control added to the form as a tab stop has to be made above this call.
    chainTabOrder(this, kForm);
    new FocusRing(this);
}

void MainWindow::buildNote() {
    // Beside the logo, where the layout leaves room: seen without the sound.
    note_ = makeControl<QLabel>(frame_, kForm, "Note");
    // The text is shown literally, even if it contains something that looks like markup.
    note_->setTextFormat(Qt::PlainText);
    note_->setAlignment(horizontal(ui::control(kForm, "Note").align) | Qt::AlignVCenter);
    QFont bold = note_->font();
    bold.setBold(true);
    note_->setFont(bold);
    QPalette navy = note_->palette();
    navy.setColor(QPalette::WindowText, kFocusNavy);
    note_->setPalette(navy);
    note_->hide();
    noteTimer_ = new QTimer(this);
    // One shot is enough: showNote() starts the timer each time, and its timeout hides the label
    // after 6000 ms.
    noteTimer_->setSingleShot(true);
    noteTimer_->setInterval(6000);
    connect(noteTimer_, &QTimer::timeout, note_, &QWidget::hide);
}

void MainWindow::showNote(const std::string& text) {
    setFittedText(note_, QString::fromStdString(text), kFontPixels);
    note_->show();
    // Starting a running timer begins its interval again. A second note shown 4 seconds after the
    // first therefore stays its full 6 seconds and goes 10 seconds after the first appeared.
    noteTimer_->start();
}

void MainWindow::fillDefaultDialogs() {
    if (!dialogs_.choosePath) {
        dialogs_.choosePath = [this](const std::string& field, const std::string& priorPath) {
            platform::FileSystem& files = session_.platform().files;
            const paths::PathStyle style = session_.paths.style;
            PathDialog dialog(files, ui::offeredDrives(files, style), session_.paths.startDirectory,
                              style, priorPath, QString::fromStdString(field), this);
            // exec() returns once the dialog is closed. The path is then read whether the user
            // accepted or cancelled, so the dialog itself decides what a cancel gives back.
            dialog.exec();
            return dialog.chosenPath();
        };
    }
    if (!dialogs_.chooseColour) {
        dialogs_.chooseColour = [this](Category category, const std::string& current) {
            ColourDialog dialog(
                QString::fromUtf8(settings::nameOf(category).data(),
                                  static_cast<qsizetype>(settings::nameOf(category).size())),
                current, this);
            dialog.exec();
            return dialog.chosenColour();
        };
    }
    if (!dialogs_.showAbout) {
        dialogs_.showAbout = [this] {
            AboutDialog about(this);
            about.exec();
        };
    }
    if (!dialogs_.showHelp) {
        // Unlike the other defaults this one does not wait: openHelp() shows a separate window and
        // returns at once.
        dialogs_.showHelp = [this] { openHelp(); };
    }
    if (!dialogs_.chooseOptions) {
        dialogs_.chooseOptions = [this](const settings::Options& current) {
            OptionsDialog dialog(current, this);
            dialog.exec();
            return dialog.chosenOptions();
        };
    }
    if (!dialogs_.showReport) {
        dialogs_.showReport = [this](const ui::RunReport& report) {
            ReportWindow window(report, this);
            window.exec();
        };
    }
}

void MainWindow::buildMenu() {
    QMenuBar* bar = menuBar();
    // The bar is as high as the frame's top in the form, so the central widget begins where the
    // form places the frame.
    bar->setFixedHeight(px(ui::control(kForm, "SSFrame1").top));
    // A flat bar in the window's grey; the style's own item gradients look out of place here.
    bar->setStyleSheet(
        "QMenuBar { background: rgb(192,192,192); border-bottom: 1px solid rgb(128,128,128); }"
        "QMenuBar::item { background: transparent; padding: 2px 6px; }"
        "QMenuBar::item:selected { background: rgb(0,0,128); color: white; }");
    // Adds an action straight to the bar, without a submenu. The name must be one of the rows in
    // kForm.menu, which supplies the caption; the actions appear in the order of the calls below,
    // not in that of the table.
    const auto entry = [&](std::string_view name, auto handler) {
        const auto found = std::find_if(kForm.menu.begin(), kForm.menu.end(),
                                        [&](const ui::MenuEntry& e) { return e.name == name; });
        QAction* action = bar->addAction(qText(found->caption));
        action->setObjectName(qText(found->name));
        connect(action, &QAction::triggered, this, handler);
    };
    entry("About", [this] { dialogs_.showAbout(); });
    entry("Reset", [this] { commands_.defaultSettings(); });
    entry("Clear", [this] { commands_.clearFiles(); });
    entry("Help", [this] {
        session_.playHelpSound();
        dialogs_.showHelp();
    });
    entry("Options", [this] { optionsChosen(); });
}

void MainWindow::buildPathSettings(QWidget* pathPanel) {
    auto* group = makeControl<QGroupBox>(pathPanel, kForm, "PathSettings");
    group->setFont(groupCaptionFont(group->font()));
    // The index i ties things together: pathFields_[i] shows ui::pathShown(held, i) in refresh(),
    // and eventFilter() passes the same index to pathFieldClicked(). pathFields_ must therefore
    // have a slot for each entry of kPathFields, in the same order.
    for (size_t i = 0; i < ui::kPathFields.size(); ++i) {
        const std::string name(ui::kPathFields[i]);
        smallCaption(group, name + "Caption");
        auto* field = makeControl<PathLabel>(group, kForm, name);
        field->setFocusPolicy(Qt::StrongFocus);  // Enter or Space opens its dialog
        QFont plain = font();                    // not the group's bold caption font
        plain.setBold(false);
        field->setFont(plain);
        field->setTextFormat(Qt::PlainText);  // a path is shown as it is saved, never as markup
        field->setFrameStyle(QFrame::Box | QFrame::Plain);
        field->setLineWidth(1);
        field->setIndent(3);
        field->setCursor(Qt::PointingHandCursor);
        paint(field, kPathYellow);
        // The label's clicks and keys go to eventFilter(), which recognises the field by its
        // pointer in pathFields_.
        field->installEventFilter(this);
        pathFields_[i] = field;
    }
}

void MainWindow::buildOptions(QWidget* pathPanel) {
    auto* group = makeControl<QGroupBox>(pathPanel, kForm, "Options");
    group->setFont(groupCaptionFont(group->font()));
    for (const char* caption :
         {"BackgroundCaption", "ColorsCaption", "BreakAreasCaption", "DisplayStyleOnCaption"}) {
        smallCaption(group, caption);
    }

    // The arrays filled here share the index of settings::kCategories, and refresh() relies on
    // that when it copies the held values back.
    for (int i = 0; i < settings::kCategoryCount; ++i) {
        const Category category = settings::kCategories[i];
        // Colour buttons and previews are named by position: i = 2 gives "Button_BackColor(2)" and
        // "PreviewColor(2)". The break boxes below are named by the category's digit instead, so
        // the two need not agree.
        const std::string row = "(" + std::to_string(i) + ")";
        auto* button = makeControl<QPushButton>(group, kForm, "Button_BackColor" + row);
        button->setToolTip("Choose the page colour");
        // The category is captured by value, since the loop's variable is gone by the time of a
        // click.
        connect(button, &QPushButton::clicked, this,
                [this, category] { colourButtonClicked(category); });
        colourButtons_[i] = button;

        auto* preview = makeControl<QFrame>(group, kForm, "PreviewColor" + row);
        preview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        preview->setLineWidth(1);
        paint(preview, kGrey);
        previews_[i] = preview;

        auto* breakBox = makeControl<QCheckBox>(
            group, kForm, "Breakset" + std::string(1, settings::digitOf(category)));
        // clicked carries the state the box has just taken, and comes only from the user, not from
        // refresh().
        connect(breakBox, &QCheckBox::clicked, this, [this, category](bool ticked) {
            changed(session_.breakBoxClicked(category, ticked));
        });
        breakBoxes_[i] = breakBox;
    }
    // Only the categories in kTwoLayoutCategories have an override box. The index j counts within
    // that list, so overrideBoxes_[j] does not belong to the same category as breakBoxes_[j]
    // unless the lists happen to agree there.
    for (size_t j = 0; j < settings::kTwoLayoutCategories.size(); ++j) {
        const Category category = settings::kTwoLayoutCategories[j];
        auto* box = makeControl<QCheckBox>(group, kForm,
                                           "DSet" + std::string(1, settings::digitOf(category)));
        connect(box, &QCheckBox::clicked, this, [this, category](bool ticked) {
            changed(session_.overrideBoxClicked(category, ticked));
        });
        overrideBoxes_[j] = box;
    }
}

void MainWindow::buildRightGroups(QWidget* frame) {
    const auto caption = [&](const char* name) {
        auto* label = makeControl<QLabel>(frame, kForm, name);
        label->setFont(groupCaptionFont(label->font()));
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        return label;
    };
    // A button group is exclusive by default: ticking one button unticks the others. refresh()
    // depends on this and ticks only the chosen one.
    const auto option = [&](QWidget* parent, QButtonGroup* group, const char* name) {
        auto* button = makeControl<QRadioButton>(parent, kForm, name);
        group->addButton(button);
        return button;
    };

    caption("DisplayStyleCaption");
    QFrame* style = panel(frame, "DisplayStyle");
    auto* styles = new QButtonGroup(this);
    // Position 0 stands for DisplayOption::A and position 1 for B, both in the connections below
    // and in refresh().
    displayOptions_ = {option(style, styles, "SSOption1"), option(style, styles, "SSOption2")};
    connect(displayOptions_[0], &QRadioButton::clicked, this,
            [this] { changed(session_.displayOptionClicked(DisplayOption::A)); });
    connect(displayOptions_[1], &QRadioButton::clicked, this,
            [this] { changed(session_.displayOptionClicked(DisplayOption::B)); });

    caption("PageBreaksCaption");
    QFrame* breaks = panel(frame, "PageBreaks");
    auto* pageGroup = new QButtonGroup(this);
    // Names and choices are paired by index, and the length comes from kPageBreaksChoices. A
    // choice added there needs a name here, or its entry would be a null pointer.
    constexpr std::array<const char*, settings::kPageBreaksChoices.size()> kPageNames = {
        "SSOption3", "SSOption4", "SSOption5"};
    for (size_t i = 0; i < pageBreaksOptions_.size(); ++i) {
        pageBreaksOptions_[i] = option(breaks, pageGroup, kPageNames[i]);
        // These options have no handler of their own: the choice is noted, not saved.
        connect(pageBreaksOptions_[i], &QRadioButton::clicked, this,
                [this, choice = settings::kPageBreaksChoices[i].option] {
                    // There is no error code to hand to changed(), and no refresh is needed for
                    // the button, which already shows the click.
                    session_.pageBreaksOptionSelected(choice);
                });
    }

    // A panel whose caption stands right of its check box.
    const auto switchPanel = [&](const char* captionName, const char* panelName,
                                 const char* boxName) {
        caption(captionName);
        QFrame* box = panel(frame, panelName);
        const ui::ControlRow& row = ui::control(kForm, panelName);
        // The frame cannot show its caption, so a label inside it does, at the place
        // ui::frameCaptionPlace() works out from the panel's row.
        auto* text = new QLabel(qText(row.caption), box);
        const ui::TwipsRect at = ui::frameCaptionPlace(row);
        text->setGeometry(twipsRect(at.left, at.top, at.width, at.height));
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The check box is a child of the panel, so its row's left and top count from the panel's
        // corner, not from the window's.
        return makeControl<QCheckBox>(box, kForm, boxName);
    };
    tiling_ = switchPanel("TilingCaption", "TilingPanel", "Checktile");
    connect(tiling_, &QCheckBox::clicked, this,
            [this](bool ticked) { changed(session_.tilingClicked(ticked)); });
    fileClean_ = switchPanel("FileCleanCaption", "FileCleanPanel", "FileClean");
    connect(fileClean_, &QCheckBox::clicked, this,
            [this](bool ticked) { changed(session_.autoCleanClicked(ticked)); });

    label9_ = caption("Label9");
    // A left click on this caption or on the path beside it does the same as the Button_Netpath
    // button. eventFilter() accepts no keys for these two, so the keyboard goes through the
    // button.
    label9_->installEventFilter(this);
    label9_->setCursor(Qt::PointingHandCursor);
    // The browser folder, shown where it is set, after the caption.
    netscapePath_ = makeControl<PathLabel>(frame, kForm, "NetscapePath");
    netscapePath_->setTextFormat(Qt::PlainText);
    makeSmallCaption(netscapePath_);
    netscapePath_->setAlignment(horizontal(ui::control(kForm, "NetscapePath").align) |
                                Qt::AlignBottom);
    netscapePath_->installEventFilter(this);
    netscapePath_->setCursor(Qt::PointingHandCursor);
    QFrame* netscape = panel(frame, "NetScapePanel");
    browser_ = makeControl<QCheckBox>(netscape, kForm, "CheckBrowser");
    connect(browser_, &QCheckBox::clicked, this,
            [this](bool ticked) { changed(session_.launchClicked(ticked)); });
    netPath_ = makeControl<QPushButton>(netscape, kForm, "Button_Netpath");
    connect(netPath_, &QPushButton::clicked, this, &MainWindow::netscapePathClicked);
}

void MainWindow::startUp() {
    // The session's start-up comes first, because the report tested below is what it may have left
    // behind.
    commands_.startUp();
    move(px(kForm.left), px(kForm.top));
    if (!commands_.report().empty()) {
        // Once the window shows: nothing more runs before it does.
        QTimer::singleShot(0, this, [this] { commands_.showReport(); });
    }
}

void MainWindow::showReport(const ui::RunReport& report) {
    dialogs_.showReport(report);
}

// Copies one way only, from session_.held to the controls, and so can be repeated freely. A box
// the user has ticked goes back to its held state here if the session did not take the change.
void MainWindow::refresh() {
    const settings::HeldValues& held = session_.held;
    for (size_t i = 0; i < pathFields_.size(); ++i) {
        pathFields_[i]->setPath(ui::pathShown(held, i), session_.paths.style);
    }
    const std::string netscape = settings::runValue(held.netscapeLine);
    netscapePath_->setPath(netscape, session_.paths.style);
    label9_->setToolTip(QString::fromStdString(ui::netscapeCaptionTip(session_.paths.style)));
    // With no folder held, the tip says what to look for, naming the browser program of the
    // current path style; otherwise it repeats the folder.
    netPath_->setToolTip(
        netscape.empty()
            ? QString("Choose the folder that holds %1")
                  .arg(QString::fromUtf8(paths::browserProgramName(session_.paths.style)))
            : QString::fromStdString(netscape));
    for (int i = 0; i < settings::kCategoryCount; ++i) {
        const Category category = settings::kCategories[i];
        const ui::PreviewColour colour = ui::previewColour(held.categoryColours[category]);
        paint(previews_[i], QColor(colour.red, colour.green, colour.blue));
        setTicked(breakBoxes_[i], held.breakBoxes[category]);
    }
    for (size_t j = 0; j < overrideBoxes_.size(); ++j) {
        setTicked(overrideBoxes_[j], held.overrideBoxes[settings::kTwoLayoutCategories[j]]);
    }
    // Ticking one button is enough, as the group unticks the other. A value other than A selects
    // the second button.
    setTicked(displayOptions_[held.displayOption == DisplayOption::A ? 0 : 1], true);
    // If the held option matches none of the choices, nothing is ticked here and the earlier
    // selection stays.
    for (size_t i = 0; i < pageBreaksOptions_.size(); ++i) {
        if (held.pageBreaksOption == settings::kPageBreaksChoices[i].option) {
            setTicked(pageBreaksOptions_[i], true);
        }
    }
    setTicked(tiling_, held.tilingBox());
    setTicked(fileClean_, held.cleanBox());
    setTicked(browser_, held.browserBox);
    browser_->setEnabled(held.browserBoxEnabled);
    // Qt shows tool tips on disabled widgets too, so the reason can be read while the box is grey.
    // Tip and enabled state are set together, which keeps them in step.
    browser_->setToolTip(
        QString::fromStdString(ui::launchGreyedReason(held, session_.paths.style)));
    create_->setEnabled(held.createEnabled);
    create_->setToolTip(QString::fromStdString(ui::createGreyedReason(held)));
    // While the logo is hidden it receives no presses; a press at its place reaches the frame
    // instead, and eventFilter() sends it to framePressed().
    picture_->setVisible(held.logoVisible());
    update();
}

void MainWindow::pathFieldClicked(size_t field) {
    // The dialog starts from the field's path, and Cancel Entry gives it back.
    const std::string chosen =
        dialogs_.choosePath(ui::pathFieldName(field), ui::pathShown(session_.held, field));
    changed(ui::pathFieldChosen(session_, field, chosen));
}

void MainWindow::netscapePathClicked() {
    // No field holds the Netscape path: Cancel Entry gives nothing back.
    changed(
        session_.netscapePathChosen(dialogs_.choosePath(std::string(ui::kBrowserFolderName), {})));
}

void MainWindow::colourButtonClicked(Category category) {
    // The dialog runs while the arguments are evaluated, so the session is called only after it
    // has closed, and also when the user kept the old colour.
    changed(session_.colourChosen(
        category, dialogs_.chooseColour(category, session_.held.categoryColours[category])));
}

void MainWindow::optionsChosen() {
    // A cancel comes back as an empty optional and is passed on as it is, leaving commands_ to
    // tell it from a choice.
    commands_.optionsChosen(dialogs_.chooseOptions(session_.options.options));
}

void MainWindow::createClicked() {
    commands_.create();
}

void MainWindow::exitClicked() {
    // Set before the rest, so that closeEvent() accepts a close set off by commands_.exit() or by
    // a receiver of exitRequested. It is not reset afterwards.
    exiting_ = true;
    commands_.exit();
    emit exitRequested();
}

void MainWindow::openHelp() {
    // Closing the help window only hides it, so the same one is used again. help_ is a QPointer
    // and turns null if the window is destroyed, in which case a new one is made.
    if (!help_) {
        help_ = new HelpWindow(this);
    }
    help_->open(helpFilePath(QDir::currentPath()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Only Exit ends the program; every other way of closing is refused.
    if (exiting_) {
        event->accept();
    } else {
        event->ignore();
    }
}

// Watches the logo, the frame, the path fields and the two browser folder labels. Returning true
// ends an event here; false lets the watched widget handle it as usual.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && (watched == picture_ || watched == frame_)) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // A press a control passed on to the frame is not a press on the frame.
        if (watched == frame_ && frame_->childAt(press->position().toPoint()) != nullptr) {
            return false;
        }
        const Qt::KeyboardModifiers keys = press->modifiers();
        const bool right = press->button() == Qt::RightButton;
        const bool shift = keys.testFlag(Qt::ShiftModifier);
        const bool control = keys.testFlag(Qt::ControlModifier);
        const bool alt = keys.testFlag(Qt::AltModifier);
        const std::optional<std::error_code> saved =
            watched == picture_ ? session_.logoPressed(right, shift, control, alt)
                                : session_.framePressed(right, shift, control, alt);
        // An empty optional means there is no save to report, and the controls are left alone. A
        // present code goes to changed() even when it stands for success.
        if (saved) {
            changed(*saved);
        }
        // A press on the logo ends here, while one on the frame goes on to its normal handling.
        return watched == picture_;
    }
    // A path field opens its dialog on a click or a key; the browser folder,
    // caption or path, on a click.
    const auto field = std::find(pathFields_.begin(), pathFields_.end(), watched);
    const bool netscape = watched == label9_ || watched == netscapePath_;
    bool activated = false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        activated = field != pathFields_.end() &&
                    (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // The dialog opens on the release, so the mouse button is already up when a modal window
        // takes over.
        activated = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                    (field != pathFields_.end() || netscape);
    }
    if (activated) {
        if (netscape) {
            netscapePathClicked();
        } else {
            // The distance from begin() is the field's index: the fourth label gives 3. Here field
            // cannot be end(), since an activated event that is not for the browser folder came
            // from a path field.
            pathFieldClicked(static_cast<size_t>(field - pathFields_.begin()));
        }
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace orlavin::widgets
