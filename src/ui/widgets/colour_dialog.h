#pragma once
// The Colour Selection dialog: seven coloured panels; a click on one gives its
// colour name and closes the dialog. It names the Category it colours, since a
// title bar this narrow shows no title. Escape or the window's close keep the
// colour the Category had, so no way out of it does nothing.

#include <QDialog>
#include <QFrame>
#include <array>
#include <string>

namespace orlavin::widgets {

class ColourDialog : public QDialog {
    Q_OBJECT
  public:
    ColourDialog(const QString& category, std::string current, QWidget* parent = nullptr);

    const std::string& chosenColour() const { return chosenColour_; }
    QFrame* panel(int index) const { return panels_[index]; }

  public slots:
    void reject() override;  // the colour stays as it was

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void choose(size_t panel);

    std::array<QFrame*, 7> panels_{};
    std::string current_;
    std::string chosenColour_;
};

}  // namespace orlavin::widgets
