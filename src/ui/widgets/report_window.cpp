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

#include "ui/widgets/form_rows.h"
#include "ui/widgets/program_data.h"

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
    // Laid out by Qt, at the form's size to begin with: the user may resize it.
    const ui::Form& form = ui::reportForm();
    setObjectName(qText(form.name));
    setWindowTitle(qText(form.title));
    setWindowIcon(programPicture("icon.png"));
    resize(px(form.width), px(form.height));
    if (parent) {
        move(parent->geometry().center() - rect().center());
    }
    keepUnminimised(this);

    auto* heading = makeControl<QLabel>(nullptr, form, "ReportHeading");
    heading->setText(QString::fromStdString(report.heading()));
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);

    auto* list = makeControl<QTextEdit>(nullptr, form, "ReportList");
    list->setReadOnly(true);
    list->setAcceptRichText(false);
    // Long lines wrap, a sentence between its words; only a path too long
    // for the width is read by scrolling sideways.
    list->setLineWrapMode(QTextEdit::WidgetWidth);
    list->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    fillList(list, report.lines());

    auto* copy = makeControl<QPushButton>(nullptr, form, "CopyReport");
    copy->setAutoDefault(false);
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
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    chainTabOrder(this, form);
    ok->setFocus();
}

}  // namespace orlavin::widgets
