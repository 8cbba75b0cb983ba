#include "ui/widgets/report_window.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ui/widgets/program_data.h"
#include "ui/widgets/twips.h"

namespace orlavin::widgets {

namespace {

// The list, a paragraph a line: a wrapped line goes on at its indent, and a
// path is never broken (a break at one of its '-' reads as two names).
void fillList(QTextEdit* list, const std::vector<ui::ReportLine>& lines) {
    const qreal space = list->fontMetrics().horizontalAdvance(' ');
    QTextCursor at(list->document());
    bool first = true;
    for (const ui::ReportLine& line : lines) {
        QTextBlockFormat format;
        // The line's own spaces indent its first row; the margin, the rest.
        format.setLeftMargin(space * line.indent);
        format.setTextIndent(-space * line.indent);
        format.setNonBreakableLines(line.path);
        if (first) {
            at.setBlockFormat(format);
            first = false;
        } else {
            at.insertBlock(format);
        }
        at.insertText(QString::fromStdString(line.text));
    }
}

}  // namespace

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

    auto* list = new QTextEdit;
    list->setObjectName("ReportList");
    list->setReadOnly(true);
    list->setAcceptRichText(false);
    // Long lines wrap, a sentence between its words; only a path too long
    // for the width is read by scrolling sideways.
    list->setLineWrapMode(QTextEdit::WidgetWidth);
    list->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    fillList(list, report.lines());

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
