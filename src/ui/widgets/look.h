#pragma once
// The look the main window and its dialogs share: the grey of 3-D controls and
// the bold caption of a group.

#include <QColor>
#include <QFont>
#include <QPalette>

#include "ui/widgets/focus_mark.h"

namespace orlavin::widgets {

inline const QColor kGrey(192, 192, 192);

inline QFont groupCaptionFont(QFont font) {
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

// The grey of the 3-D controls, with bevels and a disabled text that stays readable on it.
inline QPalette threeDPalette(QPalette palette) {
    palette.setColor(QPalette::Window, kGrey);
    palette.setColor(QPalette::Button, kGrey);
    palette.setColor(QPalette::Light, QColor(255, 255, 255));
    palette.setColor(QPalette::Midlight, QColor(224, 224, 224));
    palette.setColor(QPalette::Mid, QColor(160, 160, 160));
    palette.setColor(QPalette::Dark, QColor(128, 128, 128));
    palette.setColor(QPalette::Shadow, QColor(64, 64, 64));
    // The style draws the keyboard focus in this colour, as the menu bar its selection.
    palette.setColor(QPalette::Highlight, kFocusNavy);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Disabled, role, QColor(112, 112, 112));
    }
    return palette;
}

}  // namespace orlavin::widgets
