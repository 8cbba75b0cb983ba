/*
 * Fits text to a control's present width, so the control must have its final size before either
 * function is called.
 */
#include "ui/widgets/fit_text.h"

#include <QAbstractButton>
#include <QLabel>
#include <algorithm>

namespace orlavin::widgets {

namespace {

// A font sized in points reports a pixel size of -1; the widget's font info then gives the size in
// use.
int pixelSizeOf(const QFont& font, const QWidget* widget) {
    return font.pixelSize() > 0 ? font.pixelSize() : widget->fontInfo().pixelSize();
}

}  // namespace

void fitCaption(QAbstractButton* button) {
    QFont font = button->font();
    // The size hint is asked again after each step, as it follows the new font.
    for (int size = pixelSizeOf(font, button);
         button->sizeHint().width() > button->width() && size > kSmallestFont;) {
        font.setPixelSize(--size);
        button->setFont(font);
    }
}

void setFittedText(QLabel* label, const QString& text, int normalPixelSize) {
    QFont font = label->font();
    // An unset indent is -1 and counts as 0: a width of 100 with margin 2 leaves 96.
    const int room =
        label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
    int size = normalPixelSize;
    font.setPixelSize(size);
    while (QFontMetrics(font).horizontalAdvance(text) > room && size > kSmallestFont) {
        font.setPixelSize(--size);
    }
    label->setFont(font);
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, room);
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : text);
}

}  // namespace orlavin::widgets
