#include "ui/widgets/report_window.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/program_data.h"
#include "ui/widgets/twips.h"

namespace orlavin::widgets {

ReportWindow::ReportWindow(const ui::RunReport& report, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags & ~Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("ReportWindow");
    setWindowTitle("Orlavin");
    setWindowIcon(programPicture("icon.png"));
    resize(560, 300);
    if (parent) {
        move(parent->geometry().center() - rect().center());
    }
    keepUnminimised(this);

    auto* heading = new QLabel(QString::fromStdString(report.heading()));
    heading->setObjectName("ReportHeading");
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);

    auto* list = new QPlainTextEdit(QString::fromStdString(report.list()));
    list->setObjectName("ReportList");
    list->setReadOnly(true);
    // Long lines wrap: nothing is read by scrolling sideways. A path breaks
    // anywhere when it must, a sentence between its words.
    list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    list->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    auto* copy = new QPushButton("&Copy the list");
    copy->setObjectName("CopyReport");
    copy->setAutoDefault(false);
    const QString text = QString::fromStdString(report.text());
    connect(copy, &QPushButton::clicked, this,
            [text] { QApplication::clipboard()->setText(text); });

    auto* ok = new QPushButton("&OK");
    ok->setObjectName("CloseReport");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    ok->setFocus();
}

}  // namespace orlavin::widgets
