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
#include "ui/logic/path_dialog_model.h"
#include "ui/widgets/about_dialog.h"
#include "ui/widgets/colour_dialog.h"
#include "ui/widgets/fit_text.h"
#include "ui/widgets/focus_mark.h"
#include "ui/widgets/help_window.h"
#include "ui/widgets/look.h"
#include "ui/widgets/options_dialog.h"
#include "ui/widgets/path_dialog.h"
#include "ui/widgets/program_data.h"
#include "ui/widgets/report_window.h"
#include "ui/widgets/twips.h"

namespace orlavin::widgets {

namespace {

using settings::Category;
using settings::DisplayOption;

constexpr int kMenuHeight = 20;  // px; the window's 6030 twips hold the bar and the frame
constexpr int kFontPixels = 11;  // the window's font
const QColor kPathYellow(255, 255, 192);
const QColor kCaptionBlue(0, 0, 160);

// The control field first, then one field per Category, top to bottom.
struct PathFieldLayout {
    const char* name;
    const char* caption;
    int top;
};
constexpr std::array<PathFieldLayout, 6> kPathFields = {{
    {"text1", "CONTROL MENU", 570},
    {"Text2", "BACKGROUNDS...", 1125},
    {"text3", "BUTTONS...", 1725},
    {"Text4", "BARS...", 2325},
    {"text5", "EXTRA BACKGROUNDS...", 2925},
    {"text6", "ASSORTED IMAGES...", 3540},
}};

// Path field 1 to 5 shows Category 1 to 5.
Category categoryOfField(size_t field) {
    return settings::kCategories[field - 1];
}

const std::string& pathShown(const settings::HeldValues& held, size_t field) {
    return field == 0 ? held.controlPath : held.categoryPaths[categoryOfField(field)];
}
constexpr std::array<int, 5> kOptionRowTops = {1095, 1695, 2295, 2895, 3510};

// The small blue text of the captions.
void makeSmallCaption(QLabel* label) {
    QFont font = label->font();
    font.setPixelSize(9);
    label->setFont(font);
    QPalette blue = label->palette();
    blue.setColor(QPalette::WindowText, kCaptionBlue);
    label->setPalette(blue);
}

QLabel* smallCaption(QWidget* parent, const QString& text, int left, int top, int width, int height,
                     Qt::Alignment align = Qt::AlignLeft | Qt::AlignBottom) {
    auto* label = new QLabel(text, parent);
    makeSmallCaption(label);
    label->setAlignment(align);
    label->setWordWrap(true);
    place(label, left, top, width, height);
    return label;
}

QFrame* panel(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    place(frame, left, top, width, height);
    return frame;
}

void paint(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setTicked(QAbstractButton* box, bool ticked) {
    const QSignalBlocker blocker(box);
    box->setChecked(ticked);
}

}  // namespace

MainWindow::MainWindow(commands::Session& session, Dialogs dialogs, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::FramelessWindowHint),
      session_(session),
      dialogs_(std::move(dialogs)) {
    setObjectName("Form1");
    setWindowTitle("Vantreck's HTML Graphics Viewer");
    setWindowIcon(programPicture("icon.png"));
    setFixedSize(px(8595), px(6030));
    QFont font = this->font();
    font.setPixelSize(kFontPixels);
    setFont(font);
    setPalette(threeDPalette(palette()));
    fillDefaultDialogs();

    buildMenu();

    frame_ = new QFrame;
    frame_->setObjectName("SSFrame1");
    frame_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame_->setLineWidth(1);
    frame_->installEventFilter(this);
    setCentralWidget(frame_);

    picture_ = new QLabel(frame_);
    picture_->setObjectName("Picture1");
    place(picture_, 90, -15, 5205, 585);
    paint(picture_, kGrey);
    picture_->setPixmap(programPicture("logo.png"));
    picture_->setScaledContents(true);
    picture_->installEventFilter(this);

    QFrame* pathPanel = panel(frame_, "SSPanel1", 150, 585, 6450, 4320);
    buildPathSettings(pathPanel);
    buildOptions(pathPanel);
    buildRightGroups(frame_);

    exit_ = new QPushButton("E&XIT", frame_);
    exit_->setObjectName("Button_Exit");
    place(exit_, 225, 5160, 1635, 525);
    connect(exit_, &QPushButton::clicked, this, &MainWindow::exitClicked);

    create_ = new QPushButton("Create HTML Files", frame_);
    create_->setObjectName("Button_Create");
    // It would reach the window's last pixel row: two pixels less, so that its
    // bottom edge and the frame's show.
    place(create_, 2370, 5145, 3855, 585 - 30);
    create_->setFont(groupCaptionFont(create_->font()));
    connect(create_, &QPushButton::clicked, this, &MainWindow::createClicked);

    buildNote();
    chainTabOrder();
    new FocusRing(this);
}

void MainWindow::buildNote() {
    // Beside the logo, where the layout leaves room: seen without the sound.
    note_ = new QLabel(frame_);
    note_->setObjectName("Note");
    note_->setTextFormat(Qt::PlainText);
    note_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = note_->font();
    bold.setBold(true);
    note_->setFont(bold);
    QPalette navy = note_->palette();
    navy.setColor(QPalette::WindowText, kFocusNavy);
    note_->setPalette(navy);
    place(note_, 5400, 45, 3045, 300);
    note_->hide();
    noteTimer_ = new QTimer(this);
    noteTimer_->setSingleShot(true);
    noteTimer_->setInterval(6000);
    connect(noteTimer_, &QTimer::timeout, note_, &QWidget::hide);
}

void MainWindow::showNote(const std::string& text) {
    setFittedText(note_, QString::fromStdString(text), kFontPixels);
    note_->show();
    noteTimer_->start();
}

void MainWindow::chainTabOrder() {
    // Down the path fields, along each Category's row of options, down the
    // right-hand groups, then the two commands.
    std::vector<QWidget*> order(pathFields_.begin(), pathFields_.end());
    for (int i = 0; i < settings::kCategoryCount; ++i) {
        order.push_back(colourButtons_[i]);
        order.push_back(breakBoxes_[i]);
        const Category category = settings::kCategories[i];
        for (size_t j = 0; j < settings::kTwoLayoutCategories.size(); ++j) {
            if (settings::kTwoLayoutCategories[j] == category) {
                order.push_back(overrideBoxes_[j]);
            }
        }
    }
    order.insert(order.end(), displayOptions_.begin(), displayOptions_.end());
    order.insert(order.end(), pageBreaksOptions_.begin(), pageBreaksOptions_.end());
    order.insert(order.end(), {tiling_, fileClean_, browser_, netPath_, create_, exit_});
    for (size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

void MainWindow::fillDefaultDialogs() {
    if (!dialogs_.choosePath) {
        dialogs_.choosePath = [this](const std::string& priorPath) {
            platform::FileSystem& files = session_.platform().files;
            const paths::PathStyle style = session_.paths.style;
            PathDialog dialog(files, ui::offeredDrives(files, style), session_.paths.startDirectory,
                              style, priorPath, this);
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
    bar->setFixedHeight(kMenuHeight);
    // A flat bar in the window's grey; the style's own item gradients look out of place here.
    bar->setStyleSheet(
        "QMenuBar { background: rgb(192,192,192); border-bottom: 1px solid rgb(128,128,128); }"
        "QMenuBar::item { background: transparent; padding: 2px 6px; }"
        "QMenuBar::item:selected { background: rgb(0,0,128); color: white; }");
    const auto entry = [&](const char* name, const QString& caption, auto handler) {
        QAction* action = bar->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
    };
    entry("About", "  &About", [this] { dialogs_.showAbout(); });
    entry("Reset", " &Default Settings", [this] { commands_.defaultSettings(); });
    entry("Clear", " &Clear Files", [this] { commands_.clearFiles(); });
    entry("Help", QString(52, ' ') + "&Help", [this] {
        session_.playHelpSound();
        dialogs_.showHelp();
    });
    // Orlavin's own options, after the four classic entries, so nothing of them moves.
    entry("Options", " &Options", [this] { optionsChosen(); });
}

void MainWindow::buildPathSettings(QWidget* pathPanel) {
    auto* group = new QGroupBox(" Path Settings", pathPanel);
    group->setObjectName("PathSettings");
    group->setFont(groupCaptionFont(group->font()));
    place(group, 150, 195, 3660, 3960);
    for (size_t i = 0; i < kPathFields.size(); ++i) {
        const PathFieldLayout& layout = kPathFields[i];
        smallCaption(group, layout.caption, 105, layout.top - 225, 3465, 210);
        auto* field = new PathLabel(group);
        field->setObjectName(layout.name);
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
        place(field, 105, layout.top, 3465, 285);
        field->installEventFilter(this);
        pathFields_[i] = field;
    }
}

void MainWindow::buildOptions(QWidget* pathPanel) {
    auto* group = new QGroupBox("Options", pathPanel);
    group->setObjectName("Options");
    group->setFont(groupCaptionFont(group->font()));
    place(group, 3900, 195, 2460, 3960);

    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignBottom;
    smallCaption(group, "BACKGROUND", 90, 570, 1080, 210, centred);
    smallCaption(group, "COLORS", 90, 780, 1080, 210, centred);
    smallCaption(group, "BREAK AREAS", 1170, 480, 600, 510, centred);
    smallCaption(group, "DISPLAY STYLE ON", 1770, 480, 660, 510, centred);

    for (int i = 0; i < settings::kCategoryCount; ++i) {
        const Category category = settings::kCategories[i];
        const int top = kOptionRowTops[i];
        auto* button = new QPushButton(group);
        button->setObjectName(QString("Button_BackColor(%1)").arg(i));
        button->setToolTip("Choose the page colour");
        place(button, 120, top, 345, 330);
        connect(button, &QPushButton::clicked, this,
                [this, category] { colourButtonClicked(category); });
        colourButtons_[i] = button;

        auto* preview = new QFrame(group);
        preview->setObjectName(QString("PreviewColor(%1)").arg(i));
        preview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        preview->setLineWidth(1);
        paint(preview, kGrey);
        place(preview, 540, top + 15, 600, 300);
        previews_[i] = preview;

        auto* breakBox = new QCheckBox(group);
        breakBox->setObjectName(QString("Breakset%1").arg(i + 1));
        place(breakBox, 1380, top + 15, 285, 300);
        connect(breakBox, &QCheckBox::clicked, this, [this, category](bool ticked) {
            changed(session_.breakBoxClicked(category, ticked));
        });
        breakBoxes_[i] = breakBox;
    }
    for (size_t j = 0; j < settings::kTwoLayoutCategories.size(); ++j) {
        const Category category = settings::kTwoLayoutCategories[j];
        auto* box = new QCheckBox(group);
        box->setObjectName(QString("DSet%1").arg(settings::digitOf(category)));
        place(box, 2010, kOptionRowTops[settings::indexOf(category)] + 15, 285, 300);
        connect(box, &QCheckBox::clicked, this, [this, category](bool ticked) {
            changed(session_.overrideBoxClicked(category, ticked));
        });
        overrideBoxes_[j] = box;
    }
}

void MainWindow::buildRightGroups(QWidget* frame) {
    constexpr int kLeft = 6720;
    constexpr int kWidth = 1635;
    const auto caption = [&](const char* name, const char* text, int groupTop) {
        auto* label = new QLabel(text, frame);
        label->setObjectName(name);
        label->setFont(groupCaptionFont(label->font()));
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        place(label, kLeft, groupTop - 255, kWidth, 240);
        return label;
    };
    const auto option = [&](QWidget* parent, QButtonGroup* group, const char* name,
                            const char* text, int top) {
        auto* button = new QRadioButton(text, parent);
        button->setObjectName(name);
        place(button, 105, top, kWidth - 180, 270);
        group->addButton(button);
        return button;
    };

    caption("DisplayStyleCaption", "Display Style", 645);
    QFrame* style = panel(frame, "DisplayStyle", kLeft, 645, kWidth, 720);
    auto* styles = new QButtonGroup(this);
    displayOptions_ = {option(style, styles, "SSOption1", " Type  A", 75),
                       option(style, styles, "SSOption2", " Type  B", 375)};
    connect(displayOptions_[0], &QRadioButton::clicked, this,
            [this] { changed(session_.displayOptionClicked(DisplayOption::A)); });
    connect(displayOptions_[1], &QRadioButton::clicked, this,
            [this] { changed(session_.displayOptionClicked(DisplayOption::B)); });

    caption("PageBreaksCaption", "Page Breaks", 1815);
    QFrame* breaks = panel(frame, "PageBreaks", kLeft, 1815, kWidth, 1020);
    auto* pageGroup = new QButtonGroup(this);
    constexpr std::array<const char*, settings::kPageBreaksChoices.size()> kPageNames = {
        "SSOption3", "SSOption4", "SSOption5"};
    for (size_t i = 0; i < pageBreaksOptions_.size(); ++i) {
        const settings::PageBreaksChoice& choice = settings::kPageBreaksChoices[i];
        pageBreaksOptions_[i] =
            option(breaks, pageGroup, kPageNames[i], std::string(choice.caption).c_str(),
                   75 + 300 * static_cast<int>(i));
        // These options have no handler of their own: the choice is noted, not saved.
        connect(pageBreaksOptions_[i], &QRadioButton::clicked, this,
                [this, option = choice.option] { session_.pageBreaksOptionSelected(option); });
    }

    const auto switchPanel = [&](const char* captionName, const char* captionText,
                                 const char* panelName, const char* panelCaption,
                                 const char* boxName, int top) {
        caption(captionName, captionText, top);
        QFrame* box = panel(frame, panelName, kLeft, top, kWidth, 480);
        auto* text = new QLabel(panelCaption, box);
        place(text, 180, 0, kWidth - 210, 450);
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* check = new QCheckBox(box);
        check->setObjectName(boxName);
        place(check, 60, 75, 285, 300);
        return check;
    };
    tiling_ = switchPanel("TilingCaption", "Tiling", "TilingPanel", "      Enable Tiling",
                          "Checktile", 3285);
    connect(tiling_, &QCheckBox::clicked, this,
            [this](bool ticked) { changed(session_.tilingClicked(ticked)); });
    fileClean_ = switchPanel("FileCleanCaption", "File Clean", "FileCleanPanel", "     Auto Clean",
                             "FileClean", 4065);
    connect(fileClean_, &QCheckBox::clicked, this,
            [this](bool ticked) { changed(session_.autoCleanClicked(ticked)); });

    label9_ = caption("Label9", "NetScape", 4890);
    label9_->installEventFilter(this);
    label9_->setCursor(Qt::PointingHandCursor);
    // The browser folder, shown where it is set, after the caption.
    netscapePath_ = new PathLabel(frame);
    netscapePath_->setObjectName("NetscapePath");
    netscapePath_->setTextFormat(Qt::PlainText);
    makeSmallCaption(netscapePath_);
    netscapePath_->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    place(netscapePath_, kLeft + 930, 4635, kWidth - 930, 240);
    netscapePath_->installEventFilter(this);  // it lies over the caption's right part
    netscapePath_->setCursor(Qt::PointingHandCursor);
    QFrame* netscape = panel(frame, "NetScapePanel", kLeft, 4890, kWidth, 720);
    browser_ = new QCheckBox("   Launch", netscape);
    browser_->setObjectName("CheckBrowser");
    place(browser_, 105, 45, kWidth - 180, 285);
    connect(browser_, &QCheckBox::clicked, this,
            [this](bool ticked) { changed(session_.launchClicked(ticked)); });
    netPath_ = new QPushButton("Set Path", netscape);
    netPath_->setObjectName("Button_Netpath");
    place(netPath_, 105, 345, kWidth - 210, 315);
    connect(netPath_, &QPushButton::clicked, this, &MainWindow::netscapePathClicked);
}

void MainWindow::startUp() {
    commands_.startUp();
    move(px(450), px(300));
    if (!commands_.report().empty()) {
        // Once the window shows: nothing more runs before it does.
        QTimer::singleShot(0, this, [this] { commands_.showReport(); });
    }
}

void MainWindow::showReport(const ui::RunReport& report) {
    dialogs_.showReport(report);
}

void MainWindow::refresh() {
    const settings::HeldValues& held = session_.held;
    for (size_t i = 0; i < pathFields_.size(); ++i) {
        pathFields_[i]->setPath(pathShown(held, i), session_.paths.style);
    }
    const std::string netscape = settings::runValue(held.netscapeLine);
    netscapePath_->setPath(netscape, session_.paths.style);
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
    setTicked(displayOptions_[held.displayOption == DisplayOption::A ? 0 : 1], true);
    for (size_t i = 0; i < pageBreaksOptions_.size(); ++i) {
        if (held.pageBreaksOption == settings::kPageBreaksChoices[i].option) {
            setTicked(pageBreaksOptions_[i], true);
        }
    }
    setTicked(tiling_, held.tilingBox());
    setTicked(fileClean_, held.cleanBox());
    setTicked(browser_, held.browserBox);
    browser_->setEnabled(held.browserBoxEnabled);
    browser_->setToolTip(
        QString::fromStdString(ui::launchGreyedReason(held, session_.paths.style)));
    create_->setEnabled(held.createEnabled);
    create_->setToolTip(QString::fromStdString(ui::createGreyedReason(held)));
    picture_->setVisible(held.logoVisible());
    update();
}

void MainWindow::pathFieldClicked(size_t field) {
    // The dialog starts from the field's path, and Cancel Entry gives it back.
    const std::string chosen = dialogs_.choosePath(pathShown(session_.held, field));
    changed(field == 0 ? session_.controlPathChosen(chosen)
                       : session_.categoryPathChosen(categoryOfField(field), chosen));
}

void MainWindow::netscapePathClicked() {
    // No field holds the Netscape path: Cancel Entry gives nothing back.
    changed(session_.netscapePathChosen(dialogs_.choosePath({})));
}

void MainWindow::colourButtonClicked(Category category) {
    changed(session_.colourChosen(
        category, dialogs_.chooseColour(category, session_.held.categoryColours[category])));
}

void MainWindow::optionsChosen() {
    commands_.optionsChosen(dialogs_.chooseOptions(session_.options.options));
}

void MainWindow::createClicked() {
    commands_.create();
}

void MainWindow::exitClicked() {
    exiting_ = true;
    commands_.exit();
    emit exitRequested();
}

void MainWindow::openHelp() {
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
        if (saved) {
            changed(*saved);
        }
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
        activated = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                    (field != pathFields_.end() || netscape);
    }
    if (activated) {
        if (netscape) {
            netscapePathClicked();
        } else {
            pathFieldClicked(static_cast<size_t>(field - pathFields_.begin()));
        }
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace orlavin::widgets
