#pragma once
// Window geometry is given in twips; 15 twips make one device-independent pixel.

#include <QRect>
#include <QWidget>

namespace orlavin::widgets {

constexpr int px(int twips) {
    return twips / 15;
}

inline QRect twipsRect(int left, int top, int width, int height) {
    return {px(left), px(top), px(width), px(height)};
}

// A dialog with a fixed single border and a title, without system menu or
// minimise and maximise buttons. The close button is named so that the window
// manager is told which functions the dialog has (naming none allows them
// all); where closing is refused, the dialog refuses it.
inline constexpr Qt::WindowFlags kFixedDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
    Qt::MSWindowsFixedSizeDialogHint;

// Some window managers (openbox) offer every dialog a minimise button whatever
// it asks for; a minimised modal dialog would leave the program blocked with
// nothing on the screen. This brings such a dialog, and the windows under it, back.
void keepUnminimised(QWidget* dialog);

}  // namespace orlavin::widgets
