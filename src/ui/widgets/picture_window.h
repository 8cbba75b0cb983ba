#pragma once
// The windows that cover waiting times: the splash FrmOpen, the busy windows
// Clrfrm and Creatfrm, and Mozi while the browser starts. Each shows one
// picture, has no controls and takes no input.

#include <QWidget>

#include "platform/desktop.h"

namespace orlavin::widgets {

class PictureWindow : public QWidget {
    Q_OBJECT
  public:
    explicit PictureWindow(platform::Picture picture, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap picture_;
};

}  // namespace orlavin::widgets
