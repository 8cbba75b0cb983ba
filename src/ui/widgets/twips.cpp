/*
 * Watches a window for being minimised and restores it, with its minimised parents, from the event
 * loop.
 */
#include "ui/widgets/twips.h"

#include <QEvent>
#include <QTimer>

namespace orlavin::widgets {

namespace {

// Undoes a minimise once the window manager's request has been handled.
class Unminimiser final : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::WindowStateChange && window && window->isMinimized()) {
            // The window is the timer's context, so the call is dropped if the window is destroyed
            // first.
            QTimer::singleShot(0, window, [window] {
                for (QWidget* under = window->parentWidget(); under;
                     under = under->parentWidget()) {
                    if (under->isMinimized()) {
                        under->showNormal();
                    }
                }
                window->showNormal();
                window->raise();
                window->activateWindow();
            });
        }
        // The event is only observed; the window still handles it.
        return false;
    }
};

}  // namespace

void keepUnminimised(QWidget* dialog) {
    // The dialog owns the filter, which lives as long as it does.
    dialog->installEventFilter(new Unminimiser(dialog));
}

}  // namespace orlavin::widgets
