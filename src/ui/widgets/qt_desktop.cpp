#include "ui/widgets/qt_desktop.h"

#include <QApplication>
#include <QMessageBox>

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

void QtDesktop::showMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, "Orlavin", QString::fromStdString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void QtDesktop::repaint() {
    if (onRepaint) {
        onRepaint();
    }
}

}  // namespace orlavin::widgets
