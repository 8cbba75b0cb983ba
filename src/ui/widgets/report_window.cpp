/*
 * Shows a finished report as a heading and a read-only list, with one button that copies the full
 * text and another that closes. The report is read only while the window is built.
 */
#include "ui/widgets/report_window.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/form_rows.h"
#include "ui/widgets/program_data.h"

namespace orlavin::widgets {

ReportWindow::ReportWindow(const ui::RunReport& report, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags & ~Qt::MSWindowsFixedSizeDialogHint) {
    // Laid out by Qt, at the form's size to begin with: the user may resize it.
    const ui::Form& form = ui::reportForm();
    setObjectName(qText(form.name));
    setWindowTitle(qText(form.title));
    setWindowIcon(programPicture("icon.png"));
    resize(px(form.width), px(form.height));
    if (parent) {
        // Needs the size set just above. A parent centred at (400, 300) and a window whose own
        // centre is (150, 100) put the top left corner at (250, 200).
        move(parent->geometry().center() - rect().center());
    }
    keepUnminimised(this);

    auto* heading = makeControl<QLabel>(nullptr, form, "ReportHeading");
    heading->setText(QString::fromStdString(report.heading()));
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);

    auto* list = makeControl<QPlainTextEdit>(nullptr, form, "ReportList");
    list->setPlainText(QString::fromStdString(report.list()));
    list->setReadOnly(true);
    // Long lines wrap: nothing is read by scrolling sideways. A path breaks
    // anywhere when it must, a sentence between its words.
    list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    list->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    auto* copy = makeControl<QPushButton>(nullptr, form, "CopyReport");
    // Otherwise this button would become the default while focused; now Enter still presses OK.
    copy->setAutoDefault(false);
    // The click handler keeps its own copy, since the report is a reference that may be gone by
    // then.
    const QString text = QString::fromStdString(report.text());
    connect(copy, &QPushButton::clicked, this,
            [text] { QApplication::clipboard()->setText(text); });

    auto* ok = makeControl<QPushButton>(nullptr, form, "CloseReport");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    // The stretch of 1 gives the list the extra height when the window grows.
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    // By now the layout has made the controls, created without a parent, children of the dialog.
    chainTabOrder(this, form);
    ok->setFocus();
}

}  // namespace orlavin::widgets
