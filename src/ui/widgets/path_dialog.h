#pragma once
// The Path Selection dialog: a drive list, the open directory's whole path, the
// directory tree of the open directory, and three buttons, each of which sets
// the chosen path and closes. Escape and the window's close are Cancel entry.

#include <QDialog>
#include <string>

#include "ui/logic/path_dialog_model.h"

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orlavin::widgets {

class PathLabel;

class PathDialog : public QDialog {
    Q_OBJECT
  public:
    PathDialog(platform::FileSystem& files, std::vector<std::string> drives,
               const std::string& startDirectory, paths::PathStyle pathStyle, std::string priorPath,
               const QString& field, QWidget* parent = nullptr);

    const std::string& chosenPath() const { return chosenPath_; }
    const ui::PathDialogModel& model() const { return model_; }

  public slots:
    void reject() override;  // Cancel entry

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showDirectory();
    void driveChosen(int index);
    void entryOpened(QTreeWidgetItem* item);
    void finish(std::string path);

    ui::PathDialogModel model_;
    std::string priorPath_;
    std::string chosenPath_;
    bool finished_ = false;
    QComboBox* drive1_;
    PathLabel* openPath_;
    QTreeWidget* dir1_;
};

}  // namespace orlavin::widgets
