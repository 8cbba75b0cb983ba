// The main window as a view: start-up shown in the controls, each control
// wired to its handler and saved, controls set from code running no handler,
// the logo toggle, Default Settings, the close refusal, Exit, and the layout.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <optional>

#include "support/session_world.h"
#include "ui/widgets/main_window.h"

using orlavin::testing::FaultyFileSystem;
using orlavin::testing::fileExists;
using orlavin::testing::Key;
using orlavin::testing::makeDirectory;
using orlavin::testing::readFile;
using orlavin::testing::savedValues;
using orlavin::testing::savedValuesWith;
using orlavin::testing::SessionWorld;
using orlavin::testing::touchFiles;
using orlavin::testing::writeFile;
using orlavin::widgets::MainWindow;

namespace {

// A world, its window, and dialogs that answer at once.
struct Harness {
    // Declared before the window, so it is destroyed after it: members go in reverse order, and
    // the window holds a reference to this world's session and calls lambdas that write to the
    // vectors below.
    SessionWorld world;
    // The path dialog's answer is read when a dialog is asked for, not when the harness is made,
    // so a test can change it between two clicks. An empty string answers as a dialog that left no
    // path.
    std::string pathAnswer = "/art/buttons";
    std::string colourAnswer = "RED";
    std::vector<std::pair<orlavin::settings::Category, std::string>> colourAsked;
    std::vector<std::string> priorPaths;
    std::vector<std::string> pathFieldsAsked;  // the field each path dialog was to fill
    int abouts = 0;
    int helps = 0;
    std::vector<QString> reports;                          // the text of each report window shown
    std::vector<orlavin::settings::Options> optionsShown;  // what each Options dialog began with
    // Empty stands for Cancel, and so it stays unless a test sets a choice.
    std::optional<orlavin::settings::Options> optionsAnswer;
    std::unique_ptr<MainWindow> form;

    // Settings have to be on disk before startUp reads them, so they are written first. With no
    // settings nothing is written, and the window meets a first run.
    explicit Harness(const orlavin::testing::SettingsValues& settings = {}) {
        if (!settings.empty()) {
            world.writeSettings(settings);
        }
        // The lambdas hold the address of this harness, so it must stay where it was made; the
        // tests keep it as a local variable and do not move it. Each lambda notes what it was
        // asked and returns at once, so no modal dialog stops a test.
        MainWindow::Dialogs dialogs;
        dialogs.choosePath = [this](const std::string& field, const std::string& prior) {
            pathFieldsAsked.push_back(field);
            priorPaths.push_back(prior);
            return pathAnswer;
        };
        dialogs.chooseColour = [this](orlavin::settings::Category category,
                                      const std::string& current) {
            colourAsked.emplace_back(category, current);
            return colourAnswer;
        };
        dialogs.showAbout = [this] { ++abouts; };
        dialogs.showHelp = [this] { ++helps; };
        dialogs.chooseOptions = [this](const orlavin::settings::Options& current) {
            optionsShown.push_back(current);
            return optionsAnswer;
        };
        dialogs.showReport = [this](const orlavin::ui::RunReport& report) {
            // The text is kept rather than the report, which is only borrowed for the call; the
            // tests check wording and count the windows by the size of this list.
            reports.push_back(QString::fromStdString(report.text()));
        };
        // The window works on the session of this world, so a test can change held values through
        // h.world.session and see the window follow.
        form = std::make_unique<MainWindow>(world.session, dialogs);
        form->startUp();
        form->show();
        // Later steps send mouse and key events and ask which controls are visible, so the window
        // has to be on the screen first.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // Finds a control by object name and type together. The type matters where a name is used
    // twice: "Options" is both a menu action and a group in the layout, and T picks between them.
    template <typename T>
    T* find(const char* name) const {
        T* child = form->findChild<T*>(name);
        if (!child) {
            // A missing name ends the whole test program. QVERIFY cannot be used here, because it
            // returns without a value and this function has to return a pointer.
            qFatal("no control named %s", name);
        }
        return child;
    }
    // Clicks the middle of the control, which is where mouseClick aims when it gets no point.
    // Asking for a plain QWidget lets the same call serve buttons, check boxes and the labels that
    // act as path fields.
    void click(const char* name) const { QTest::mouseClick(find<QWidget>(name), Qt::LeftButton); }
    QString line(int n) const { return QString::fromStdString(world.settingsLine(n)); }
    // A preview shows its colour as the Window role of its palette, so the colour is read from
    // there and not from drawn pixels.
    QColor fill(const char* name) const {
        return find<QWidget>(name)->palette().color(QPalette::Window);
    }
    // QAbstractButton is the shared base of check boxes and radio buttons, so one helper reads
    // both.
    bool ticked(const char* name) const { return find<QAbstractButton>(name)->isChecked(); }
};

// Settings with a control folder and a Buttons folder of one image under `dir`.
orlavin::testing::SettingsValues settingsWith(const std::string& control,
                                              const std::string& buttons) {
    // A Category's value is its colour name in brackets followed by its folder, so a folder
    // /x/buttons is saved as "[RED]/x/buttons". Backgrounds is emptied so that it adds no pages to
    // the counts the tests compare.
    return savedValuesWith({{Key::ControlDirectory, control},
                            {Key::Backgrounds, ""},
                            {Key::Buttons, "[RED]" + buttons}});
}

// Twips as the layout gives them, in pixels.
QRect twips(int left, int top, int width, int height) {
    // Fifteen twips make one pixel: twips(90, -15, 5205, 585) is the place 6, -1, 347, 39. The
    // division cuts towards zero, which changes nothing as long as the values passed are multiples
    // of 15, as those in the layout table are.
    return {left / 15, top / 15, width / 15, height / 15};
}

}  // namespace

// QTest runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row. Each test makes its own Harness, so
// nothing carries over between tests or rows.
class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void firstRunStartsEmpty() {
        Harness h;
        // The whole list is compared, so a second message at start-up would fail the test as
        // surely as a missing one.
        QCOMPARE(h.world.fake.desktop.messages(), std::vector<std::string>{"Error"});
        QVERIFY(fileExists(h.world.settingsPath()));
        QCOMPARE(h.line(1), QString("Location of Control HTML="));
        for (const char* field : {"text1", "Text2", "text3", "Text4", "text5", "text6"}) {
            QCOMPARE(h.find<QLabel>(field)->text(), QString());
        }
        // With nothing saved, the selected options are Type A and Include All, while the check
        // boxes below start unticked. Default Settings gives a different state, with the break
        // boxes and FileClean ticked.
        QVERIFY(h.ticked("SSOption1"));
        QVERIFY(h.ticked("SSOption3"));
        for (const char* box : {"Breakset1", "Breakset5", "DSet2", "Checktile", "FileClean"}) {
            QVERIFY2(!h.ticked(box), box);
        }
        // Create needs an image folder and Launch a browser folder; a first run has neither.
        QVERIFY(!h.find<QPushButton>("Button_Create")->isEnabled());
        QVERIFY(!h.find<QCheckBox>("CheckBrowser")->isEnabled());
        QVERIFY(!h.find<QLabel>("Picture1")->isVisible());
        QCOMPARE(h.form->pos(), QPoint(30, 20));
    }

    void savedFileIsShown() {
        Harness h(savedValues());
        // The field shows the folder alone; the colour saved in front of it goes to the preview.
        QCOMPARE(h.find<QLabel>("text3")->text(), QString("/art/buttons"));
        QCOMPARE(h.fill("PreviewColor(1)"), QColor(255, 0, 0));
        QCOMPARE(h.fill("PreviewColor(0)"), QColor(0, 0, 255));
        // Light grey is the preview of a Category without a known colour name.
        QCOMPARE(h.fill("PreviewColor(2)"), QColor(192, 192, 192));
        QVERIFY(h.ticked("SSOption4"));
        QVERIFY(h.ticked("SSOption2"));
        // Each digit of a saved line names one box: "Break Areas=35" ticks Breakset3 and Breakset5
        // and leaves the other three clear.
        const std::vector<std::pair<const char*, bool>> boxes = {
            {"Breakset1", false}, {"Breakset2", false}, {"Breakset3", true}, {"Breakset4", false},
            {"Breakset5", true},  {"DSet2", false},     {"DSet3", false},    {"DSet5", true},
            {"Checktile", true},  {"FileClean", false}};
        for (const auto& [box, expected] : boxes) {
            QVERIFY2(h.ticked(box) == expected, box);
        }
        QVERIFY(h.find<QLabel>("Picture1")->isVisible());
        QVERIFY(h.find<QPushButton>("Button_Create")->isEnabled());
        // Start-up may write the file again, so the lines are read back to show that the saved
        // values came through unchanged.
        QCOMPARE(h.line(15), QString("Logo=Y"));
        QCOMPARE(h.line(8), QString("Page Breaks=60"));
    }

    // Each row is a control to click, the settings line it should change, and that line's whole
    // text afterwards.
    void eachControlSavesItsLine_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text1") << "text1" << 1 << "Location of Control HTML=/art/buttons";
        QTest::newRow("Text2") << "Text2" << 2 << "Location of Backgrounds=/art/buttons";
        QTest::newRow("text6") << "text6" << 6 << "Location of Assorted Images=/art/buttons";
        // A colour chosen for a Category without a folder is saved as the brackets alone.
        QTest::newRow("Button_BackColor(2)")
            << "Button_BackColor(2)" << 4 << "Location of Bars=[RED]";
        QTest::newRow("Breakset4") << "Breakset4" << 9 << "Break Areas=4";
        QTest::newRow("DSet3") << "DSet3" << 14 << "Style Override=3";
        QTest::newRow("SSOption2") << "SSOption2" << 7 << "Display Style=B";
        QTest::newRow("Checktile") << "Checktile" << 11 << "Tiling=ON";
        QTest::newRow("FileClean") << "FileClean" << 12 << "Auto Clean=ON";
        // Three controls lead to the same browser folder: the button, the caption and the path
        // shown beside it.
        QTest::newRow("Button_Netpath") << "Button_Netpath" << 10 << "Netscape=/art/buttons";
        QTest::newRow("Label9") << "Label9" << 10 << "Netscape=/art/buttons";
        QTest::newRow("NetscapePath") << "NetscapePath" << 10 << "Netscape=/art/buttons";
    }
    void eachControlSavesItsLine() {
        QFETCH(QString, control);
        QFETCH(int, line);
        QFETCH(QString, expected);
        // A fresh first run for each row means the line holds the one change and nothing else: a
        // click on Breakset4 gives "4", not a digit added to earlier ones.
        Harness h;
        // The bytes made by toUtf8 live until the end of this statement, so the pointer is good
        // for the call but must not be kept in a variable.
        h.click(control.toUtf8().constData());
        QCOMPARE(h.line(line), expected);
    }

    void pathFieldGetsItsCaptionAsPriorPathAndShowsTheChoice() {
        Harness h(savedValues());
        h.pathAnswer = "/art/bars";
        h.click("Text4");
        // The second click answers with the folder Buttons already has, so its field stays as it
        // was and the prior path can be compared with a known value.
        h.pathAnswer = h.world.session.held.categoryPaths[orlavin::settings::Category::Buttons];
        h.click("text3");
        // Compared before the two clicks below, which open path dialogs too and would lengthen the
        // list.
        QCOMPARE(h.priorPaths, (std::vector<std::string>{"", "/art/buttons"}));
        h.click("text1");
        h.click("Label9");
        // The names of the fields are gathered over all four clicks, in the order of the clicks.
        QCOMPARE(h.pathFieldsAsked,
                 (std::vector<std::string>{"Bars", "Buttons", "the control folder",
                                           "the browser folder"}));
        QCOMPARE(h.find<QLabel>("Text4")->text(), QString("/art/bars"));
    }

    void colourButtonPaintsItsPreview() {
        Harness h(savedValues());
        h.colourAnswer = "YELLOW";
        h.click("Button_BackColor(4)");
        QCOMPARE(h.fill("PreviewColor(4)"), QColor(255, 255, 0));
        // The saved Assorted Images had a colour and no folder, so after the change the brackets
        // stand alone.
        QCOMPARE(h.line(6), QString("Location of Assorted Images=[YELLOW]"));
        // The dialog is told which Category it colours, and its colour now.
        using orlavin::settings::Category;
        QCOMPARE(
            h.colourAsked,
            (std::vector<std::pair<Category, std::string>>{{Category::AssortedImages, "GREEN"}}));
    }

    void createFollowsTheCategoryFields() {
        Harness h;
        auto* create = h.find<QPushButton>("Button_Create");
        h.click("text3");
        QVERIFY(create->isEnabled());
        // An empty answer empties the field. Buttons was the one Category with a folder, so Create
        // has nothing left to work on and goes grey again.
        h.pathAnswer = "";
        h.click("text3");
        QVERIFY(!create->isEnabled());
    }

    void pageBreaksOptionWaitsForTheNextSave() {
        Harness h;
        h.click("SSOption5");
        QVERIFY(h.ticked("SSOption5"));
        QCOMPARE(h.line(8), QString("Page Breaks=0"));
        h.click("Checktile");
        QCOMPARE(h.line(8), QString("Page Breaks=90"));
    }

    // Setting a control from code emits signals as a click does, so refresh must keep the handlers
    // from running. The test changes the held values behind the window's back and then looks for
    // traces a handler would leave.
    void controlsSetFromCodeRunNoHandler() {
        Harness h(savedValues());
        // With the file gone, a save by a handler would create it again, and that is what the
        // check after the refresh looks for.
        QVERIFY(std::remove(h.world.settingsPath().c_str()) == 0);
        orlavin::settings::HeldValues& held = h.world.session.held;
        // These values differ from the saved ones, so that refresh has to change the controls;
        // setting a control to the state it already has would prove little.
        held.breakBoxes.fill(true);
        held.overrideBoxes.fill(true);
        held.switches.tiling = "OFF";
        held.switches.autoClean = "ON";
        held.displayOption = orlavin::settings::DisplayOption::A;
        held.pageBreaksOption = orlavin::settings::PageBreaksOption::Ninety;
        h.form->refresh();
        QVERIFY(h.ticked("Breakset1"));
        QVERIFY(h.ticked("DSet2"));
        QVERIFY(h.ticked("SSOption1"));
        QVERIFY(h.ticked("SSOption5"));
        QVERIFY(!h.ticked("Checktile"));
        QVERIFY(!fileExists(h.world.settingsPath()));
        // The boxes are now all ticked, yet the line still names 3 and 5: a break box's handler
        // would have made it anew from the boxes.
        QCOMPARE(held.breakAreasLine, std::string("Break Areas=35"));
    }

    // Only the right button with Shift and no other key acts. The row with Ctrl added shows that
    // the keys are compared exactly, not just tested for Shift.
    void logoToggle_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("keys");
        QTest::addColumn<bool>("acts");
        QTest::newRow("right+shift")
            << Qt::RightButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
        QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers() << false;
        QTest::newRow("left+shift")
            << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
        QTest::newRow("right+ctrl+shift")
            << Qt::RightButton << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier)
            << false;
    }
    void logoToggle() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, keys);
        QFETCH(bool, acts);
        Harness h(savedValues());
        auto* logo = h.find<QLabel>("Picture1");
        QTest::mousePress(logo, button, keys);
        // A press that acts hides the logo, and one that does not leaves it visible, so the
        // expected state is the opposite of "acts".
        QCOMPARE(logo->isVisible(), !acts);
        QCOMPARE(h.line(15), QString(acts ? "Logo=N" : "Logo=Y"));

        // The same press on the frame brings a hidden logo back.
        QTest::mousePress(h.find<QWidget>("SSFrame1"), button, keys, QPoint(3, 200));
        // The press at x = 3 lands on the bare frame, left of SSPanel1, which begins 150 / 15 = 10
        // pixels in. In the rows that do not act the logo was not hidden to begin with, so these
        // two checks hold there as well.
        QVERIFY(logo->isVisible());
        QCOMPARE(h.line(15), QString("Logo=Y"));
    }

    // Qt hands a mouse press that a control ignores on to its parent, so a press on a label or a
    // group can arrive at the frame. The frame must tell such a press from one on itself, or a
    // right click with Shift on a control would bring the logo back.
    void aPressPassedOnByAControlIsNotOnTheFrame() {
        Harness h(savedValues());
        auto* logo = h.find<QLabel>("Picture1");
        QTest::mousePress(logo, Qt::RightButton, Qt::ShiftModifier);
        // The logo has to be hidden first: a press wrongly taken for one on the frame then shows
        // itself by making it visible again.
        QVERIFY(!logo->isVisible());
        for (const char* control : {"Checktile", "Text2", "Button_Exit", "PathSettings"}) {
            QTest::mousePress(h.find<QWidget>(control), Qt::RightButton, Qt::ShiftModifier);
            QVERIFY2(!logo->isVisible(), control);
        }
        QCOMPARE(h.line(15), QString("Logo=N"));
    }

    void defaultSettingsKeepTheNetscapeLine() {
        Harness h(savedValues());
        // Triggering the action runs its handler directly, without the menu bar's layout or the
        // mouse having a part in it.
        h.find<QAction>("Reset")->trigger();
        // The browser folder is the one saved value here that the defaults leave alone.
        QCOMPARE(h.line(10), QString("Netscape=/nowhere"));
        QCOMPARE(h.line(15), QString("Logo=Y"));
        // Defaults tick all five break boxes, hence all five digits, unlike a first run, where
        // none is ticked.
        QCOMPARE(h.line(9), QString("Break Areas=12345"));
        for (const char* box : {"Breakset1", "Breakset2", "Breakset3", "Breakset4", "Breakset5",
                                "FileClean", "SSOption1", "SSOption3"}) {
            QVERIFY2(h.ticked(box), box);
        }
        for (const char* box : {"DSet5", "Checktile", "CheckBrowser"}) {
            QVERIFY2(!h.ticked(box), box);
        }
        QCOMPARE(h.find<QLabel>("text3")->text(), QString());
        QCOMPARE(h.fill("PreviewColor(1)"), QColor(192, 192, 192));
        QVERIFY(!h.find<QPushButton>("Button_Create")->isEnabled());
        QVERIFY(h.find<QLabel>("Picture1")->isVisible());
    }

    void menuAboutAndHelpOpenTheirWindows() {
        Harness h;
        // Start-up may have played sounds of its own; they are dropped so that the list holds what
        // the two menu entries play.
        h.world.fake.sound.played.clear();
        h.find<QAction>("About")->trigger();
        h.find<QAction>("Help")->trigger();
        QCOMPARE(h.abouts, 1);
        QCOMPARE(h.helps, 1);
        // One sound for two entries: the full list is compared, so a second sound from either
        // would fail.
        QCOMPARE(h.world.fake.sound.played,
                 std::vector<std::string>{h.world.windows / "htmlhelp.wav"});
    }

    void optionsEntryOpensTheDialogAndTheChoiceIsSaved_data() {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("mouse") << false;
        QTest::newRow("Alt+O") << true;
    }
    void optionsEntryOpensTheDialogAndTheChoiceIsSaved() {
        QFETCH(bool, byKeyboard);
        Harness h;
        // Alt+O reaches the menu only in an active window, so the keyboard row depends on this
        // wait.
        h.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.form.get()));
        // Differs from the default Options, so that both the session and the file have to change
        // for the checks below to pass.
        const orlavin::settings::Options chosen{{false, {"png", "webp"}},
                                                orlavin::settings::PageStyle::Classic};
        h.optionsAnswer = chosen;
        QMenuBar* bar = h.form->menuBar();
        auto* entry = h.find<QAction>("Options");
        // Wholly on the bar, after Help: not pushed into an overflow menu.
        const QRect place = bar->actionGeometry(entry);
        QVERIFY(bar->rect().contains(place));
        // Compares the edges of the two entries: Options has to start no further left than the
        // last pixel of Help.
        QVERIFY(place.left() >= bar->actionGeometry(h.find<QAction>("Help")).right());

        if (byKeyboard) {
            QTest::keyClick(h.form.get(), Qt::Key_O, Qt::AltModifier);
        } else {
            // The rectangle from actionGeometry is in the menu bar's own coordinates, so the click
            // is sent to the bar and not to the window.
            QTest::mouseClick(bar, Qt::LeftButton, {}, place.center());
        }

        // The inner braces make one default Options, so this asks for exactly one opening, begun
        // with the defaults.
        QCOMPARE(h.optionsShown, std::vector<orlavin::settings::Options>{{}});
        QCOMPARE(h.world.session.options.options, chosen);
        QVERIFY(readFile(h.world.session.paths.optionsFile).find("image types = png webp") !=
                std::string::npos);
        QVERIFY(h.reports.empty());
        // The dialog and the menu entry must not have stretched the window, whose size is fixed by
        // the layout.
        QCOMPARE(h.form->size(), QSize(573, 402));

        // The next opening starts from the choice; Cancel changes nothing.
        h.optionsAnswer.reset();
        entry->trigger();
        // The cancelled dialog still began with the earlier choice, which shows that the window
        // passes on the session's options and not the defaults.
        QCOMPARE(h.optionsShown.back(), chosen);
        QCOMPARE(h.world.session.options.options, chosen);
    }

    void anOptionsSaveThatFailsIsReportedWithTheOptionsFile() {
        Harness h;
        // Replacing the options file is the step that fails, and only for this path, so the
        // settings file can still be saved.
        h.world.fake.files.failPath(FaultyFileSystem::Operation::Replace,
                                    h.world.session.paths.optionsFile,
                                    std::errc::read_only_file_system);
        const orlavin::settings::Options chosen{{false, {"svg"}},
                                                orlavin::settings::PageStyle::Classic};
        h.optionsAnswer = chosen;
        h.find<QAction>("Options")->trigger();
        QCOMPARE(h.reports.size(), size_t(1));
        // The report names the consequence, the step, the file and the system's reason; each part
        // is looked for on its own so that the layout of the text may change.
        for (const char* part : {"Your options hold until Orlavin ends, but 1 step",
                                 "Could not save your options (options.ini)", "options.ini",
                                 "Read-only file system"}) {
            QVERIFY2(h.reports[0].contains(part), qPrintable(h.reports[0]));
        }
        QVERIFY(h.reports[0].contains(QString::fromStdString(h.world.session.paths.optionsFile)));
        // The choice holds in the session although it could not be written, as the report
        // promises.
        QCOMPARE(h.world.session.options.options, chosen);
    }

    void clearFilesDeletesTheListedPages() {
        Harness h;
        const std::string page = h.world.start / "orlavin.htm";
        writeFile(page, "<HTML>\r\n");
        // The history holds one page path per line, ended by CR LF; Clear Files deletes the pages
        // named there.
        writeFile(h.world.historyPath(), page + "\r\n");
        h.find<QAction>("Clear")->trigger();
        QVERIFY(!fileExists(page));
        // The history is emptied along with the pages, so a second Clear Files has nothing to look
        // for.
        QCOMPARE(readFile(h.world.historyPath()), std::string());
    }

    void closeIsRefused() {
        Harness h;
        // close returns false when the window refuses the close event, and the window then stays
        // visible.
        QVERIFY(!h.form->close());
        QVERIFY(h.form->isVisible());
        // The key goes straight to the window and not through the window manager, so this shows
        // what the window itself does with Alt+F4.
        QTest::keyClick(h.form.get(), Qt::Key_F4, Qt::AltModifier);
        QVERIFY(h.form->isVisible());
    }

    void exitSavesCleansUpWhenAskedAndEnds_data() {
        QTest::addColumn<bool>("autoClean");
        QTest::newRow("auto clean") << true;
        QTest::newRow("no auto clean") << false;
    }
    // Exit does three things in one click: it saves what is still waiting, deletes the listed
    // pages if FileClean is ticked, and signals the end.
    void exitSavesCleansUpWhenAskedAndEnds() {
        QFETCH(bool, autoClean);
        Harness h;
        if (autoClean) {
            h.click("FileClean");
        }
        h.click("SSOption5");
        const std::string page = h.world.start / "buttons.htm";
        writeFile(page, "<HTML>\r\n");
        writeFile(h.world.historyPath(), page + "\r\n");
        // The spy must be in place before the click, since it records only signals emitted after
        // it was made. The window asks for the end by signal, so the test program goes on running.
        QSignalSpy ended(h.form.get(), &MainWindow::exitRequested);

        h.click("Button_Exit");

        QCOMPARE(ended.count(), 1);
        QCOMPARE(h.line(8), QString("Page Breaks=90"));
        QCOMPARE(fileExists(page), !autoClean);
        // After Exit the same close that was refused before is accepted; otherwise the window
        // could not be shut at all.
        QVERIFY(h.form->close());
    }

    void aCommandThatPassedSomethingOverIsReported_data() {
        QTest::addColumn<QString>("control");  // under the start folder; "" for none
        QTest::addColumn<bool>("settingsWritable");
        QTest::addColumn<QStringList>("expected");  // in the report; none for no report
        // An empty list of expected parts means that no report window may appear.
        QTest::newRow("clean run") << "web" << true << QStringList();
        QTest::newRow("missing control folder")
            << "gone" << true
            << QStringList{"Create HTML Files finished, but 1 step could not be done",
                           "Could not write the index page (orlavin.htm)", "/gone\n",
                           "the control folder is missing; so no Category is linked from it"};
        QTest::newRow("no control folder")
            << "" << true
            << QStringList{"Could not write the index page", "no control folder chosen"};
        QTest::newRow("unwritable settings folder")
            << "web" << false
            << QStringList{"Could not save your settings", "Read-only file system",
                           "making a new file in this folder"};
    }
    void aCommandThatPassedSomethingOverIsReported() {
        QFETCH(QString, control);
        QFETCH(bool, settingsWritable);
        QFETCH(QStringList, expected);
        Harness h;
        const std::string buttons = h.world.start / "buttons";
        makeDirectory(buttons);
        touchFiles(buttons, {"a.gif"});
        // "web" is made for every row but "gone" never is, so the rows differ only in the control
        // folder they name.
        makeDirectory(h.world.start / "web");
        const std::string controlPath =
            control.isEmpty() ? std::string() : h.world.start / control.toStdString();
        h.world.writeSettings(settingsWith(controlPath, buttons));
        // The harness has already started once without these settings; a second start reads them.
        // Reports from either start are then dropped, so the count below belongs to Create.
        h.form->startUp();
        h.reports.clear();
        // The failure is set up after start-up, which therefore still saves normally.
        if (!settingsWritable) {
            h.world.fake.files.failPath(FaultyFileSystem::Operation::Replace,
                                        h.world.settingsPath(), std::errc::read_only_file_system);
            // The same values with another editor's line ends: Create must write them.
            std::string text = readFile(h.world.settingsPath());
            std::erase(text, '\r');
            writeFile(h.world.settingsPath(), text);
        }

        h.click("Button_Create");

        // However many steps failed, they share one report.
        QCOMPARE(h.reports.size(), size_t(expected.isEmpty() ? 0 : 1));
        // Runs only when parts are expected, and then the comparison above has made sure that
        // there is a report to look into.
        for (const QString& part : expected) {
            QVERIFY2(h.reports.front().contains(part), qPrintable(h.reports.front()));
        }
        // The Category's page lies in the image folder, so it is written even when the control
        // folder or the settings cannot be.
        QVERIFY(fileExists(buttons + "/buttons.htm"));
        auto* note = h.find<QLabel>("Note");
        QVERIFY(note->isVisible());
        // One page for Buttons, and a second, the index, when the control folder exists. The row
        // with the unwritable settings has a control folder, so it counts two pages as well.
        QCOMPARE(note->text(), QString(controlPath.empty() || control == "gone"
                                           ? "Create finished: 1 page written"
                                           : "Create finished: 2 pages written"));
    }

    void aSettingsFolderThatCannotBeMadeIsNamed() {
        Harness h;
        // Below a plain file no folder can be made.
        const std::string blocked = h.world.start / "plain-file";
        writeFile(blocked, "");
        // Changed after the harness started, so the first start had a good folder and the second
        // one meets the blocked one.
        h.world.fake.directories.config = blocked + "/orlavin";
        h.reports.clear();

        h.form->startUp();

        // The report comes from the event loop and not from startUp itself, so the check is
        // repeated while events are handled.
        QTRY_COMPARE(h.reports.size(), size_t(1));  // once the window shows again
        const QString shown = h.reports.front();
        QVERIFY2(shown.contains("Could not save your settings"), qPrintable(shown));
        QVERIFY2(shown.contains("cannot make the settings folder"), qPrintable(shown));
        QVERIFY2(shown.contains(QString::fromStdString(blocked + "/orlavin")), qPrintable(shown));
    }

    void aChangeThatCannotBeSavedIsReportedAndCreateStillUsesIt() {
        Harness h;
        const std::string old = h.world.start / "old";
        const std::string now = h.world.start / "new";
        // Both folders hold an image, so Create could make a page in either; which one gets it
        // shows which setting was used.
        for (const std::string& folder : {old, now}) {
            makeDirectory(folder);
            touchFiles(folder, {"a.gif"});
        }
        h.world.writeSettings(settingsWith("", old));
        h.form->startUp();
        h.reports.clear();
        // Set up after the old folder was loaded, so the file on disk keeps naming "old" while the
        // window moves on to "new".
        h.world.fake.files.failPath(FaultyFileSystem::Operation::Replace, h.world.settingsPath(),
                                    std::errc::read_only_file_system);

        h.pathAnswer = now;
        h.click("text3");
        QCOMPARE(h.reports.size(), size_t(1));
        QVERIFY(h.reports[0].startsWith("Your change shows in the window, but 1 step"));
        QVERIFY(h.reports[0].contains("Could not save your settings"));
        // Named by the folder that blocks the save, not by the file.
        QVERIFY(h.reports[0].contains(QString::fromStdString(h.world.windows.path() + "\n")));
        QCOMPARE(h.find<QLabel>("text3")->text(), QString::fromStdString(now));
        // Told once, not after every change.
        h.click("Checktile");
        h.click("Breakset1");
        QCOMPARE(h.reports.size(), size_t(1));

        h.click("Button_Create");
        // Create works from the values held in memory. Had it read the file again, the page would
        // have landed in the old folder.
        QVERIFY(fileExists(now + "/buttons.htm"));
        QVERIFY(!fileExists(old + "/buttons.htm"));
        // Create reports the failed save anew although the change was already reported, but names
        // it once within its own report.
        QCOMPARE(h.reports.size(), size_t(2));
        QCOMPARE(h.reports[1].count("Could not save your settings"), 1);
    }

    void theOldNetScapeCaptionSaysWhatItMeansToday() {
        Harness h;
        const QString tip = h.find<QLabel>("Label9")->toolTip();
        QVERIFY2(tip.contains("folder of the program that opens pages: xdg-open"), qPrintable(tip));
    }

    // Walks through the reasons one after another: each step removes one cause or brings in
    // another, and the tip has to follow. A control that is enabled has no tip.
    void greyedCreateAndLaunchSayWhyAndWhatToDo() {
        Harness h;
        auto* create = h.find<QPushButton>("Button_Create");
        auto* launch = h.find<QCheckBox>("CheckBrowser");
        QVERIFY(!create->isEnabled());
        QVERIFY2(create->toolTip().contains("until an image folder is chosen"),
                 qPrintable(create->toolTip()));
        QVERIFY(!launch->isEnabled());
        QVERIFY2(launch->toolTip().contains("no NetScape folder is set") &&
                     launch->toolTip().contains("Set Path"),
                 qPrintable(launch->toolTip()));

        h.click("text3");
        QVERIFY(create->isEnabled());
        QCOMPARE(create->toolTip(), QString());
        // Cancel or Trash in the control field's dialog greys it, as its rule orders.
        h.pathAnswer = "";
        h.click("text1");
        // The Buttons folder is still chosen, so the reason for the grey button is now the emptied
        // control field, and the tip has to say that instead.
        QVERIFY(!create->isEnabled());
        QVERIFY2(create->toolTip().contains("CONTROL MENU field was emptied"),
                 qPrintable(create->toolTip()));

        const std::string bin = h.world.start / "bin";
        makeDirectory(bin);
        h.pathAnswer = bin;
        h.click("Button_Netpath");
        // A folder that exists is not enough: Launch waits until the program that opens pages is
        // in it.
        QVERIFY(!launch->isEnabled());
        QVERIFY2(launch->toolTip().contains("xdg-open is not in " + QString::fromStdString(bin)),
                 qPrintable(launch->toolTip()));
        writeFile(bin + "/xdg-open", "");
        // The same folder is chosen again, because choosing it is what makes the window look into
        // it anew. An empty file of the right name is enough here.
        h.click("Button_Netpath");
        QVERIFY(launch->isEnabled());
        QCOMPARE(launch->toolTip(), QString());
    }

    void clearFilesSaysHowManyPagesItRemoved() {
        Harness h;
        auto* note = h.find<QLabel>("Note");
        const std::string page = h.world.start / "orlavin.htm";
        writeFile(page, "<HTML>\r\n");
        writeFile(h.world.historyPath(), page + "\r\n");
        h.find<QAction>("Clear")->trigger();
        QVERIFY(note->isVisible());
        // One page takes the singular; the first run deletes it and empties the history, which
        // leads to the other text on the second run.
        QCOMPARE(note->text(), QString("Clear Files removed 1 page"));
        h.find<QAction>("Clear")->trigger();
        QCOMPARE(note->text(), QString("Clear Files found no page to remove"));
        // Finding nothing to remove is told in the note and is not a failure, so no report window
        // opens.
        QVERIFY(h.reports.empty());
    }

    void theNoteAfterCreateFitsBesideTheLogo() {
        Harness h;
        const std::string backs = h.world.start / "backs";
        makeDirectory(backs);
        std::vector<std::string> images;
        // Enough images to bring the page count to three digits, which makes the note's text
        // longer than in the tests above.
        for (int i = 0; i < 122; ++i) {
            images.push_back("back" + std::to_string(i) + ".gif");
        }
        touchFiles(backs, images);
        makeDirectory(h.world.start / "web");
        // Only Backgrounds keeps a folder among the Categories named here, and tiling is on, so
        // the count comes from the images just made.
        h.world.writeSettings(savedValuesWith({{Key::ControlDirectory, h.world.start / "web"},
                                               {Key::Backgrounds, backs},
                                               {Key::Buttons, ""},
                                               {Key::AssortedImages, ""},
                                               {Key::Tiling, "ON"}}));
        h.form->startUp();
        h.click("Button_Create");
        auto* note = h.find<QLabel>("Note");
        const QString whole = "Create finished: 124 pages written";
        // Either the whole text fits, or it is shortened and the tip carries it whole; the width
        // check below applies to whichever is shown.
        QVERIFY(note->text() == whole || note->toolTip() == whole);
        QVERIFY2(
            note->fontMetrics().horizontalAdvance(note->text()) <= note->contentsRect().width(),
            qPrintable(note->text()));
    }

    void aStartUpThatCannotSaveIsReportedOnceTheWindowShows() {
        Harness h;
        // Holding just its first line, the file has to be written anew at start-up, and so the
        // failing replace is met.
        writeFile(h.world.settingsPath(), "Location of Control HTML=\r\n");  // an older file
        h.world.fake.files.failPath(FaultyFileSystem::Operation::Replace, h.world.settingsPath(),
                                    std::errc::read_only_file_system);
        h.reports.clear();
        h.form->startUp();
        // No events have been handled since startUp returned, so a report here would have been
        // opened from within it.
        QVERIFY(h.reports.empty());  // not before the window shows
        QTRY_COMPARE(h.reports.size(), size_t(1));
        QVERIFY(h.reports[0].startsWith("Orlavin started, but 1 step"));
    }

    // Each row gives the control that opens the dialog, the label that shows the path, and how the
    // shortened text has to begin and end. A path field keeps both ends of the path, the narrower
    // browser label only its tail.
    void aLongPathKeepsItsLastFolderAndShowsWholeAsATip_data() {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("path field") << "text3"
                                    << "text3"
                                    << "/home" << QString::fromUtf8("\u2026/buttons-of-1996");
        // Beside its caption there is room for the end of the last name only.
        QTest::newRow("netscape path") << "Button_Netpath"
                                       << "NetscapePath" << QString::fromUtf8("\u2026") << "1996";
    }
    void aLongPathKeepsItsLastFolderAndShowsWholeAsATip() {
        QFETCH(QString, opener);
        QFETCH(QString, shown);
        QFETCH(QString, start);
        QFETCH(QString, end);
        Harness h;
        const std::string path =
            "/home/ann/a folder with a rather long name/and another one/buttons-of-1996";
        // Too long for either label, so both rows have to shorten it.
        h.pathAnswer = path;
        h.click(opener.toUtf8().constData());
        auto* label = h.find<QLabel>(shown.toUtf8().constData());
        QVERIFY2(label->text().startsWith(start) && label->text().endsWith(end),
                 qPrintable(label->text()));
        // Measured in the label's own font against the room inside its borders, so a text that is
        // shortened but still cut off would fail.
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <=
                label->contentsRect().width());
        QCOMPARE(label->toolTip(), QString::fromStdString(path));

        // A short path then replaces the long one and is shown whole, without a leftover ellipsis.
        h.pathAnswer = "/usr/bin";
        h.click(opener.toUtf8().constData());
        QCOMPARE(label->text(), QString("/usr/bin"));
    }

    void tabVisitsEveryControlInOrder() {
        Harness h;
        h.click("text3");  // Create enabled, so it takes the focus too
        h.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.form.get()));
        // Sets the starting point, so the order does not depend on which control had the focus
        // when the window opened.
        h.find<QWidget>("text1")->setFocus();
        // A group of options takes one stop, at its selected option; the
        // disabled launch box none.
        const QStringList expected = {"text1",
                                      "Text2",
                                      "text3",
                                      "Text4",
                                      "text5",
                                      "text6",
                                      "Button_BackColor(0)",
                                      "Breakset1",
                                      "Button_BackColor(1)",
                                      "Breakset2",
                                      "DSet2",
                                      "Button_BackColor(2)",
                                      "Breakset3",
                                      "DSet3",
                                      "Button_BackColor(3)",
                                      "Breakset4",
                                      "Button_BackColor(4)",
                                      "Breakset5",
                                      "DSet5",
                                      "SSOption1",
                                      "SSOption3",
                                      "Checktile",
                                      "FileClean",
                                      "Button_Netpath",
                                      "Button_Create",
                                      "Button_Exit",
                                      "text1"};
        // The first name is noted before any Tab, so the 27 names take 26 key presses. The last is
        // text1 again, which shows that the order closes into a ring.
        QStringList visited{QApplication::focusWidget()->objectName()};
        // Ends by count and not on reaching text1 again, so a wrong order gives two lists to
        // compare and not an endless loop.
        while (visited.size() < expected.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
    }

    void enterOrSpaceOnAPathFieldOpensItsDialog_data() {
        QTest::addColumn<int>("key");
        // Return and the keypad's Enter are different keys to Qt, so each has its own row.
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void enterOrSpaceOnAPathFieldOpensItsDialog() {
        QFETCH(int, key);
        Harness h;
        auto* field = h.find<QLabel>("Text4");
        // The key is sent to the field itself, so the test does not depend on the focus.
        QTest::keyClick(field, Qt::Key(key));
        QCOMPARE(h.priorPaths.size(), size_t(1));
        QCOMPARE(field->text(), QString("/art/buttons"));
        QCOMPARE(h.line(4), QString("Location of Bars=/art/buttons"));
    }

    void captionsAreAsGiven() {
        Harness h;
        QCOMPARE(h.form->windowTitle(), QString("Vantreck's HTML Graphics Viewer"));
        QVERIFY(h.form->windowFlags().testFlag(Qt::FramelessWindowHint));
        // In menu order. The ampersand marks the access key, and the spaces belong to the
        // captions: the 52 before Help push it and Options to the right on the bar.
        const std::vector<std::pair<const char*, QString>> menu = {
            {"About", "  &About"},
            {"Reset", " &Default Settings"},
            {"Clear", " &Clear Files"},
            {"Help", QString(52, ' ') + "&Help"},
            {"Options", " &Options"}};
        QList<QAction*> order = h.form->menuBar()->actions();
        // Checked before the loop, which uses the positions of the expected entries to index the
        // window's actions.
        QCOMPARE(order.size(), 5);
        for (size_t i = 0; i < menu.size(); ++i) {
            QCOMPARE(order[static_cast<int>(i)]->objectName(), QString(menu[i].first));
            QCOMPARE(order[static_cast<int>(i)]->text(), menu[i].second);
        }
        const std::vector<std::pair<const char*, const char*>> captions = {
            {"SSOption1", " Type  A"},
            {"SSOption2", " Type  B"},
            {"SSOption3", "Include  All"},
            {"SSOption4", "60 per page"},
            {"SSOption5", "90 per page"},
            {"CheckBrowser", "   Launch"},
            {"Button_Netpath", "Set Path"},
            {"Button_Exit", "E&XIT"},
            {"Button_Create", "Create HTML Files"}};
        for (const auto& [name, text] : captions) {
            QCOMPARE(h.find<QAbstractButton>(name)->text(), QString(text));
        }
        QCOMPARE(h.find<QLabel>("Label9")->text(), QString("NetScape"));
    }

    void layoutStandsAtItsPlaces_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("expected");  // within its parent
        // Given in pixels, unlike the rows below. The frame starts under the 20 pixels of the menu
        // bar, and 20 + 382 makes the window's height of 402.
        QTest::newRow("SSFrame1") << "SSFrame1" << QRect(0, 20, 573, 382);
        // The top of -15 twips is one pixel above the parent's edge.
        QTest::newRow("Picture1") << "Picture1" << twips(90, -15, 5205, 585);
        QTest::newRow("SSPanel1") << "SSPanel1" << twips(150, 585, 6450, 4320);
        QTest::newRow("PathSettings") << "PathSettings" << twips(150, 195, 3660, 3960);
        // This is the group of that name and not the menu action; the test looks for a QWidget,
        // which an action is not.
        QTest::newRow("Options") << "Options" << twips(3900, 195, 2460, 3960);
        QTest::newRow("text1") << "text1" << twips(105, 570, 3465, 285);
        QTest::newRow("Text2") << "Text2" << twips(105, 1125, 3465, 285);
        QTest::newRow("text6") << "text6" << twips(105, 3540, 3465, 285);
        QTest::newRow("Button_BackColor(0)") << "Button_BackColor(0)" << twips(120, 1095, 345, 330);
        QTest::newRow("PreviewColor(4)") << "PreviewColor(4)" << twips(540, 3525, 600, 300);
        QTest::newRow("DisplayStyle") << "DisplayStyle" << twips(6720, 645, 1635, 720);
        QTest::newRow("PageBreaks") << "PageBreaks" << twips(6720, 1815, 1635, 1020);
        QTest::newRow("TilingPanel") << "TilingPanel" << twips(6720, 3285, 1635, 480);
        QTest::newRow("FileCleanPanel") << "FileCleanPanel" << twips(6720, 4065, 1635, 480);
        QTest::newRow("NetScapePanel") << "NetScapePanel" << twips(6720, 4890, 1635, 720);
        QTest::newRow("Button_Exit") << "Button_Exit" << twips(225, 5160, 1635, 525);
        // Two pixels short of the window's edge, so that its bottom edge shows.
        QTest::newRow("Button_Create") << "Button_Create" << twips(2370, 5145, 3855, 555);
    }
    void layoutStandsAtItsPlaces() {
        QFETCH(QString, control);
        QFETCH(QRect, expected);
        Harness h;
        // Checked in each row, since the places hold only for a window of this size.
        QCOMPARE(h.form->size(), QSize(573, 402));
        QCOMPARE(h.find<QWidget>(control.toUtf8().constData())->geometry(), expected);
    }
};

// Makes the application object and runs the slots. The moc file has to be included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
