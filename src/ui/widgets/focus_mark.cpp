/*
 * Shows where the keyboard focus is in two ways. FocusFrame and PathLabel paint a mark inside
 * their own edge after their normal painting; for other controls one FocusRing per window moves to
 * whichever has the focus. PathLabel also keeps its whole path and shortens it anew for the width
 * at hand.
 */
#include "ui/widgets/focus_mark.h"

#include <QApplication>
#include <QPainter>

#include "ui/logic/path_elision.h"

namespace orlavin::widgets {

void drawFocusMark(QWidget* widget) {
    if (!widget->hasFocus()) {
        return;
    }
    QPainter painter(widget);
    painter.setPen(QPen(kFocusNavy, 2));
    // A line two pixels wide is centred on its path, so an inset of 1 keeps it within the widget;
    // the white line at 2.5 then lies just inside it.
    painter.drawRect(QRectF(widget->rect()).adjusted(1, 1, -1, -1));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(QRectF(widget->rect()).adjusted(2.5, 2.5, -2.5, -2.5));
}

FocusRing::FocusRing(QWidget* window) : QWidget(window), window_(window) {
    setObjectName("FocusRing");
    // The ring lies over the control, so clicks must pass through it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusRing::follow(QWidget* focused) {
    const bool marksItself = qobject_cast<PathLabel*>(focused) != nullptr ||
                             qobject_cast<FocusFrame*>(focused) != nullptr;
    if (!focused || marksItself || focused->window() != window_ || !focused->parentWidget()) {
        hide();
        return;
    }
    // Geometry is relative to the parent, so the ring must share the control's parent. setParent()
    // also hides the ring, which is why show() follows.
    setParent(focused->parentWidget());
    setGeometry(focused->geometry().adjusted(-2, -2, 2, 2));
    raise();
    show();
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(kFocusNavy, 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void FocusFrame::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    drawFocusMark(this);
}

void PathLabel::setPath(const std::string& path, paths::PathStyle style) {
    path_ = path;
    style_ = style;
    setToolTip(QString::fromStdString(path));
    showPath();
}

void PathLabel::showPath() {
    const QFontMetrics metrics = fontMetrics();
    // An unset indent is negative and counts as 0; two more pixels are kept spare.
    const int available = contentsRect().width() - 2 * std::max(indent(), 0) - 2;
    const std::string shown = ui::elidePath(
        path_, available,
        [&](std::string_view text) {
            return metrics.horizontalAdvance(
                QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        },
        style_);
    setText(QString::fromStdString(shown));
}

void PathLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // Shortens from the whole path again, so a wider label gets back what a narrow one left out.
    showPath();
}

void PathLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    drawFocusMark(this);
}

}  // namespace orlavin::widgets
