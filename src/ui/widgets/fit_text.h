#pragma once
// Text that fits the control it stands in, at the control's given size: a
// smaller font first, then, for a label, an elided text whole in its tooltip.

#include <QString>

class QAbstractButton;
class QLabel;

namespace orlavin::widgets {

// The smallest font a control's text is shrunk to, in pixels: still read easily.
inline constexpr int kSmallestFont = 8;

// Shrinks the button's font until its caption fits the button.
void fitCaption(QAbstractButton* button);

// Sets the label's one line of text: in a smaller font when that fits, else
// elided at its end with the whole text in the tooltip.
void setFittedText(QLabel* label, const QString& text, int normalPixelSize);

}  // namespace orlavin::widgets
