// The dialogs and the small windows: the path dialog's three results and its
// tree, the colour dialog's seven panels, the About box, the picture windows,
// the shipped sounds and the help file.

#include <filesystem>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QTreeWidget>

#include "settings/program_paths.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/logic/about_text.h"
#include "ui/logic/colour_panels.h"
#include "ui/widgets/about_dialog.h"
#include "ui/widgets/colour_dialog.h"
#include "ui/widgets/help_window.h"
#include "ui/widgets/options_dialog.h"
#include "ui/widgets/path_dialog.h"
#include "ui/widgets/program_data.h"
#include "ui/widgets/qt_desktop.h"
#include "ui/widgets/report_window.h"

using orlavin::testing::FaultyFileSystem;
using orlavin::testing::fileExists;
using orlavin::testing::makeDirectory;
using orlavin::testing::readFile;
using orlavin::testing::TempDir;
using orlavin::testing::writeFile;
using namespace orlavin::widgets;

namespace {

// Fields other than the image types keep their defaults, so comparing the result with
// chosenOptions() also shows that the dialog left those alone.
orlavin::settings::Options typesListed(std::vector<std::string> extensions) {
    orlavin::settings::Options options;
    options.imageTypes = {false, std::move(extensions)};
    return options;
}

// An Options dialog shown and active, with what a test needs of it.
struct ShownOptions {
    OptionsDialog dialog;

    // Being exposed would not be enough here: focusWidget() and the keys sent to it need the
    // dialog to be the active window.
    explicit ShownOptions(const orlavin::settings::Options& current) : dialog(current) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }
    template <typename T = QWidget>
    T* find(const QString& name) const {
        // A missing control ends the whole run through qFatal, so callers may use the pointer at
        // once. QVERIFY would not do, because its bare return does not compile in a function that
        // returns a value. Without a template argument the name alone decides, whatever the kind
        // of widget.
        T* child = dialog.findChild<T*>(name);
        if (!child) {
            qFatal("no control named %s", qPrintable(name));
        }
        return child;
    }
    QString focused() const { return QApplication::focusWidget()->objectName(); }
    // Keys go to the focused control and not to the dialog, as a real keyboard sends them. A key
    // the control ignores travels on to its parent, which is how Return and Escape reach the
    // dialog. Some control must hold the focus when this is called.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Tab until the control named gets the focus; false when it never does.
    bool tabTo(const QString& name) const {
        // Forty presses are more than two full rounds, as the longest tab chain tested below has
        // 17 stops. A control that already has the focus costs no press, and one that is disabled
        // is skipped by Tab and gives false.
        for (int i = 0; i < 40 && focused() != name; ++i) {
            key(Qt::Key_Tab);
        }
        return focused() == name;
    }
};

// The two ways out a window manager and the keyboard offer besides the buttons.
void escapeOrCloseRows() {
    // Shared by the _data slots of the path and colour dialogs, whose tests fetch byEscape and
    // hand it to leave().
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Escape") << true;
    QTest::newRow("close") << false;
}

// Leaves a shown dialog in one of the two ways and checks that it is gone. A QVERIFY that fails
// here returns from this helper only; the test is marked as failed, but its next lines still run.
void leave(QDialog& dialog, bool byEscape) {
    if (byEscape) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
    } else {
        QVERIFY(dialog.close());
    }
    QVERIFY(!dialog.isVisible());
}

// A Create that found a page of another's in the way: a long path and a long reason.
orlavin::ui::RunReport pageInTheWay(const std::string& page) {
    orlavin::ui::RunReport report;
    report.start(orlavin::ui::Command::Create);
    report.passedOver({orlavin::generation::Step::CreatePage, page,
                       "a file of this name is already there and was not made by Orlavin; "
                       "remove or rename it, then Create again"});
    return report;
}

}  // namespace

// Each private slot is one test, and a slot ending in _data fills the table from which the test of
// the same name runs once per row. Controls are looked up by object name, so renaming one in a
// dialog breaks the lookups here. Dialogs are built inside each test, and temporary folders keep
// the files of one test from another.
class DialogsTest : public QObject {
    Q_OBJECT
  private slots:
    // The expected column holds a placeholder for the first row because the temporary folder does
    // not exist until the test itself runs. The empty text of the second row is the real expected
    // result, a path taken away, and the third row expects the path the dialog was opened with.
    void pathDialogResults_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("expected");  // "start" stands for the start directory
        QTest::newRow("Set this path") << "Command1"
                                       << "start";
        QTest::newRow("Trash this entry") << "Command2"
                                          << "";
        QTest::newRow("Cancel entry") << "Command3"
                                      << "/art/bars";
    }
    void pathDialogResults() {
        QFETCH(QString, button);
        QFETCH(QString, expected);
        TempDir start;
        FaultyFileSystem files;
        PathDialog dialog(files, {"/"}, start.path(), orlavin::paths::PathStyle::Posix, "/art/bars",
                          "Bars");
        // The title names the field the choice fills.
        QCOMPARE(dialog.windowTitle(), QString("Path Selection for Bars"));
        // The dialog is never shown; the click goes straight to the button. All three buttons end
        // with Accepted, the cancelling one too, so it is chosenPath() and not result() that tells
        // them apart.
        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(QString::fromStdString(dialog.chosenPath()),
                 expected == "start" ? QString::fromStdString(start.path()) : expected);
    }

    void pathDialogOpensAFolderOnDoubleClick() {
        TempDir start;
        makeDirectory(start / "pictures");
        FaultyFileSystem files;
        PathDialog dialog(files, {"/", start.path()}, start.path(),
                          orlavin::paths::PathStyle::Posix, "", "Buttons");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Both roots contain the start folder, "/" as well as the folder itself. The box must show
        // the closer one and not simply the first in the list.
        QCOMPARE(dialog.findChild<QComboBox*>("Drive1")->currentText(),
                 QString::fromStdString(start.path()));
        auto* tree = dialog.findChild<QTreeWidget*>("Dir1");
        // The folder sits below other items, and without the recursive flag only the top level
        // would be searched. Exactly one hit also shows that the folder was not listed twice.
        const QList<QTreeWidgetItem*> found = tree->findItems("pictures", Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        const QRect where = tree->visualItemRect(found.front());
        // Item rectangles are in the coordinates of the viewport, and the viewport is the widget
        // that takes a tree's mouse events, so both the position and the target belong to it. A
        // single click only selects: the open directory stays the start folder until the double
        // click at the same place.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, where.center());
        QCOMPARE(dialog.model().openDirectory(), start.path());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, where.center());
        QCOMPARE(dialog.model().openDirectory(), start / "pictures");

        // The choice is the folder that was opened last, not the one the dialog started with.
        QTest::mouseClick(dialog.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.chosenPath(), start / "pictures");
    }

    void pathDialogEscapeOrCloseIsCancelEntry_data() { escapeOrCloseRows(); }
    void pathDialogEscapeOrCloseIsCancelEntry() {
        QFETCH(bool, byEscape);
        TempDir start;
        FaultyFileSystem files;
        PathDialog dialog(files, {"/"}, start.path(), orlavin::paths::PathStyle::Posix, "/art/bars",
                          "Bars");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Leaving without a button must give back the path passed to the constructor. Were it to
        // give an empty path, Escape would act like "Trash this entry" and wipe the field.
        leave(dialog, byEscape);
        QCOMPARE(dialog.chosenPath(), std::string("/art/bars"));
    }

    void pathDialogShowsWholePathsAndFitsItsCaptions() {
        TempDir start;
        // The names are long and nested on purpose: the whole path is meant to be too wide for the
        // label, and three levels below the temporary folder give the tree several parents to
        // show.
        const std::string deep = start / "My pictures of the summer holidays/fourth of july/sky";
        std::filesystem::create_directories(deep);
        FaultyFileSystem files;
        PathDialog dialog(files, {"/"}, deep, orlavin::paths::PathStyle::Posix, "", "Buttons");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* tree = dialog.findChild<QTreeWidget*>("Dir1");
        // The dialog opens at the deepest folder, so its parents must already be in the tree. Each
        // item shows the folder's bare name and carries the whole path in its tooltip, built up
        // level by level.
        for (const auto& [name, path] : std::vector<std::pair<QString, std::string>>{
                 {"My pictures of the summer holidays",
                  start / "My pictures of the summer holidays"},
                 {"fourth of july", start / "My pictures of the summer holidays/fourth of july"},
                 {"sky", deep}}) {
            const QList<QTreeWidgetItem*> found = tree->findItems(name, Qt::MatchRecursive);
            QCOMPARE(found.size(), 1);
            QCOMPARE(found.front()->toolTip(0), QString::fromStdString(path));
        }
        auto* open = dialog.findChild<QLabel*>("OpenPath");
        QVERIFY(open && open->isVisible());
        QCOMPARE(open->toolTip(), QString::fromStdString(deep));
        // A path too long for the label may lose text, but not at its end, where the open folder's
        // name stands. The width is measured in the label's own font against the room inside its
        // frame, and the tooltip above still holds the path in full.
        QVERIFY(open->text().endsWith("/sky"));
        QVERIFY(open->fontMetrics().horizontalAdvance(open->text()) <=
                open->contentsRect().width());
        for (const char* name : {"Command1", "Command2", "Command3"}) {
            auto* button = dialog.findChild<QPushButton*>(name);
            // sizeHint() is the width the style wants for the caption, so a button narrower than
            // that would cut its text.
            QVERIFY2(button->sizeHint().width() <= button->width(), name);
        }
        // The place is written in units of a fifteenth of a pixel: 135, 3420, 1395 and 300 come to
        // a button at (9, 228) that is 93 wide and 20 high.
        QCOMPARE(dialog.findChild<QPushButton*>("Command2")->geometry(),
                 QRect(135 / 15, 3420 / 15, 1395 / 15, 300 / 15));
    }

    void pathDialogIsUsedWithTheKeyboard() {
        TempDir start;
        makeDirectory(start / "pictures");
        FaultyFileSystem files;
        PathDialog dialog(files, {"/"}, start.path(), orlavin::paths::PathStyle::Posix, "",
                          "Buttons");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* tree = dialog.findChild<QTreeWidget*>("Dir1");
        // The tree has the focus from the start, so the arrows work without a Tab or a click
        // first. One Down moves from the start folder to its only subfolder.
        QCOMPARE(QApplication::focusWidget(), tree);
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(tree->currentItem()->text(0), QString("pictures"));
        // Enter opens the folder, as a double click does, and closes nothing.
        QTest::keyClick(tree, Qt::Key_Return);
        QCOMPARE(dialog.model().openDirectory(), start / "pictures");
        QVERIFY(dialog.isVisible());
        QStringList visited;
        // Three presses leave the tree and end on Command1, the button that sets the path. The
        // order is checked as a whole because the Space that follows relies on it: one stop
        // earlier it would press Command3 and give the old path.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"Command2", "Command3", "Command1"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.chosenPath(), start / "pictures");
    }

    // A positive number of downs means presses of Down and a negative one presses of Up. From the
    // first panel two Downs pass BLUE and stop at GREEN, and one Up wraps round to WHITE. The key
    // is stored as an int and cast back to Qt::Key in the test.
    void colourDialogIsUsedWithTheKeyboard_data() {
        QTest::addColumn<int>("downs");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("first, Return") << 0 << int(Qt::Key_Return) << "BLACK";
        QTest::newRow("third, Space") << 2 << int(Qt::Key_Space) << "GREEN";
        QTest::newRow("round to the last, Enter") << -1 << int(Qt::Key_Enter) << "WHITE";
    }
    void colourDialogIsUsedWithTheKeyboard() {
        QFETCH(int, downs);
        QFETCH(int, key);
        QFETCH(QString, name);
        ColourDialog dialog("Buttons", "RED");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // The focus starts on panel 0, BLACK, although the current colour given is RED. The counts
        // in the table are therefore steps from the first panel and not from the current colour.
        QCOMPARE(QApplication::focusWidget(), dialog.panel(0));
        for (int i = 0; i < std::abs(downs); ++i) {
            QTest::keyClick(QApplication::focusWidget(), downs > 0 ? Qt::Key_Down : Qt::Key_Up);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(QString::fromStdString(dialog.chosenColour()), name);
    }

    void dialogsOfferNoMinimiseAndComeBackFromOne() {
        TempDir start;
        FaultyFileSystem files;
        // Declared before the dialogs so that it is destroyed after them. A QObject deletes the
        // children it still has, which would be wrong for dialogs living on the stack.
        QWidget owner;
        owner.show();
        PathDialog path(files, {"/"}, start.path(), orlavin::paths::PathStyle::Posix, "", "Bars",
                        &owner);
        ColourDialog colour("Bars", "", &owner);
        AboutDialog about(&owner);
        OptionsDialog options(orlavin::settings::Options{}, &owner);
        orlavin::ui::RunReport report;
        report.passedOver(
            {orlavin::generation::Step::ListFolder, "/gone", "No such file or directory"});
        ReportWindow reportWindow(report, &owner);
        for (QDialog* dialog :
             std::initializer_list<QDialog*>{&path, &colour, &about, &options, &reportWindow}) {
            // Without CustomizeWindowHint Qt fills in the usual title bar buttons by itself, so
            // the absence of the other two hints would prove little.
            const Qt::WindowFlags flags = dialog->windowFlags();
            QVERIFY2(flags.testFlag(Qt::CustomizeWindowHint), qPrintable(dialog->objectName()));
            QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
            QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
            // Named, so that the window manager is told of no other function.
            QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
            QCOMPARE(dialog->parentWidget(), &owner);
            // open() makes the dialog modal and returns at once, where exec() would block the
            // test. The minimise then stands for one that comes from the window manager without
            // any button.
            dialog->open();
            QVERIFY(dialog->isModal());
            dialog->showMinimized();
            // The dialog restores itself while events are handled, so the check has to be repeated
            // with the event loop running instead of being made once.
            QTRY_VERIFY2(!dialog->isMinimized() && dialog->isVisible(),
                         qPrintable(dialog->objectName()));
            // A modal dialog left open would block its owner while the next one is tested.
            dialog->hide();
        }
    }

    void optionsDialogIsUsedWithTheKeyboardAlone() {
        ShownOptions shown{orlavin::settings::Options{}};
        QCOMPARE(shown.dialog.windowTitle(), QString("Options"));
        QCOMPARE(shown.focused(), QString("ImageTypesClassic"));
        auto* ico = shown.find<QCheckBox>("Type_ico");
        // With Classic chosen the boxes of the types are disabled, and Tab passes them by. That is
        // why the list is chosen first and only then is tabTo() asked for Type_ico.
        QVERIFY(!ico->isEnabled());
        // The list of types: its option by the arrow, which ticks the suggested types.
        shown.key(Qt::Key_Down);
        QCOMPARE(shown.focused(), QString("ImageTypesList"));
        shown.key(Qt::Key_Space);
        QVERIFY(shown.find<QRadioButton>("ImageTypesList")->isChecked());
        QVERIFY(ico->isEnabled());
        QVERIFY(shown.find<QCheckBox>("Type_webp")->isChecked());
        QVERIFY(shown.tabTo("Type_ico"));
        shown.key(Qt::Key_Space);
        QVERIFY(ico->isChecked());
        // Return is pressed on a check box, which does not use it, so it reaches the dialog and
        // presses the default button.
        shown.key(Qt::Key_Return);

        QCOMPARE(shown.dialog.result(), int(QDialog::Accepted));
        QVERIFY(!shown.dialog.isVisible());
        // Eight of these are the types ticked by choosing the list; ico is the one added by hand.
        QCOMPARE(shown.dialog.chosenOptions(),
                 typesListed({"gif", "jpg", "jpeg", "png", "apng", "webp", "avif", "svg", "ico"}));
    }

    void optionsDialogMnemonicsReachTheOptions() {
        ShownOptions shown{typesListed({"png"})};
        // The focus starts on the option that is in force, here the list, where the test above
        // starts on Classic.
        QCOMPARE(shown.focused(), QString("ImageTypesList"));
        // A mnemonic presses its control after a short flash, hence the waits.
        shown.key(Qt::Key_J, Qt::AltModifier);  // jpg
        QTRY_VERIFY(shown.find<QCheckBox>("Type_jpg")->isChecked());
        shown.key(Qt::Key_N, Qt::AltModifier);  // png: off again
        QTRY_VERIFY(!shown.find<QCheckBox>("Type_png")->isChecked());
        shown.key(Qt::Key_O, Qt::AltModifier);  // OK
        QTRY_VERIFY(!shown.dialog.isVisible());
        // The dialog opened with png alone. Alt+J added jpg and Alt+N took png away, so jpg is
        // what remains, and Alt+O accepted the dialog without a Return.
        QCOMPARE(shown.dialog.chosenOptions(), typesListed({"jpg"}));

        // Each mnemonic stands for one control.
        QSet<QChar> letters;
        for (QAbstractButton* button : shown.dialog.findChildren<QAbstractButton*>()) {
            // The mnemonic is the letter after the "&", compared in lower case because Alt does
            // not tell the cases apart: "C&lassic pages" gives l and "&Modern pages" gives m. A
            // button without a "&" gives -1 and is passed over, as Cancel is, which Escape serves.
            const qsizetype at = button->text().indexOf('&');
            if (at >= 0) {
                const QChar letter = button->text().at(at + 1).toLower();
                QVERIFY2(!letters.contains(letter), qPrintable(button->text()));
                letters.insert(letter);
            }
        }
        QCOMPARE(letters.size(), qsizetype(18));  // the 13 types, the 4 options and OK
    }

    void optionsDialogTabVisitsEveryControl() {
        ShownOptions shown{typesListed({"gif"})};
        QStringList visited{shown.focused()};
        // Seventeen presses make one full round: 13 types, one page style, OK, Cancel and the way
        // back to the start. A new control in the dialog changes this count as well as the
        // expected list.
        for (int i = 0; i < 17; ++i) {
            shown.key(Qt::Key_Tab);
            visited << shown.focused();
        }
        // A group of radio buttons is one stop for Tab, at its checked button, and the arrows move
        // within it. So ImageTypesClassic and the second page style do not appear. The types come
        // from the table of extensions and follow it when it grows.
        QStringList expected{"ImageTypesList"};
        for (const auto& extension : orlavin::settings::kImageExtensions) {
            expected << QString("Type_%1").arg(
                QString::fromUtf8(extension.data(), qsizetype(extension.size())));
        }
        expected << "PageStyle0"
                 << "OptionsOK"
                 << "OptionsCancel"
                 << "ImageTypesList";
        QCOMPARE(visited, expected);
        // The focus is seen: a navy ring around the focused control.
        auto* ring = shown.dialog.findChild<QWidget*>("FocusRing");
        QVERIFY(ring && ring->isVisible());
        // The ring stands two pixels outside the control on each side: a control at (10, 20) of
        // 100 by 16 would get a ring at (8, 18) of 104 by 20. Both rectangles are compared as they
        // stand, so the two widgets have to share a parent's coordinates.
        QCOMPARE(ring->geometry(), shown.find("ImageTypesList")->geometry().adjusted(-2, -2, 2, 2));
    }

    void optionsDialogCancelsWithEscapeAndGivesNothing() {
        ShownOptions shown{typesListed({"gif", "svg"})};
        QVERIFY(shown.tabTo("Type_svg"));
        // A tick is changed before Escape so that there is something to throw away. The empty
        // optional tells the caller that nothing was chosen, which differs from choosing the same
        // options again.
        shown.key(Qt::Key_Space);
        shown.key(Qt::Key_Escape);
        QCOMPARE(shown.dialog.result(), int(QDialog::Rejected));
        QVERIFY(!shown.dialog.isVisible());
        QCOMPARE(shown.dialog.chosenOptions(), std::nullopt);
    }

    void optionsDialogRefusesAListWithNothingTicked() {
        // One type is enough to make the list valid, and a single click then empties it.
        ShownOptions shown{typesListed({"bmp"})};
        auto* ok = shown.find<QPushButton>("OptionsOK");
        auto* reason = shown.find<QLabel>("OptionsRefusal");
        QVERIFY(ok->isEnabled());
        QCOMPARE(reason->text(), QString());
        QTest::mouseClick(shown.find("Type_bmp"), Qt::LeftButton);
        QVERIFY(!ok->isEnabled());
        QCOMPARE(reason->text(), QString("Tick at least one type, or choose Classic."));
        // With OK disabled Return has to do nothing. It must neither close the dialog nor give an
        // empty list of types, and the optional stays empty as long as nothing was accepted.
        shown.key(Qt::Key_Return);
        QVERIFY(shown.dialog.isVisible());
        QCOMPARE(shown.dialog.chosenOptions(), std::nullopt);

        // Classic needs no ticked type, so choosing it lifts the refusal at once and clears the
        // reason. The result equals default Options: the bmp the dialog was opened with does not
        // come along.
        QTest::mouseClick(shown.find("ImageTypesClassic"), Qt::LeftButton);
        QVERIFY(ok->isEnabled());
        QCOMPARE(reason->text(), QString());
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(shown.dialog.chosenOptions(), orlavin::settings::Options{});
    }

    void optionsDialogOffersClassicAndModernPages() {
        ShownOptions shown{orlavin::settings::Options{}};
        // Searching below the PageStyle group keeps the two radio buttons of the image types out
        // of the count. The order found is the order on the page, classic first, which the lines
        // below rely on.
        const QList<QRadioButton*> styles = shown.find("PageStyle")->findChildren<QRadioButton*>();
        QCOMPARE(styles.size(), 2);
        QCOMPARE(styles[0]->text(), QString("C&lassic pages"));
        QCOMPARE(styles[1]->text(), QString("&Modern pages"));
        QVERIFY(styles[0]->isChecked());
        QVERIFY(shown.find<QLabel>("PageStyleNote")->text().contains("classic pages only"));
        QVERIFY(shown.find<QLabel>("ImageTypesNote")->text().contains("left out and reported"));
        QCOMPARE(shown.dialog.size(), QSize(380, 374));
        // On its round box: a radio button takes a click on its box or its text only.
        QTest::mouseClick(styles[1], Qt::LeftButton, {}, QPoint(8, styles[1]->height() / 2));
        QVERIFY(styles[1]->isChecked());
        QTest::mouseClick(shown.find("OptionsOK"), Qt::LeftButton);
        // Starting from the defaults and changing one field makes the comparison show two things:
        // the page style was taken over, and the image types were left as they were.
        orlavin::settings::Options modern;
        modern.pageStyle = orlavin::settings::PageStyle::Modern;
        QCOMPARE(shown.dialog.chosenOptions(), modern);
    }

    void reportWindowListsTheStepsAndCopiesThem() {
        orlavin::ui::RunReport report;
        report.start(orlavin::ui::Command::Create);
        report.passedOver({orlavin::generation::Step::CreatePage, "/art/buttons/buttons.htm",
                           "Permission denied"});
        ReportWindow window(report);
        QCOMPARE(window.windowTitle(), QString("Orlavin"));
        QCOMPARE(window.findChild<QLabel*>("ReportHeading")->text(),
                 QString::fromStdString(report.heading()));
        // The list is read as plain text, so the test holds for the wording and not for how it is
        // marked up. The step appears as a sentence for the user, followed by the path it
        // concerns.
        const QString list = window.findChild<QTextEdit*>("ReportList")->toPlainText();
        QVERIFY(list.contains("Could not create a gallery page"));
        QVERIFY(list.contains("/art/buttons/buttons.htm"));
        // Cleared first, so that text left from before cannot make the comparison pass. What is
        // copied is the report's own text() and not what the list widget shows.
        QApplication::clipboard()->clear();
        QTest::mouseClick(window.findChild<QPushButton*>("CopyReport"), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(report.text()));
        QTest::mouseClick(window.findChild<QPushButton*>("CloseReport"), Qt::LeftButton);
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    void reportWindowWrapsLongLinesAtItsWidth() {
        ReportWindow window(
            pageInTheWay("/home/ann/pictures/a folder of buttons from the old days/buttons.htm"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* list = window.findChild<QTextEdit*>("ReportList");
        // A maximum of 0 means there is nothing to scroll sideways, so no line is wider than the
        // view.
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        int lines = 0;
        // A block is a paragraph, and its layout knows how many lines it takes at the present
        // width. Were nothing wrapped, lines and blocks would be equal in number, so one line more
        // is enough to show a wrap. The window is shown first because the layout depends on its
        // real width.
        for (QTextBlock block = list->document()->begin(); block.isValid(); block = block.next()) {
            lines += block.layout()->lineCount();
        }
        QVERIFY2(lines > list->document()->blockCount(), "no line was wrapped");
        QVERIFY(list->toPlainText().contains("then Create again"));
    }

    void reportWindowKeepsTheIndentAndNeverBreaksAPath() {
        ReportWindow window(
            pageInTheWay("/home/ann/old-pictures/buttons-of-the-old-days/more-buttons/b.htm"));
        window.resize(300, 300);  // narrower than the path
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* list = window.findChild<QTextEdit*>("ReportList");
        QVERIFY(list);
        // Blocks count from 0: the path is the second paragraph and the reason the one after it.
        // Its folder names are joined by hyphens, places where a text layout likes to break, and
        // it is wider than the window, yet it has to stay on one line so that it can be read and
        // copied whole.
        const QTextBlock path = list->document()->findBlockByNumber(1);
        const QTextBlock reason = path.next();
        QVERIFY(path.text().contains("old-pictures"));
        QCOMPARE(path.layout()->lineCount(), 1);
        QVERIFY2(reason.layout()->lineCount() > 1, "the reason was not wrapped");
        const qreal indent = reason.layout()->lineAt(0).cursorToX(4);  // after its four spaces
        for (int i = 1; i < reason.layout()->lineCount(); ++i) {
            // Within the pixel the layout rounds its margin to.
            QVERIFY2(qAbs(reason.layout()->lineAt(i).x() - indent) < 1,
                     qPrintable(QString::number(reason.layout()->lineAt(i).x())));
        }
    }

    // The top column is in fifteenths of a pixel: 120 puts the first panel at 8 and 2925 the last
    // at 195. With a height of 22 that one ends at 217, inside the dialog's 228. The gaps between
    // panels are not all equal, so each row names its own.
    void colourDialogGivesEachPanelsName_data() {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("shown");
        QTest::addColumn<int>("top");
        QTest::newRow("0") << 0 << "BLACK" << QColor(0, 0, 0) << 120;
        QTest::newRow("1") << 1 << "BLUE" << QColor(0, 0, 255) << 570;
        QTest::newRow("2") << 2 << "GREEN" << QColor(0, 255, 0) << 1035;
        QTest::newRow("3") << 3 << "RED" << QColor(255, 0, 0) << 1500;
        QTest::newRow("4") << 4 << "YELLOW" << QColor(255, 255, 0) << 1965;
        QTest::newRow("5") << 5 << "GRAY" << QColor(192, 192, 192) << 2445;
        QTest::newRow("6") << 6 << "WHITE" << QColor(255, 255, 255) << 2925;
    }
    void colourDialogGivesEachPanelsName() {
        QFETCH(int, panel);
        QFETCH(QString, name);
        QFETCH(QColor, shown);
        QFETCH(int, top);
        ColourDialog dialog("Bars", "");
        QCOMPARE(dialog.windowTitle(), QString("Color Selection"));
        QCOMPARE(dialog.size(), QSize(104, 228));
        // The panel's number is part of its object name, as in "SSPanel1(3)" for RED.
        QWidget* target = dialog.findChild<QWidget*>(QString("SSPanel1(%1)").arg(panel));
        QVERIFY(target);
        QCOMPARE(target->geometry(), QRect(19, top / 15, 28, 22));
        // The colour is read from the palette, so the dialog need not be painted or even shown.
        // One click on a panel both chooses and accepts; there is no separate OK step.
        QCOMPARE(target->palette().color(QPalette::Window), shown);
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(QString::fromStdString(dialog.chosenColour()), name);
    }

    void colourDialogNamesItsCategoryAndEscapeKeepsItsColour_data() { escapeOrCloseRows(); }
    void colourDialogNamesItsCategoryAndEscapeKeepsItsColour() {
        QFETCH(bool, byEscape);
        // The category has two words on purpose, for the checks of wrapping below, and the colour
        // given is the one that has to come back when no panel is chosen.
        ColourDialog dialog("Extra Backgrounds", "YELLOW");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* named = dialog.findChild<QLabel*>("ColouredCategory");
        QVERIFY(named && named->isVisible());
        QVERIFY(named->text().contains("Extra Backgrounds"));
        // Beside the panels, each word whole within the dialog.
        QVERIFY(named->geometry().left() >= dialog.panel(0)->geometry().right());
        QVERIFY(dialog.rect().contains(named->geometry()));
        // A label wraps between words, so one word wider than the label would be cut off. Checking
        // the words singly covers the width, and heightForWidth() below then checks that the
        // wrapped lines together fit the height.
        for (const QString& word : named->text().split(' ')) {
            QVERIFY2(named->fontMetrics().horizontalAdvance(word) <= named->width(),
                     qPrintable(word));
        }
        QVERIFY(named->heightForWidth(named->width()) <= named->height());

        leave(dialog, byEscape);
        QCOMPARE(dialog.chosenColour(), std::string("YELLOW"));
    }

    void aboutBoxShowsTheVersionAtItsPlaceEachTime() {
        // A second box is built after the first was closed, because the place must be the same
        // each time and not move on with each opening. The position is already set by the
        // constructor; the box is not shown before it is read.
        for (int opening = 0; opening < 2; ++opening) {
            AboutDialog about;
            QCOMPARE(about.findChild<QLabel*>("Label1")->text(), QString("Orlavin 2. 0"));
            QCOMPARE(about.pos(), QPoint(178, 128));
            QCOMPARE(about.width(), 270);
            // A null pixmap would mean that the picture was not found or could not be decoded; the
            // label itself would still be there.
            QVERIFY(!about.findChild<QLabel*>("Image1")->pixmap().isNull());
            auto* ok = about.findChild<QPushButton*>("ButtonOK");
            QCOMPARE(ok->text(), QString("&OK"));
            QCOMPARE(ok->geometry(), QRect(197, 217, 58, 19));
            QTest::mouseClick(ok, Qt::LeftButton);
            QCOMPARE(about.result(), int(QDialog::Accepted));
        }
    }

    void pictureWindowsComeAndGo_data() {
        QTest::addColumn<orlavin::platform::Picture>("picture");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("splash") << orlavin::platform::Picture::Splash << "FrmOpen"
                                << QSize(322, 167);
        QTest::newRow("browser") << orlavin::platform::Picture::Browser << "Mozi"
                                 << QSize(468, 131);
        QTest::newRow("clearing") << orlavin::platform::Picture::Clearing << "Clrfrm"
                                  << QSize(272, 109);
        QTest::newRow("creating") << orlavin::platform::Picture::Creating << "Creatfrm"
                                  << QSize(272, 109);
    }
    // Shows a picture through the desktop object, as the program does, and then looks for its
    // window from outside.
    void pictureWindowsComeAndGo() {
        QFETCH(orlavin::platform::Picture, picture);
        QFETCH(QString, name);
        QFETCH(QSize, size);
        // Searches the application's top-level windows by object name and counts the visible ones
        // only. After closePicture() a window may be hidden or deleted; either counts as gone.
        const auto shownNamed = [&] {
            QList<QWidget*> found;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() == name && window->isVisible()) {
                    found.push_back(window);
                }
            }
            return found;
        };
        QtDesktop desktop;
        desktop.showPicture(picture);
        const QList<QWidget*> shown = shownNamed();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.front()->windowTitle(), QString("Loading...."));
        QCOMPARE(shown.front()->size(), size);
        const Qt::WindowFlags flags = shown.front()->windowFlags();
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        // A frameless window has no title bar, so the rule about its close button and the minimise
        // are tried only on windows that have a frame.
        if (!flags.testFlag(Qt::FramelessWindowHint)) {
            QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));  // else the hints allow all
            shown.front()->showMinimized();
            QTRY_VERIFY(!shown.front()->isMinimized());
        }
        desktop.closePicture(picture);
        QCOMPARE(shownNamed().size(), 0);
    }

    void theFirstStartBoxComesBackFromAMinimiseWithTheSplash() {
        QtDesktop desktop;
        desktop.showPicture(orlavin::platform::Picture::Splash);
        // Both flags start at the value that fails. If the timer's function never runs, or stops
        // at one of its own checks, the QVERIFY lines after showMessage() catch it.
        bool offered = true;
        bool back = false;
        // showMessage() does not return until the box is closed, so what is done to the box has to
        // be queued beforehand. A timer of 0 fires as soon as the box runs its own event loop,
        // when the box is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            offered = box->windowFlags().testFlag(Qt::WindowMinimizeButtonHint);
            // The box has the splash as its parent, and both are minimised, as when a desktop puts
            // away a whole group of windows. Both must come back, or the program would wait on a
            // box nobody can see.
            QWidget* splash = box->parentWidget();
            splash->showMinimized();
            box->showMinimized();
            QTRY_VERIFY(!box->isMinimized() && !splash->isMinimized() && box->isVisible());
            back = true;
            // Closes the box, which lets showMessage() return to the test.
            box->accept();
        });
        desktop.showMessage("Error", orlavin::platform::MessageKind::FirstStart);
        QVERIFY(!offered);
        QVERIFY(back);
        desktop.closePicture(orlavin::platform::Picture::Splash);
    }

    void helpComesBackFromAMinimise() {
        HelpWindow help;
        help.open(":/orlavin.hlp");
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        help.showMinimized();
        // Unlike the dialogs, the help window may stay minimised; it is opening help again that
        // must bring it back. The check after it is made at once, without waiting, so open() has
        // to restore the window itself.
        QVERIFY(help.isMinimized());
        help.open(":/orlavin.hlp");
        QVERIFY(!help.isMinimized());
        QVERIFY(help.isVisible());
    }

    void messageBoxBearsTheNameAndStandsOverTheSplash_data() {
        QTest::addColumn<orlavin::platform::MessageKind>("kind");
        QTest::addColumn<bool>("explained");
        QTest::newRow("first start") << orlavin::platform::MessageKind::FirstStart << true;
        QTest::newRow("plain") << orlavin::platform::MessageKind::Plain << false;
    }
    void messageBoxBearsTheNameAndStandsOverTheSplash() {
        QFETCH(orlavin::platform::MessageKind, kind);
        QFETCH(bool, explained);
        QtDesktop desktop;
        desktop.showPicture(orlavin::platform::Picture::Splash);
        // The box may not outlive showMessage(), so the timer's function copies what it sees into
        // these. The comparisons come after the call, where a failure returns from the test and
        // not just from the lambda.
        QString title, text, note, over;
        bool icon = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            note = box->informativeText();
            // A box without a parent gives an empty name, which then fails against "FrmOpen"
            // instead of crashing here.
            over = box->parentWidget() ? box->parentWidget()->objectName() : QString();
            icon = !box->iconPixmap().isNull();
            box->accept();
        });
        desktop.showMessage("Error", kind);
        QCOMPARE(title, QString("Orlavin"));
        QCOMPARE(text, QString("Error"));
        QCOMPARE(over, QString("FrmOpen"));
        QVERIFY(icon);
        // Said before the file is written: what will be made, not what has been.
        QCOMPARE(note.contains("first start") && note.contains("new settings file is made when "
                                                               "you click OK"),
                 explained);
        desktop.closePicture(orlavin::platform::Picture::Splash);
    }

    void missingSoundsAreInstalledAndOwnSoundsKept() {
        TempDir settings;
        // Stands for a sound the user has put in place of the shipped one. Installing must fill
        // the gaps around it and leave its bytes as they are.
        writeFile(settings / "vkstart.wav", "mine");
        installMissingSounds(QString::fromStdString(settings.path()));
        QCOMPARE(readFile(settings / "vkstart.wav"), std::string("mine"));
        using orlavin::settings::Sound;
        for (Sound sound : {Sound::Help, Sound::Completion, Sound::Finish}) {
            const std::string path = settings / orlavin::settings::soundFileName(sound);
            QVERIFY2(fileExists(path), path.c_str());
            // A WAV file begins with the four letters RIFF, so this shows that real sound data
            // arrived and not an empty file.
            QCOMPARE(readFile(path).substr(0, 4), std::string("RIFF"));
            // A file that QFile copies out of the program's resources starts out read-only, and a
            // user could then not replace it with a sound of their own.
            QVERIFY(QFileInfo(QString::fromStdString(path)).isWritable());
        }
    }

    void soundsGoIntoASettingsFolderNotYetMade() {
        TempDir home;
        // Neither "config" nor the folder in it exists, so the parents have to be made as well.
        const std::string folder = home / "config/orlavin";
        installMissingSounds(QString::fromStdString(folder));
        QVERIFY(fileExists(folder + "/vkstart.wav"));
    }

    void helpFileIsFoundInTheCurrentDirectoryFirst() {
        TempDir here;
        const QString dir = QString::fromStdString(here.path());
        // With no file in the folder the answer is the help built into the program, which the ":/"
        // prefix of Qt's resources marks. The same call gives the local file once it is written,
        // so the folder is looked at anew each time.
        QCOMPARE(helpFilePath(dir), QString(":/orlavin.hlp"));
        writeFile(here / "orlavin.hlp", "<p>local help</p>");
        QCOMPARE(helpFilePath(dir), QDir(dir).filePath("orlavin.hlp"));

        HelpWindow help;
        help.open(helpFilePath(dir));
        QCOMPARE(help.text(), QString("local help"));
        // The same window is used again on purpose: a file that cannot be read must replace the
        // page shown before with a message, and not leave the old text standing.
        help.open(QDir(dir).filePath("absent.hlp"));
        QVERIFY(help.text().contains("cannot be read"));
    }

    void anInstalledDataFileComesBeforeTheProgramsOwn() {
        TempDir prefix;
        // The folder of the programs is only a path here and is never made. The data folder is
        // worked out from it, so an installation moved to another prefix still finds its files.
        const QString bin = QString::fromStdString(prefix / ORLAVIN_INSTALL_BINDIR);
        const std::string data = prefix / ORLAVIN_INSTALL_DATADIR "/orlavin";
        QCOMPARE(installedDataDirectory(bin), QString::fromStdString(data));

        makeDirectory(data + "/sounds");
        writeFile(data + "/orlavin.hlp", "<p>installed help</p>");
        writeFile(data + "/sounds/vkstart.wav", "installed");
        QCOMPARE(programDataFile("orlavin.hlp", bin),
                 QString::fromStdString(data + "/orlavin.hlp"));
        QCOMPARE(programDataFile("sounds/vkstart.wav", bin),
                 QString::fromStdString(data + "/sounds/vkstart.wav"));
        // The choice is made for each file by itself. This sound is missing from the installed
        // folder, so it comes from the resources although its neighbour was found there.
        QCOMPARE(programDataFile("sounds/vkfinish.wav", bin), QString(":/sounds/vkfinish.wav"));
    }

    void shippedHelpCoversTheControlsFilesAndBatchCommand() {
        HelpWindow help;
        help.open(":/orlavin.hlp");
        const QString text = help.text();
        // Each phrase must stand in the help text exactly as written, capitals included. Many are
        // captions and file names a user meets elsewhere in the program, so changing one of those
        // means changing the help and this list too.
        for (const char* needle : {"CONTROL MENU",
                                   "BREAK AREAS",
                                   "DISPLAY STYLE ON",
                                   "Page Breaks",
                                   "Enable Tiling",
                                   "Auto Clean",
                                   "Set Path",
                                   "Create HTML Files",
                                   "Default Settings",
                                   "Clear Files",
                                   "orlavin.ini",
                                   "orlavin.hst",
                                   "orlavin.htm",
                                   "vkstart.wav",
                                   "htmlwork",
                                   "orlavin-batch create",
                                   "orlavin-batch clear",
                                   "first start",
                                   "control folder",
                                   "Copy the list",
                                   "enables it on its own",
                                   "Tab",
                                   "options.ini",
                                   "These types",
                                   "Page style",
                                   "left out and reported",
                                   "A greyed Create HTML Files says why",
                                   "Launch is greyed",
                                   "naming the folder that blocks the save"}) {
            QVERIFY2(text.contains(needle), needle);
        }
    }
};

// Supplies main() with a QApplication, which widgets need before the first is made, and runs the
// slots of the class. The .moc file included below holds the code generated for Q_OBJECT; a class
// defined in a .cpp file needs it here, or the program does not link.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
