#pragma once
// The Colour Selection dialog: seven coloured panels; a click on one gives its
// colour name and closes the dialog. There is no other way out.

#include <QDialog>
#include <QFrame>
#include <array>
#include <string>

namespace orlavin::widgets {

class ColourDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ColourDialog(QWidget* parent = nullptr);

    const std::string& chosenColour() const { return chosenColour_; }
    QFrame* panel(int index) const { return panels_[index]; }

  public slots:
    void reject() override {}  // no cancel: only a panel closes the dialog

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void choose(size_t panel);

    std::array<QFrame*, 7> panels_{};
    std::string chosenColour_;
};

}  // namespace orlavin::widgets
