#include "ui/widgets/about_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "ui/logic/about_text.h"
#include "ui/widgets/program_data.h"
#include "ui/widgets/twips.h"

namespace orlavin::widgets {

namespace {

QLabel* labelAt(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(px(left), px(top));
    return label;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent, kFixedDialogFlags) {
    setUpFixedWindow(this, "FrmAbout", "About Orlavin", 2670, 1920, 4050, 3795);

    auto* image = new QLabel(this);
    image->setObjectName("Image1");
    place(image, 90, 225, 915, 960);
    image->setScaledContents(true);
    image->setPixmap(programPicture("emblem.png"));

    QLabel* product =
        labelAt(this, "Label1",
                QString::fromStdString(ui::aboutProductLine(
                    ORLAVIN_PRODUCT_NAME, ORLAVIN_VERSION_MAJOR, ORLAVIN_VERSION_MINOR)),
                1215, 270);
    QFont sans = product->font();
    sans.setFamily("Sans Serif");
    sans.setPointSizeF(9.75);
    product->setFont(sans);
    product->adjustSize();

    labelAt(this, "Label2", "By the Orlavin developers", 1215, 495)->adjustSize();

    QLabel* notice = labelAt(this, "Label3", "Free to use, copy and change", 1215, 720);
    QFont italic = notice->font();
    italic.setItalic(true);
    italic.setPointSizeF(8.25);
    notice->setFont(italic);
    QPalette grey = notice->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    notice->setPalette(grey);
    notice->adjustSize();

    auto* rule = new QFrame(this);
    rule->setObjectName("Line1");
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(px(1050), px(1125) - 1, px(3960) - px(1050), 2);

    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("ButtonOK");
    place(ok, 2955, 3255, 870, 285);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace orlavin::widgets
