#include "ui/widgets/picture_window.h"

#include <QPainter>

#include "ui/widgets/form_rows.h"
#include "ui/widgets/program_data.h"

namespace orlavin::widgets {

namespace {

const char* fileOf(platform::Picture picture) {
    switch (picture) {
        case platform::Picture::Splash:
            return "splash.png";
        case platform::Picture::Browser:
            return "browser.png";
        case platform::Picture::Clearing:
            return "clearing.png";
        case platform::Picture::Creating:
            break;
    }
    return "creating.png";
}

}  // namespace

PictureWindow::PictureWindow(platform::Picture picture, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    const ui::Form& form = ui::formOfPicture(picture);
    // A bordered one has a fixed single border; the others none, and are not in the task list.
    const bool bordered = form.frame == ui::FormFrame::FixedPicture;
    setObjectName(qText(form.name));
    setWindowTitle(qText(form.title));
    // A bordered one names its close button alone, so that the window manager
    // draws no minimise or maximise (naming none would allow them all); its
    // close only takes it away early, as its code would.
    setWindowFlags(bordered ? Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint
                            : Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(px(form.width), px(form.height));
    move(px(form.left), px(form.top));
    if (bordered) {
        keepUnminimised(this);
    }
    picture_ = programPicture(fileOf(picture));
}

void PictureWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture_);
}

}  // namespace orlavin::widgets
