#pragma once
// The About box: the emblem, the product line with its version, two notice
// lines, a rule and OK. Created afresh at each opening.

#include <QDialog>

namespace orlavin::widgets {

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace orlavin::widgets
