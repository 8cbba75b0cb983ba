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
#include "ui/widgets/look.h"
#include "ui/widgets/twips.h"

namespace orlavin::widgets {

namespace {

constexpr int kTypeColumns = 5;
constexpr int kTypeLeft = 480;
constexpr int kTypeTop = 960;
constexpr int kTypeWidth = 960;
constexpr int kTypeHeight = 300;

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Each type's box gets the first letter of its name that no other control of the
// dialog uses (c, t, l and o are taken by the options and OK), so Alt and that letter
// ticks it.
std::array<QString, settings::kImageExtensions.size()> typeCaptions() {
    QString taken = "ctlo";
    std::array<QString, settings::kImageExtensions.size()> captions;
    for (size_t i = 0; i < captions.size(); ++i) {
        QString name = fromView(settings::kImageExtensions[i]);
        for (qsizetype at = 0; at < name.size(); ++at) {
            if (!taken.contains(name[at])) {
                taken += name[at];
                name.insert(at, '&');
                break;
            }
        }
        captions[i] = name;
    }
    return captions;
}

QLabel* note(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
             int height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(label, left, top, width, height);
    return label;
}

QGroupBox* group(QWidget* parent, const char* name, const QString& caption, int left, int top,
                 int width, int height) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setFont(groupCaptionFont(box->font()));
    place(box, left, top, width, height);
    return box;
}

// The page style group: a line for each style and the note under them.
constexpr int kPageStyleHeight = 1860;

}  // namespace

OptionsDialog::OptionsDialog(const settings::Options& current, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags), form_(current) {
    setUpFixedWindow(this, "FrmOptions", "Options", 1500, 1200, 5700, 5610);
    QFont font = this->font();
    font.setPixelSize(11);
    setFont(font);
    setPalette(threeDPalette(palette()));
    setAutoFillBackground(true);
    QFont plain = font;  // the controls inside a group, not in its bold caption
    plain.setBold(false);

    QGroupBox* types = group(this, "ImageTypes", "Image types", 120, 90, 5460, 2850);
    auto* typeChoice = new QButtonGroup(this);
    classic_ = new QRadioButton("&Classic: names that hold .GIF or .JPG", types);
    classic_->setObjectName("ImageTypesClassic");
    place(classic_, 180, 330, 5100, 270);
    list_ = new QRadioButton("&These types:", types);
    list_->setObjectName("ImageTypesList");
    place(list_, 180, 630, 5100, 270);
    for (QRadioButton* option : {classic_, list_}) {
        option->setFont(plain);
        typeChoice->addButton(option);
    }
    // `toggled` comes from a click, an arrow key and a mnemonic alike.
    connect(list_, &QRadioButton::toggled, this, [this](bool on) {
        form_.setClassic(!on);
        showForm();
    });

    const auto captions = typeCaptions();
    for (size_t i = 0; i < types_.size(); ++i) {
        auto* box = new QCheckBox(captions[i], types);
        box->setObjectName(QString("Type_%1").arg(fromView(settings::kImageExtensions[i])));
        box->setFont(plain);
        const int column = static_cast<int>(i) % kTypeColumns;
        const int row = static_cast<int>(i) / kTypeColumns;
        place(box, kTypeLeft + column * kTypeWidth, kTypeTop + row * kTypeHeight, kTypeWidth - 60,
              kTypeHeight - 30);
        connect(box, &QCheckBox::toggled, this, [this, i](bool ticked) {
            form_.setTicked(i, ticked);
            showForm();
        });
        types_[i] = box;
    }
    note(types, "ImageTypesNote",
         "A list takes the files whose name ends in a ticked type and whose content is an "
         "image of one of the types. A file with such a name that holds no image is left out "
         "and reported.",
         180, 1920, 5160, 840)
        ->setFont(plain);

    QGroupBox* pages = group(this, "PageStyle", "Page style", 120, 3030, 5460, kPageStyleHeight);
    auto* styleChoice = new QButtonGroup(this);
    for (size_t i = 0; i < styles_.size(); ++i) {
        const settings::PageStyleName& name = settings::kPageStyles[i];
        auto* option = new QRadioButton(fromView(name.caption), pages);
        option->setObjectName(QString("PageStyle%1").arg(i));
        option->setFont(plain);
        place(option, 180, 330 + static_cast<int>(i) * 300, 5100, 270);
        styleChoice->addButton(option);
        connect(option, &QRadioButton::toggled, this, [this, style = name.style](bool on) {
            if (on) {
                form_.setPageStyle(style);
            }
        });
        styles_[i] = option;
    }
    const int noteTop = 330 + static_cast<int>(styles_.size()) * 300;
    note(pages, "PageStyleNote",
         "Modern pages: a card per image with its size, type and file size, backgrounds tiled "
         "in the page, a filter by name. Display Style and DISPLAY STYLE ON shape classic "
         "pages only.",
         180, noteTop, 5160, kPageStyleHeight - noteTop - 60)
        ->setFont(plain);

    refusal_ = note(this, "OptionsRefusal", {}, 180, 5010, 3240, 480);
    QPalette red = refusal_->palette();
    red.setColor(QPalette::WindowText, QColor(160, 0, 0));
    refusal_->setPalette(red);

    ok_ = new QPushButton("&OK", this);
    ok_->setObjectName("OptionsOK");
    place(ok_, 3540, 5055, 960, 360);
    ok_->setDefault(true);  // Enter, wherever the focus is but on Cancel
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton("Cancel", this);  // Escape
    cancel->setObjectName("OptionsCancel");
    place(cancel, 4620, 5055, 960, 360);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    QWidget::setTabOrder(classic_, list_);
    QWidget* previous = list_;
    for (QCheckBox* box : types_) {
        QWidget::setTabOrder(previous, box);
        previous = box;
    }
    for (QRadioButton* option : styles_) {
        QWidget::setTabOrder(previous, option);
        previous = option;
    }
    QWidget::setTabOrder(previous, ok_);
    QWidget::setTabOrder(ok_, cancel);

    showForm();
    new FocusRing(this);
    (form_.classic() ? classic_ : list_)->setFocus();
}

void OptionsDialog::showForm() {
    // Checking one option unchecks the other, whose signal must not run a handler either.
    std::vector<QSignalBlocker> blockers;
    for (QObject* control : findChildren<QAbstractButton*>()) {
        blockers.emplace_back(control);
    }
    const auto set = [](QAbstractButton* button, bool checked) { button->setChecked(checked); };
    set(classic_, form_.classic());
    set(list_, !form_.classic());
    for (size_t i = 0; i < types_.size(); ++i) {
        set(types_[i], form_.ticked(i));
        types_[i]->setEnabled(form_.extensionsEnabled());
    }
    for (size_t i = 0; i < styles_.size(); ++i) {
        set(styles_[i], form_.pageStyle() == settings::kPageStyles[i].style);
    }
    refusal_->setText(fromView(form_.refusal()));
    ok_->setEnabled(form_.acceptable());
}

std::optional<settings::Options> OptionsDialog::chosenOptions() const {
    if (result() != QDialog::Accepted) {
        return std::nullopt;
    }
    return form_.options();
}

}  // namespace orlavin::widgets
