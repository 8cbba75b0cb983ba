/*
 * Lets the user edit a copy of the options and gives the result back only if OK was pressed. The
 * state lives in form_: a handler writes the user's change there, and showForm() copies the whole
 * state back into the controls, including the refusal text and whether OK may be pressed. The
 * constructor makes and connects the controls first, then chains the tab order and calls
 * showForm() for the first filling. After exec(), the caller reads chosenOptions().
 */
#include "ui/widgets/options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QString>
#include <vector>

#include "ui/widgets/focus_mark.h"
#include "ui/widgets/form_rows.h"
#include "ui/widgets/look.h"

namespace orlavin::widgets {

namespace {

QString fromView(std::string_view text) {
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

OptionsDialog::OptionsDialog(const settings::Options& current, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags), form_(current) {
    const ui::Form& form = ui::optionsForm();
    setUpForm(this, form);
    QFont font = this->font();
    font.setPixelSize(11);
    setFont(font);
    setPalette(threeDPalette(palette()));
    setAutoFillBackground(true);
    QFont plain = font;  // the controls inside a group, not in its bold caption
    plain.setBold(false);
    const auto group = [&](const char* name) {
        auto* box = makeControl<QGroupBox>(this, form, name);
        box->setFont(groupCaptionFont(box->font()));
        return box;
    };
    const auto note = [&](QWidget* parent, const char* name) {
        auto* label = makeControl<QLabel>(parent, form, name);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    };

    QGroupBox* types = group("ImageTypes");
    auto* typeChoice = new QButtonGroup(this);
    classic_ = makeControl<QRadioButton>(types, form, "ImageTypesClassic");
    list_ = makeControl<QRadioButton>(types, form, "ImageTypesList");
    for (QRadioButton* option : {classic_, list_}) {
        option->setFont(plain);
        typeChoice->addButton(option);
    }
    // `toggled` comes from a click, an arrow key and a mnemonic alike.
    connect(list_, &QRadioButton::toggled, this, [this](bool on) {
        form_.setClassic(!on);
        showForm();
    });

    for (size_t i = 0; i < types_.size(); ++i) {
        auto* box = makeControl<QCheckBox>(types, form,
                                           "Type_" + std::string(settings::kImageExtensions[i]));
        box->setFont(plain);
        connect(box, &QCheckBox::toggled, this, [this, i](bool ticked) {
            form_.setTicked(i, ticked);
            showForm();
        });
        types_[i] = box;
    }
    note(types, "ImageTypesNote")->setFont(plain);

    QGroupBox* pages = group("PageStyle");
    auto* styleChoice = new QButtonGroup(this);
    for (size_t i = 0; i < styles_.size(); ++i) {
        auto* option = makeControl<QRadioButton>(pages, form, "PageStyle" + std::to_string(i));
        option->setFont(plain);
        styleChoice->addButton(option);
        connect(option, &QRadioButton::toggled, this,
                [this, style = settings::kPageStyles[i].style](bool on) {
                    // A change of style toggles two buttons, the old one off and the new one on;
                    // only the one going on may set the style.
                    if (on) {
                        form_.setPageStyle(style);
                    }
                });
        styles_[i] = option;
    }
    note(pages, "PageStyleNote")->setFont(plain);

    refusal_ = note(this, "OptionsRefusal");
    QPalette red = refusal_->palette();
    red.setColor(QPalette::WindowText, QColor(160, 0, 0));
    refusal_->setPalette(red);

    ok_ = makeControl<QPushButton>(this, form, "OptionsOK");
    // While form_ is not acceptable OK is disabled, and Enter then does not press it.
    ok_->setDefault(true);  // Enter, wherever the focus is but on Cancel
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = makeControl<QPushButton>(this, form, "OptionsCancel");  // Escape
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    chainTabOrder(this, form);

    showForm();
    new FocusRing(this);
    (form_.classic() ? classic_ : list_)->setFocus();
}

void OptionsDialog::showForm() {
    // Checking one option unchecks the other, whose signal must not run a handler either.
    std::vector<QSignalBlocker> blockers;
    // The handlers call showForm() themselves, so an unblocked setChecked() could enter it again
    // halfway through. The blockers last until the vector goes out of scope at the end of the
    // function.
    for (QObject* control : findChildren<QAbstractButton*>()) {
        blockers.emplace_back(control);
    }
    const auto set = [](QAbstractButton* button, bool checked) { button->setChecked(checked); };
    set(classic_, form_.classic());
    set(list_, !form_.classic());
    for (size_t i = 0; i < types_.size(); ++i) {
        set(types_[i], form_.ticked(i));
        // A disabled box still shows the tick form_ holds for it.
        types_[i]->setEnabled(form_.extensionsEnabled());
    }
    for (size_t i = 0; i < styles_.size(); ++i) {
        set(styles_[i], form_.pageStyle() == settings::kPageStyles[i].style);
    }
    refusal_->setText(fromView(form_.refusal()));
    ok_->setEnabled(form_.acceptable());
}

std::optional<settings::Options> OptionsDialog::chosenOptions() const {
    // A dialog that has not been run yet also counts as not accepted, as its result starts at
    // Rejected.
    if (result() != QDialog::Accepted) {
        return std::nullopt;
    }
    return form_.options();
}

}  // namespace orlavin::widgets
