// Every caption of the forms fits its control in the font the window gives
// it, at 100% and at 200%: twips follow the screen's DPI, the pixels of a
// place are rounded down and the font is not, so both scales are checked.

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <memory>

#include "support/session_world.h"
#include "ui/logic/forms.h"
#include "ui/widgets/about_dialog.h"
#include "ui/widgets/colour_dialog.h"
#include "ui/widgets/main_window.h"
#include "ui/widgets/options_dialog.h"
#include "ui/widgets/path_dialog.h"
#include "ui/widgets/report_window.h"

using namespace orlavin::widgets;
using orlavin::ui::ControlKind;
using orlavin::ui::ControlRow;
using orlavin::ui::Form;

namespace {

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

// What a caption shows: the access key's ampersand is drawn as an underline.
QString shown(QString caption) {
    caption.replace("&&", QChar(1));
    caption.remove('&');
    caption.replace(QChar(1), '&');
    return caption;
}

QFont scaled(QFont font, int scale) {
    if (font.pixelSize() > 0) {
        font.setPixelSize(font.pixelSize() * scale);
    } else {
        font.setPointSizeF(font.pointSizeF() * scale);
    }
    return font;
}

// One pixel at the given scale for every 15 twips, rounded down.
int pixels(int twips, int scale) {
    return twips * scale / 15;
}

// Why the caption does not fit the row at the scale; empty when it fits.
QString misfit(const ControlRow& row, const QString& caption, const QFont& windowFont,
               const QStyle* style, bool wrapped, int scale) {
    const QFont font = scaled(windowFont, scale);
    const QFontMetrics metrics(font);
    const QString text = shown(caption);
    // A frame's own caption has the place beside the box it holds.
    const orlavin::ui::TwipsRect at = row.kind == ControlKind::Frame
                                          ? orlavin::ui::frameCaptionPlace(row)
                                          : orlavin::ui::TwipsRect{0, 0, row.width, row.height};
    int width = pixels(at.width, scale);
    const int height = pixels(at.height, scale);
    switch (row.kind) {
        case ControlKind::Button:
            width -= 2 * style->pixelMetric(QStyle::PM_ButtonMargin) * scale;
            break;
        case ControlKind::CheckBox:
            width -= (style->pixelMetric(QStyle::PM_IndicatorWidth) +
                      style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing)) *
                     scale;
            break;
        case ControlKind::RadioButton:
            width -= (style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                      style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing)) *
                     scale;
            break;
        case ControlKind::GroupBox:
            // The caption stands in the top edge, inside its corners.
            width -= 2 * 8 * scale;
            break;
        default:
            break;
    }
    const auto where = [&](const char* what, int need, int room) {
        return QString("%1 at %2%: %3 needs %4 px, has %5")
            .arg(qText(row.name))
            .arg(scale * 100)
            .arg(what)
            .arg(need)
            .arg(room);
    };
    if (wrapped) {
        for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
            if (metrics.horizontalAdvance(word) > width) {
                return where("a word", metrics.horizontalAdvance(word), width);
            }
        }
        const int need =
            metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
        return need > height ? where("the lines", need, height) : QString();
    }
    if (metrics.horizontalAdvance(text) > width) {
        return where("the width", metrics.horizontalAdvance(text), width);
    }
    if (row.kind != ControlKind::GroupBox && metrics.height() > height) {
        return where("the height", metrics.height(), height);
    }
    return {};
}

}  // namespace

class FormCaptionsTest : public QObject {
    Q_OBJECT
  private:
    // Checks each captioned row of the form against the window's widget of its
    // name, whose font and text it takes; a row the window lays out itself is
    // checked in the window's font.
    void checkForm(const Form& form, const QWidget& window) {
        for (const ControlRow& row : form.rows) {
            const QWidget* widget = window.findChild<QWidget*>(qText(row.name));
            QString caption = qText(row.caption);
            // A label the window does not make itself wraps, as a static control does.
            bool wrapped = !widget && row.kind == ControlKind::Label;
            if (const auto* label = qobject_cast<const QLabel*>(widget)) {
                caption = label->text();
                wrapped = label->wordWrap();
            } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
                caption = button->text();
            } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
                caption = group->title();
            }
            if (caption.trimmed().isEmpty()) {
                continue;
            }
            const QFont font = widget ? widget->font() : window.font();
            for (int scale : {1, 2}) {
                const QString why = misfit(row, caption, font, window.style(), wrapped, scale);
                QVERIFY2(why.isEmpty(), qPrintable(qText(form.name) + ": " + why));
            }
        }
    }

  private slots:
    void mainWindowCaptionsFit() {
        orlavin::testing::SessionWorld world;
        MainWindow window(world.session, {});
        checkForm(orlavin::ui::mainForm(), window);
    }

    void dialogCaptionsFit() {
        orlavin::testing::SessionWorld world;
        PathDialog path(world.fake.files, {"/"}, world.start.path(),
                        orlavin::paths::PathStyle::Posix, "");
        checkForm(orlavin::ui::pathForm(), path);
        // The longest Category's name.
        ColourDialog colour("Extra Backgrounds", "GRAY");
        checkForm(orlavin::ui::colourForm(), colour);
        AboutDialog about;
        checkForm(orlavin::ui::aboutForm(), about);
        OptionsDialog options{orlavin::settings::Options{}};
        checkForm(orlavin::ui::optionsForm(), options);
        orlavin::ui::RunReport report;
        ReportWindow reportWindow(report);
        checkForm(orlavin::ui::reportForm(), reportWindow);
        QMessageBox box;
        checkForm(orlavin::ui::firstStartForm(), box);
    }
};

QTEST_MAIN(FormCaptionsTest)
#include "form_captions_test.moc"
