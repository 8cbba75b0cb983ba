#include "ui/widgets/qt_desktop.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/logic/run_report.h"
#include "ui/widgets/form_rows.h"
#include "ui/widgets/program_data.h"

namespace orlavin::widgets {

QtDesktop::~QtDesktop() {
    for (auto& [picture, window] : pictures_) {
        delete window.data();
    }
    while (busyDepth_ > 0) {
        setBusyPointer(false);
    }
}

void QtDesktop::beep() {
    QApplication::beep();
}

void QtDesktop::setBusyPointer(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++busyDepth_;
    } else if (busyDepth_ > 0) {
        QApplication::restoreOverrideCursor();
        --busyDepth_;
    }
}

void QtDesktop::showPicture(platform::Picture picture) {
    closePicture(picture);
    auto* window = new PictureWindow(picture);
    pictures_[picture] = window;
    window->show();
    // The work that follows holds the thread; let the window appear first.
    window->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtDesktop::closePicture(platform::Picture picture) {
    const auto it = pictures_.find(picture);
    if (it != pictures_.end()) {
        delete it->second.data();
        pictures_.erase(it);
    }
}

void QtDesktop::showMessage(const std::string& text, platform::MessageKind kind) {
    // Over the splash while it shows, so the box is not hidden behind it.
    const auto splash = pictures_.find(platform::Picture::Splash);
    QWidget* over = splash != pictures_.end() && splash->second ? splash->second.data()
                                                                : QApplication::activeWindow();
    // Qt sizes the box itself: its name, title and note come from the form.
    const ui::Form& form = ui::firstStartForm();
    QMessageBox box(QMessageBox::Information, qText(form.title), QString::fromStdString(text),
                    QMessageBox::Ok, over);
    box.setObjectName(qText(form.name));
    box.setWindowIcon(programPicture("icon.png"));
    // The program waits for it: it may not be minimised out of sight.
    box.setWindowFlags(kFixedDialogFlags);
    keepUnminimised(&box);
    if (kind == platform::MessageKind::FirstStart) {
        box.setInformativeText(qText(ui::control(form, "FirstStartNote").caption));
    }
    box.exec();
}

void QtDesktop::repaint() {
    if (onRepaint) {
        onRepaint();
    }
}

}  // namespace orlavin::widgets
