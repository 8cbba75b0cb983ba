/*
 * Shows one file as HTML in a text browser that fills a window of its own. Each open() reads the
 * file again, replaces the old text and brings the window to the front.
 */
#include "ui/widgets/help_window.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/logic/help_text.h"

namespace orlavin::widgets {

// Qt::Window keeps it a separate window even with a parent, which then owns it.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser) {
    setObjectName("HelpWindow");
    setWindowTitle(QString::fromUtf8(ui::kHelpWindowTitle.data(),
                                     static_cast<qsizetype>(ui::kHelpWindowTitle.size())));
    resize(640, 560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenExternalLinks(false);
}

void HelpWindow::open(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        browser_->setHtml(QString::fromUtf8(file.readAll()));
    } else {
        // Shown as plain text, so that a path or message holding markup characters appears
        // literally.
        browser_->setPlainText(QString::fromStdString(
            ui::helpUnreadable(path.toStdString(), file.errorString().toStdString())));
    }
    browser_->moveCursor(QTextCursor::Start);
    browser_->ensureCursorVisible();
    // Minimised, it comes back where it was.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

QString HelpWindow::text() const {
    return browser_->toPlainText();
}

}  // namespace orlavin::widgets
