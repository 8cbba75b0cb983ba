/*
 * Builds the About box once, in its constructor: the form gives the controls by name, then the
 * code adds the picture, fonts, colours and alignment. OK closes the box through accept().
 */
#include "ui/widgets/about_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "ui/logic/about_text.h"
#include "ui/widgets/form_rows.h"
#include "ui/widgets/program_data.h"

namespace orlavin::widgets {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent, kFixedDialogFlags) {
    const ui::Form& form = ui::aboutForm();
    setUpForm(this, form);

    auto* image = makeControl<QLabel>(this, form, "Image1");
    // Stretches the picture to the label's size, whatever its own size in pixels.
    image->setScaledContents(true);
    image->setPixmap(programPicture("emblem.png"));

    auto* product = makeControl<QLabel>(this, form, "Label1");
    product->setText(QString::fromStdString(
        ui::aboutProductLine(ORLAVIN_PRODUCT_NAME, ORLAVIN_VERSION_MAJOR, ORLAVIN_VERSION_MINOR)));
    // font() gives a copy, so the changes show only once setFont() hands it back; the notice's
    // font and palette below work the same way.
    QFont sans = product->font();
    sans.setFamily("Sans Serif");
    sans.setPointSizeF(9.75);
    product->setFont(sans);

    QLabel* maker = makeControl<QLabel>(this, form, "Label2");

    auto* notice = makeControl<QLabel>(this, form, "Label3");
    QFont italic = notice->font();
    italic.setItalic(true);
    italic.setPointSizeF(8.25);
    notice->setFont(italic);
    QPalette grey = notice->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    notice->setPalette(grey);
    // Each line from the top of its row, where a label the size of its text stands.
    for (QLabel* line : {product, maker, notice}) {
        line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    auto* rule = makeControl<QFrame>(this, form, "Line1");
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto* ok = makeControl<QPushButton>(this, form, "ButtonOK");
    // Makes Enter press OK even before the button has the focus.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace orlavin::widgets
