#pragma once
// The help viewer: shows the help file at its contents and runs beside the
// program. A help file that cannot be read is reported in the viewer itself.

#include <QWidget>

class QTextBrowser;

namespace orlavin::widgets {

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Loads the file and shows it from its first line.
    void open(const QString& path);
    QString text() const;

  private:
    QTextBrowser* browser_;
};

}  // namespace orlavin::widgets
