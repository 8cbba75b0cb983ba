#pragma once
// The keyboard focus, clearly seen: on the program's own controls (path
// fields, colour panels) a navy frame with a white line inside, seen on every
// panel colour; around every other control a navy ring.

#include <QFrame>
#include <QLabel>
#include <string>

#include "paths/paths.h"

namespace orlavin::widgets {

inline const QColor kFocusNavy(0, 0, 128);

// Draws the focus mark along the inside of the widget's edge when it has the focus.
void drawFocusMark(QWidget* widget);

// Rings whichever control of `window` has the focus, unless the control
// draws the focus mark itself: the style's own focus is faint on the grey.
class FocusRing : public QWidget {
    Q_OBJECT
  public:
    explicit FocusRing(QWidget* window);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void follow(QWidget* focused);

    QWidget* window_;
};

// A frame that shows the focus mark.
class FocusFrame : public QFrame {
    Q_OBJECT
  public:
    using QFrame::QFrame;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A path shown in one line: shortened in the middle when it is too long,
// whole in the tooltip, and with the focus mark when it takes the focus.
class PathLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    void setPath(const std::string& path, paths::PathStyle style);
    const std::string& path() const { return path_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void showPath();

    std::string path_;
    paths::PathStyle style_ = paths::PathStyle::Posix;
};

}  // namespace orlavin::widgets
