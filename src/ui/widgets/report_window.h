#pragma once
// The window that lists what a command passed over, with a button that copies
// the list; shown when the command ends, and only when it passed something over.

#include <QDialog>

#include "ui/logic/run_report.h"

namespace orlavin::widgets {

class ReportWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ReportWindow(const ui::RunReport& report, QWidget* parent = nullptr);
};

}  // namespace orlavin::widgets
