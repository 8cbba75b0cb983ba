#pragma once
// The main window: a view over the Session. Every click calls the Session and
// then shows the held values again; setting a control from code runs no handler.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "commands/session.h"
#include "ui/logic/run_report.h"
#include "ui/logic/window_commands.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace orlavin::widgets {

class HelpWindow;
class PathLabel;

class MainWindow : public QMainWindow, public ui::CommandView {
    Q_OBJECT
  public:
    // The dialogs the window opens. Each left empty opens the real one; tests put
    // stand-ins here, since a modal dialog would wait for a user.
    struct Dialogs {
        // The field filled, by name, and its path now in; the path chosen out.
        std::function<std::string(const std::string& field, const std::string& priorPath)>
            choosePath;
        // The Category coloured and its colour now in, the colour chosen out.
        std::function<std::string(settings::Category, const std::string& current)> chooseColour;
        std::function<void()> showAbout;
        std::function<void()> showHelp;
        // The options in force in, the choice out; nothing for Cancel.
        std::function<std::optional<settings::Options>(const settings::Options&)> chooseOptions;
        // Shown when a command ends having passed something over.
        std::function<void(const ui::RunReport&)> showReport;
    };

    explicit MainWindow(commands::Session& session, Dialogs dialogs = {},
                        QWidget* parent = nullptr);

    // Start-up: the session's steps, the window placed, the controls filled.
    void startUp();
    // Shows the held values in the controls, running no handler.
    void refresh() override;

  signals:
    // Exit has done its work; the program ends.
    void exitRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenu();
    void buildPathSettings(QWidget* panel);
    void buildOptions(QWidget* panel);
    void buildRightGroups(QWidget* frame);
    void fillDefaultDialogs();

    void pathFieldClicked(size_t field);
    void netscapePathClicked();
    void colourButtonClicked(settings::Category category);
    void createClicked();
    void exitClicked();
    void openHelp();
    void optionsChosen();
    void buildNote();
    // The short note beside the logo, for a few seconds.
    void showNote(const std::string& text) override;
    void showReport(const ui::RunReport& report) override;

    // A handler's save: the values shown again, a failed save reported.
    void changed(std::error_code saved) { commands_.changed(saved); }

    commands::Session& session_;
    Dialogs dialogs_;
    ui::WindowCommands commands_{session_, *this};
    bool exiting_ = false;

    QFrame* frame_ = nullptr;    // SSFrame1
    QLabel* picture_ = nullptr;  // Picture1
    std::array<PathLabel*, 6> pathFields_{};
    std::array<QPushButton*, 5> colourButtons_{};
    std::array<QFrame*, 5> previews_{};
    std::array<QCheckBox*, 5> breakBoxes_{};
    std::array<QCheckBox*, 3> overrideBoxes_{};
    std::array<QRadioButton*, 2> displayOptions_{};
    std::array<QRadioButton*, settings::kPageBreaksChoices.size()> pageBreaksOptions_{};
    QCheckBox* tiling_ = nullptr;
    QCheckBox* fileClean_ = nullptr;
    QCheckBox* browser_ = nullptr;
    QPushButton* netPath_ = nullptr;
    QLabel* label9_ = nullptr;
    PathLabel* netscapePath_ = nullptr;
    QLabel* note_ = nullptr;
    QTimer* noteTimer_ = nullptr;
    QPushButton* create_ = nullptr;
    QPushButton* exit_ = nullptr;
    QPointer<HelpWindow> help_;
};

}  // namespace orlavin::widgets
