#pragma once
// What the program shows the user outside its main window: the beep, the
// pointer, the picture windows that cover waiting times, and message boxes.

#include <ostream>
#include <string>

namespace orlavin::platform {

enum class Picture {
    Splash,    // FrmOpen, during start-up
    Clearing,  // Clrfrm, while files are deleted
    Creating,  // Creatfrm, while pages are written
    Browser,   // Mozi, while the browser is started
};

// What a message box is about, so a window can say more than its text.
enum class MessageKind {
    Plain,
    FirstStart,  // no settings file yet: one is about to be made
};

class Desktop {
  public:
    virtual ~Desktop() = default;
    virtual void beep() = 0;
    virtual void setBusyPointer(bool busy) = 0;
    virtual void showPicture(Picture picture) = 0;
    virtual void closePicture(Picture picture) = 0;
    virtual void showMessage(const std::string& text, MessageKind kind) = 0;
    virtual void repaint() = 0;
};

// For the batch command: no pictures, no pointer; messages go to a stream.
class HeadlessDesktop final : public Desktop {
  public:
    explicit HeadlessDesktop(std::ostream& messages) : messages_(messages) {}
    void beep() override {}
    void setBusyPointer(bool) override {}
    void showPicture(Picture) override {}
    void closePicture(Picture) override {}
    void showMessage(const std::string& text, MessageKind) override { messages_ << text << '\n'; }
    void repaint() override {}

  private:
    std::ostream& messages_;
};

}  // namespace orlavin::platform
