#pragma once
// The Options dialog: which files are images (the classic filter or a list of
// types) and the style of the pages. OK gives the choice back; Cancel and
// Escape give nothing.

#include <QDialog>
#include <array>
#include <optional>

#include "settings/options.h"
#include "settings/page_styles.h"
#include "ui/logic/options_form.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orlavin::widgets {

class OptionsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit OptionsDialog(const settings::Options& current, QWidget* parent = nullptr);

    // The choice once OK was pressed; nothing before, or after Cancel.
    std::optional<settings::Options> chosenOptions() const;

  private:
    void showForm();

    ui::OptionsForm form_;
    QRadioButton* classic_ = nullptr;
    QRadioButton* list_ = nullptr;
    std::array<QCheckBox*, settings::kImageExtensions.size()> types_{};
    std::array<QRadioButton*, settings::kPageStyles.size()> styles_{};
    QLabel* refusal_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace orlavin::widgets
