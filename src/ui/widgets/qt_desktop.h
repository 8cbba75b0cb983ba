#pragma once
// The desktop services of the window program: message boxes, the busy
// pointer, the picture windows and the repaint of the main window.

#include <QPointer>
#include <functional>
#include <map>

#include "platform/desktop.h"
#include "ui/widgets/picture_window.h"

namespace orlavin::widgets {

class QtDesktop final : public platform::Desktop {
  public:
    QtDesktop() = default;
    ~QtDesktop() override;
    QtDesktop(const QtDesktop&) = delete;
    QtDesktop& operator=(const QtDesktop&) = delete;

    void beep() override;
    void setBusyPointer(bool busy) override;
    void showPicture(platform::Picture picture) override;
    void closePicture(platform::Picture picture) override;
    void showMessage(const std::string& text, platform::MessageKind kind) override;
    void repaint() override;

    // What a repaint does: the main window sets it once it exists.
    std::function<void()> onRepaint;

  private:
    std::map<platform::Picture, QPointer<PictureWindow>> pictures_;
    int busyDepth_ = 0;
};

}  // namespace orlavin::widgets
