#include "ui/widgets/colour_dialog.h"

#include <QCloseEvent>
#include <QMouseEvent>

#include "ui/logic/colour_panels.h"
#include "ui/widgets/twips.h"

namespace orlavin::widgets {

namespace {
constexpr std::array<int, 7> kPanelTops = {120, 570, 1035, 1500, 1965, 2445, 2925};
}

ColourDialog::ColourDialog(QWidget* parent) : QDialog(parent, kFixedDialogFlags) {
    setUpFixedWindow(this, "FrmColor", "Color Selection", 2085, 2115, 1560, 3420);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);

    for (size_t i = 0; i < panels_.size(); ++i) {
        const ui::PreviewColour colour = ui::kColourPanels[i].shown;
        auto* panel = new QFrame(this);
        panel->setObjectName(QString("SSPanel1(%1)").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setLineWidth(2);
        panel->setAutoFillBackground(true);
        QPalette fill = panel->palette();
        fill.setColor(QPalette::Window, QColor(colour.red, colour.green, colour.blue));
        panel->setPalette(fill);
        panel->setCursor(Qt::PointingHandCursor);
        panel->setToolTip(
            QString::fromUtf8(ui::kColourPanels[i].name.data(),
                              static_cast<qsizetype>(ui::kColourPanels[i].name.size())));
        place(panel, 285, kPanelTops[i], 420, 330);
        panel->installEventFilter(this);
        panels_[i] = panel;
    }
}

bool ColourDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (size_t i = 0; i < panels_.size(); ++i) {
            if (watched == panels_[i]) {
                chosenColour_ = std::string(ui::kColourPanels[i].name);
                accept();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ColourDialog::closeEvent(QCloseEvent* event) {
    if (chosenColour_.empty()) {
        event->ignore();
    }
}

}  // namespace orlavin::widgets
