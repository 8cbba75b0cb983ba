/*
 * Lets the user pick one of seven colours by mouse or keyboard. The panels are plain frames, so
 * the dialog watches their events through its event filter and turns a click or key into choose(),
 * which stores the name and accepts. One index ties a panel to its form control and to its entry
 * in kColourPanels. Leaving without a choice stores the colour passed in, so chosenColour() can be
 * read after either way out.
 */
#include "ui/widgets/colour_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>

#include "ui/logic/colour_panels.h"
#include "ui/widgets/focus_mark.h"
#include "ui/widgets/form_rows.h"

namespace orlavin::widgets {

ColourDialog::ColourDialog(const QString& category, std::string current, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags), current_(std::move(current)) {
    const ui::Form& form = ui::colourForm();
    setUpForm(this, form);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);

    // Beside the panels, where the dialog leaves room.
    auto* forWhat = makeControl<QLabel>(this, form, "ColouredCategory");
    forWhat->setText(forWhat->text().arg(category));
    forWhat->setWordWrap(true);
    forWhat->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A word is never broken: the font is as large as lets the longest fit.
    QFont small = forWhat->font();
    // Tries 10, 9, 8 and 7 pixels and stops at the first size where the widest word fits the
    // label. If none does, 7 stays. The text must already hold the Category's name, since its
    // words are measured too.
    for (int size = 10; size >= 7; --size) {
        small.setPixelSize(size);
        const QFontMetrics metrics(small);
        const QStringList words = forWhat->text().split(' ');
        if (std::all_of(words.begin(), words.end(), [&](const QString& word) {
                return metrics.horizontalAdvance(word) <= forWhat->width();
            })) {
            break;
        }
    }
    forWhat->setFont(small);
    setAccessibleName("Color Selection for " + category);

    // panels_ sets the count, so kColourPanels needs an entry and the form a control for each
    // index from 0 to 6.
    for (size_t i = 0; i < panels_.size(); ++i) {
        const ui::PreviewColour colour = ui::kColourPanels[i].shown;
        auto* panel = makeControl<FocusFrame>(this, form, "SSPanel1(" + std::to_string(i) + ")");
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setLineWidth(2);
        panel->setAutoFillBackground(true);
        QPalette fill = panel->palette();
        fill.setColor(QPalette::Window, QColor(colour.red, colour.green, colour.blue));
        panel->setPalette(fill);
        panel->setCursor(Qt::PointingHandCursor);
        panel->setFocusPolicy(Qt::StrongFocus);  // Tab or the arrows, then Enter or Space
        panel->setToolTip(
            QString::fromUtf8(ui::kColourPanels[i].name.data(),
                              static_cast<qsizetype>(ui::kColourPanels[i].name.size())));
        panel->installEventFilter(this);
        panels_[i] = panel;
    }
    // The keys are handled on the panels, so one must have the focus for the arrows and Enter to
    // work at once.
    panels_.front()->setFocus();
}

void ColourDialog::choose(size_t panel) {
    chosenColour_ = std::string(ui::kColourPanels[panel].name);
    accept();
}

bool ColourDialog::eventFilter(QObject* watched, QEvent* event) {
    const auto found = std::find(panels_.begin(), panels_.end(), watched);
    // Events of a watched object that is not a panel go on to QDialog.
    if (found == panels_.end()) {
        return QDialog::eventFilter(watched, event);
    }
    const size_t panel = static_cast<size_t>(found - panels_.begin());
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        choose(panel);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            // Returning true ends the key press here, so it does not go on to the dialog's own key
            // handling.
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
                choose(panel);
                return true;
            case Qt::Key_Up:
                // Adding the size before taking 1 keeps the unsigned index from wrapping below
                // zero: from panel 0, (0 + 7 - 1) % 7 gives 6. Down from 6 gives 0.
                panels_[(panel + panels_.size() - 1) % panels_.size()]->setFocus();
                return true;
            case Qt::Key_Down:
                panels_[(panel + 1) % panels_.size()]->setFocus();
                return true;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog sends both Escape and the window's close through here.
void ColourDialog::reject() {
    chosenColour_ = current_;
    QDialog::reject();
}

}  // namespace orlavin::widgets
