// The window program's own main, started and ended by its Exit button: the
// process must end with status 0, so that a sanitized build finds no leak in
// what the program leaves at its end (the libraries it loads included).

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>

int orlavinWindowMain(int argc, char** argv);

namespace {

// Once the window shows, Exit is clicked as a user clicks it; a box shown
// first (the first start's) is closed as a user closes it.
void clickExitOnceShown() {
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, [poll] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
            return;
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* exit = window->findChild<QPushButton*>("Button_Exit");
            if (exit != nullptr && exit->isVisible()) {
                poll->stop();
                exit->click();
                return;
            }
        }
    });
    poll->start(200);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(clickExitOnceShown)

int main(int argc, char** argv) {
    return orlavinWindowMain(argc, argv);
}
