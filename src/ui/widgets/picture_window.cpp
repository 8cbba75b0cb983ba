#include "ui/widgets/picture_window.h"

#include <QPainter>

#include "ui/widgets/program_data.h"
#include "ui/widgets/twips.h"

namespace orlavin::widgets {

namespace {

struct PictureLayout {
    const char* name;
    const char* file;
    bool bordered;  // a fixed single border; otherwise none, and not in the task list
    int left, top, width, height;  // twips
};

PictureLayout layoutOf(platform::Picture picture) {
    switch (picture) {
        case platform::Picture::Splash:
            return {"FrmOpen", "splash.png", true, 2175, 1935, 4830, 2505};
        case platform::Picture::Browser:
            return {"Mozi", "browser.png", true, 1290, 2300, 7020, 1965};
        case platform::Picture::Clearing:
            return {"Clrfrm", "clearing.png", false, 2655, 2745, 4080, 1635};
        case platform::Picture::Creating:
            break;
    }
    return {"Creatfrm", "creating.png", false, 2655, 2745, 4080, 1635};
}

}  // namespace

PictureWindow::PictureWindow(platform::Picture picture, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    const PictureLayout layout = layoutOf(picture);
    setObjectName(layout.name);
    setWindowTitle("Loading....");
    // A bordered one names its close button alone, so that the window manager
    // draws no minimise or maximise (naming none would allow them all); its
    // close only takes it away early, as its code would.
    setWindowFlags(layout.bordered
                       ? Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint
                       : Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(px(layout.width), px(layout.height));
    move(px(layout.left), px(layout.top));
    if (layout.bordered) {
        keepUnminimised(this);
    }
    picture_ = programPicture(layout.file);
}

void PictureWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture_);
}

}  // namespace orlavin::widgets
