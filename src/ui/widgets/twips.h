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

// Places a control at left, top, width, height in twips within its parent.
inline void place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(twipsRect(left, top, width, height));
}

// A dialog with a fixed single border and a title, without system menu or
// minimise and maximise buttons.
inline constexpr Qt::WindowFlags kFixedDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

// Names a fixed-size window and puts it at its place on the screen, all in twips.
inline void setUpFixedWindow(QWidget* window, const char* name, const QString& title, int left,
                             int top, int width, int height) {
    window->setObjectName(name);
    window->setWindowTitle(title);
    window->setFixedSize(px(width), px(height));
    window->move(px(left), px(top));
}

}  // namespace orlavin::widgets
